// The settings text of the remote fetch, read as the game reads a stored one: split into pairs (or
// refused for a name given twice) and read into a settings type with a field of every kind. Each
// pair must be a name and a value with no "=" or line end in them, and each field read must hold a
// value in its kind's range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "util/remote_file_sync.h"
#include "util/settings_fields.h"
#include "util/utility_log.h"

namespace tl {

struct FuzzedSettings {
  bool flag = false;
  std::string name;
  float speed = 1.0f;
  double distance = 2.0;
  int32_t count = 3;
  int8_t small = 4;
  int64_t big = 5;
  std::optional<bool> maybeFlag;
  std::optional<float> maybeSpeed;
  std::optional<int16_t> maybeCount;
  std::vector<int> unread;  // a kind that is not read
  static std::vector<SettingsField<FuzzedSettings>> PublicFields() {
    return {Field("flag", &FuzzedSettings::flag),
            Field("name", &FuzzedSettings::name),
            Field("speed", &FuzzedSettings::speed),
            Field("distance", &FuzzedSettings::distance),
            Field("count", &FuzzedSettings::count),
            Field("small", &FuzzedSettings::small),
            Field("big", &FuzzedSettings::big),
            Field("maybeFlag", &FuzzedSettings::maybeFlag),
            Field("maybeSpeed", &FuzzedSettings::maybeSpeed),
            Field("maybeCount", &FuzzedSettings::maybeCount),
            Field("unread", &FuzzedSettings::unread)};
  }
};

}  // namespace tl

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "settings text: %s\n", what);
  std::abort();
}

tl::HeadlessRunner& Runner() {
  static tl::HeadlessRunner* runner = [] {
    auto* made = new tl::HeadlessRunner();
    made->engine().log().SetCapture(false);
    return made;
  }();
  return *runner;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  bool refused = false;
  try {
    for (const auto& [name, value] : tl::ParseSettingsPairs(text)) {
      Require(!name.empty() && !value.empty(), "an empty name or value");
      Require(
          name.find_first_of("=\n") == std::string::npos && value.find_first_of("=\n") == std::string::npos,
          "a name or value with \"=\" or a line end in it");
    }
  } catch (const tl::UtilityError&) {
    refused = true;
  }

  tl::Engine& engine = Runner().engine();
  tl::RemoteFileSync& sync = tl::RemoteFileSync::Instance(engine.scene());
  engine.store().SetString(tl::RemoteFileSync::GetKey<tl::FuzzedSettings>(), text);
  std::optional<tl::FuzzedSettings> read;
  try {
    read = sync.GetData<tl::FuzzedSettings>();
    Require(!refused, "a text refused by the parse but read by the fetcher");
  } catch (const tl::UtilityError&) {
    Require(refused, "a text read by the parse but refused by the fetcher");
    return 0;
  }
  Require(read.has_value(), "a stored text that reads as no settings");
  Require(std::isfinite(read->speed) && std::isfinite(read->distance), "a real field that is not finite");
  Require(!read->maybeSpeed || std::isfinite(*read->maybeSpeed), "an optional real that is not finite");
  Require(read->unread.empty(), "a field of a kind that is not read was filled");
  return 0;
}
