// What the utility classes say and how they fail. They write to the engine log with the prefix
// "[Util] " while UtilityLog::enabled is set (it is by default, and again on a fresh run of the app).
// Misuse is reported to the caller by throwing UtilityError with the message given; whether it was
// logged as well does not depend on the switch.
#pragma once

#include <stdexcept>
#include <string>

namespace tl {

class Log;

class UtilityLog {
 public:
  static constexpr const char* kPrefix = "[Util] ";
  static bool enabled;  // class-wide

  static void Info(Log& log, const std::string& text);
  static void Warning(Log& log, const std::string& text);
  static void Error(Log& log, const std::string& text);
};

class UtilityError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tl
