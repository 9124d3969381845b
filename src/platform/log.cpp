#include "platform/log.h"

#include <cstdio>

namespace tl {

void Log::Write(LogLevel level, const std::string& text) {
  if (echo_) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
  }
  if (capture_) lines_.push_back({level, text});
}

bool Log::Contains(const std::string& fragment) const {
  for (const LogLine& line : lines_)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace tl
