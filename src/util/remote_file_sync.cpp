/*
 * Keeps a single fetcher across scene loads and holds the fetch's helpers that need no settings
 * type. Instance and Start share _Instance: whichever runs first fills it, and the Start of any
 * other fetcher destroys that fetcher's object. FetchDataSync asks Refuses before it stores a
 * text, and GetData looks up each field with Find.
 */
#include "util/remote_file_sync.h"

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/static_state.h"

namespace tl {

Ref<RemoteFileSync> RemoteFileSync::_Instance;
static const StaticReset kReset([] { RemoteFileSync::_Instance.reset(); });

RemoteFileSync& RemoteFileSync::Instance(Scene& scene) {
  if (!_Instance) {
    RemoteFileSync* found = scene.FindObjectOfType<RemoteFileSync>();
    if (found == nullptr) found = &scene.CreateObject(kObjectName).AddComponent<RemoteFileSync>();
    _Instance = found;
    scene.DontDestroyOnLoad(found->gameObject());
  }
  return *_Instance;
}

void RemoteFileSync::Start() {
  if (_Instance && _Instance.get() != this) {
    scene().Destroy(gameObject());
    return;
  }
  _Instance = this;
  scene().DontDestroyOnLoad(gameObject());
}

// The result points into `pairs`, so it is valid only while that vector lives unchanged.
const std::string* RemoteFileSync::Find(const std::vector<std::pair<std::string, std::string>>& pairs,
                                        const std::string& name) {
  for (const auto& [key, value] : pairs)
    if (key == name) return &value;
  return nullptr;
}

bool RemoteFileSync::Refuses(const std::string& text) const {
  try {
    // Parsed only to see whether it throws; GetData parses the stored text again.
    ParseSettingsPairs(text);
    return false;
  } catch (const UtilityError& error) {
    UtilityLog::Error(log(),
                      std::string("Refused the fetched settings, the last ones are kept: ") + error.what());
    return true;
  }
}

}  // namespace tl
