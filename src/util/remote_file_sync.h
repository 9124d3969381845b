// Remote settings: fetches a text of name=value lines from a web address, keeps the last text
// fetched for each settings type in the persistent store, and reads it into a settings object
// (see settings_fields.h for how a type lists its fields). The one fetcher is a kept behaviour.
// Callbacks: Start (one fetcher only). Fetches run as routines on the main thread; after a failed
// request they try again every `tryToResend` seconds of game time until one succeeds.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/key_value_store.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/web_request.h"
#include "util/settings_fields.h"
#include "util/type_name.h"
#include "util/utility_log.h"

namespace tl {

class Scene;

// Called with the settings read from a text just fetched.
template <class T>
using OnDataFetched = std::function<void(T)>;

class RemoteFileSync : public Behaviour {
 public:
  static constexpr const char* kObjectName = "RemoteFileSync";
  static constexpr const char* kKeyPrefix = "RemoteFileSync_";

  // The kept fetcher: the one already known, else any active one in `scene`, else a new object
  // "RemoteFileSync" carrying one. Its object survives scene loads.
  static RemoteFileSync& Instance(Scene& scene);
  static Ref<RemoteFileSync> _Instance;  // class-wide

  // The store key of the last text fetched for T: "RemoteFileSync_" and T's full name.
  template <class T>
  static std::string GetKey() {
    return kKeyPrefix + TypeFullName<T>();
  }

  // Starts FetchDataSync(url, callback, 0, tryToResend).
  template <class T>
  void FetchData(const std::string& url, OnDataFetched<T> callback, float tryToResend) {
    StartCoroutine(FetchDataSync<T>(url, std::move(callback), 0.0f, tryToResend));
  }

  // Waits `delay` seconds (none for 0), logs "Loading " and the address, and requests it. On an
  // error it starts itself again after `tryToResend` seconds when that is above 0, else it gives
  // up. On success the text is stored under GetKey<T>() (and the store saved, so the settings hold
  // offline after a restart) and `callback` gets GetData<T>(). A text that names a field twice is
  // refused: logged, not stored, and no callback.
  template <class T>
  Routine FetchDataSync(std::string url, OnDataFetched<T> callback, float delay, float tryToResend) {
    if (delay != 0.0f) co_await Wait(delay);
    UtilityLog::Info(log(), "Loading " + url);
    std::shared_ptr<WebRequest> request = engine().web().Get(url);
    co_await request;
    if (!request->ok()) {
      if (tryToResend > 0.0f)
        StartCoroutine(FetchDataSync<T>(url, std::move(callback), tryToResend, tryToResend));
      co_return;
    }
    if (!Refuses(request->text())) {
      engine().store().SetString(GetKey<T>(), request->text());
      engine().store().Save();
      if (callback) {
        std::optional<T> data = GetData<T>();
        if (data) callback(std::move(*data));
      }
    }
  }

  // The settings in the text last stored for T, or none when there is none. Fields the text names
  // take its values; a value that does not parse is logged and leaves its field as it was; a field
  // of a kind that is not read is logged ("Has not data for " and its name). A text that names a
  // field twice throws UtilityError and reads nothing.
  template <class T>
  std::optional<T> GetData() const {
    KeyValueStore& store = engine().store();
    const std::string key = GetKey<T>();
    if (!store.HasKey(key)) return std::nullopt;
    const auto pairs = ParseSettingsPairs(store.GetString(key));
    T settings{};
    for (const SettingsField<T>& field : T::PublicFields()) {
      const std::string* value = Find(pairs, field.name);
      if (value == nullptr) continue;
      if (!field.assign) {
        UtilityLog::Warning(log(), "Has not data for " + field.name);
        continue;
      }
      const std::string error = field.assign(settings, *value);
      if (!error.empty()) UtilityLog::Error(log(), field.name + ": " + error);
    }
    return settings;
  }

  void Start() override;

 private:
  static const std::string* Find(const std::vector<std::pair<std::string, std::string>>& pairs,
                                 const std::string& name);
  // True (and logged) for a fetched text that cannot be read at all.
  bool Refuses(const std::string& text) const;
};

}  // namespace tl
