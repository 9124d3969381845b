/*
 * Turns each message into one line and sends it to up to three places: standard error, a file and
 * a list in memory. Write escapes control characters itself, while Quoted is for text placed
 * inside a message and escapes quotes and backslashes too. Quoted output holds no control
 * characters, so Write does not escape it a second time.
 */
#include "platform/log.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace tl {
namespace {

bool IsControl(unsigned char c) {
  // Taking the byte as unsigned matters: UTF-8 bytes from 0x80 up would be negative as signed
  // chars and count as below 0x20.
  return c < 0x20 || c == 0x7f;
}

// Appends `c` as an escape: the usual letters for the common ones, \xNN for the rest.
void AppendEscaped(std::string& out, unsigned char c) {
  switch (c) {
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default: {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (IsControl(c)) {
      AppendEscaped(out, c);
    } else {
      out += ch;
    }
  }
  out += '"';
  return out;
}

Log::Log(bool echo, const std::string& file) : echo_(echo) {
  if (!file.empty()) OpenFile(file);
}

bool Log::OpenFile(const std::string& path) {
  std::error_code ignored;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A failure here needs no check of its own, since fopen then fails and the result shows it.
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  file_.reset(std::fopen(path.c_str(), "w"));
  filePath_ = file_ ? path : std::string();
  return file_ != nullptr;
}

void Log::Write(LogLevel level, const std::string& raw) {
  std::string text;
  text.reserve(raw.size());
  for (const char ch : raw) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsControl(c))
      AppendEscaped(text, c);
    else
      text += ch;
  }
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  if (echo_) std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
  if (file_) {
    std::fprintf(file_.get(), "%s%s\n", prefix, text.c_str());
    std::fflush(file_.get());  // a crash keeps every line before it
  }
  if (!capture_) return;
  // A long session keeps only its recent lines: the oldest half goes when the cap is reached.
  if (lines_.size() >= kMaxCapturedLines)
    lines_.erase(lines_.begin(), lines_.begin() + kMaxCapturedLines / 2);
  // With 20000 lines held, the erase leaves 10000 and this makes 10001. The text can be moved
  // because both prints are done.
  lines_.push_back({level, std::move(text)});
}

// Searches the escaped text without its level prefix, in captured lines only.
bool Log::Contains(const std::string& fragment) const {
  for (const LogLine& line : lines_)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace tl
