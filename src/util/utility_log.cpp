/*
 * Puts the prefix before each message and hands it to the engine log at the matching level. While
 * the shared switch is off, messages of all three levels are dropped, errors included.
 */
#include "util/utility_log.h"

#include "platform/log.h"
#include "platform/static_state.h"

namespace tl {

bool UtilityLog::enabled = true;
static const StaticReset kReset([] { UtilityLog::enabled = true; });

void UtilityLog::Info(Log& log, const std::string& text) {
  if (enabled) log.Info(kPrefix + text);
}
void UtilityLog::Warning(Log& log, const std::string& text) {
  if (enabled) log.Warning(kPrefix + text);
}
void UtilityLog::Error(Log& log, const std::string& text) {
  if (enabled) log.Error(kPrefix + text);
}

}  // namespace tl
