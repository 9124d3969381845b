#include "platform/log.h"

#include <cstdio>

namespace tl {

void Log::Write(LogLevel level, const std::string& text) {
  if (echo_) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
  }
  if (!capture_) return;
  // A long session keeps only its recent lines: the oldest half goes when the cap is reached.
  if (lines_.size() >= kMaxCapturedLines)
    lines_.erase(lines_.begin(), lines_.begin() + kMaxCapturedLines / 2);
  lines_.push_back({level, text});
}

bool Log::Contains(const std::string& fragment) const {
  for (const LogLine& line : lines_)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace tl
