// The engine log: one line per message with a level. Tests capture it to check what the game said;
// the program prints it to standard error. Reached through the engine that owns it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

// `text` in double quotes, with control characters, quotes and backslashes escaped (\n, \t, \x1b,
// \", \\), so that outside text (a web address, a store key, a line of settings) stays on its own log
// line and cannot pass for another one.
std::string Quoted(std::string_view text);

class Log {
 public:
  static constexpr size_t kMaxCapturedLines = 20000;  // lines kept in memory

  Log() = default;
  // A log that echoes from its first line on (the engine's, so the store's open is seen).
  explicit Log(bool echo) : echo_(echo) {}

  void Info(const std::string& text) { Write(LogLevel::Info, text); }
  void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
  void Error(const std::string& text) { Write(LogLevel::Error, text); }
  // One line each: a control character that reaches here anyway is written escaped.
  void Write(LogLevel level, const std::string& text);

  // Capture keeps every line in memory (tests read `lines()`); echo prints to standard error.
  void SetCapture(bool capture) { capture_ = capture; }
  void SetEcho(bool echo) { echo_ = echo; }
  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(const std::string& fragment) const;
  void Clear() { lines_.clear(); }

 private:
  bool capture_ = true;
  bool echo_ = false;
  std::vector<LogLine> lines_;
};

}  // namespace tl
