// The engine log: one line per message with a level. Tests capture it to check what the game said;
// the window writes it to a file in the data folder (and to standard error with --verbose), the
// headless program to standard error. Reached through the engine that owns it.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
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
  // A log that echoes from its first line on (the engine's, so the store's open is seen), and writes
  // every line to `file` as well when one is named.
  explicit Log(bool echo, const std::string& file = "");

  void Info(const std::string& text) { Write(LogLevel::Info, text); }
  void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
  void Error(const std::string& text) { Write(LogLevel::Error, text); }
  // One line each: a control character that reaches here anyway is written escaped.
  void Write(LogLevel level, const std::string& text);

  // Capture keeps every line in memory (tests read `lines()`); echo prints to standard error.
  void SetCapture(bool capture) { capture_ = capture; }
  void SetEcho(bool echo) { echo_ = echo; }
  // Writes every line from now on to `path` too, started afresh (its folder is made if need be);
  // false when it cannot be opened, and the log goes on without it.
  bool OpenFile(const std::string& path);
  const std::string& filePath() const { return filePath_; }
  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(const std::string& fragment) const;
  void Clear() { lines_.clear(); }

 private:
  bool capture_ = true;
  bool echo_ = false;
  std::vector<LogLine> lines_;
  struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, CloseFile> file_;
  std::string filePath_;
};

}  // namespace tl
