#include "platform/key_value_store.h"

#include <cstdlib>
#include <utility>

#include "platform/log.h"

namespace tl {

bool MemoryStoreBackend::Commit(const Entries& changed, const std::map<std::string, bool>& deleted) {
  for (const auto& [key, unused] : deleted) saved_->erase(key);
  for (const auto& [key, value] : changed) (*saved_)[key] = value;
  return true;
}

KeyValueStore::KeyValueStore() : KeyValueStore(std::make_unique<MemoryStoreBackend>()) {}

KeyValueStore::KeyValueStore(std::unique_ptr<StoreBackend> backend, Log* log)
    : backend_(backend ? std::move(backend) : std::make_unique<MemoryStoreBackend>()), log_(log) {
  entries_ = backend_->Load();
  // A store that could not be opened still serves the game from memory; say so once, now, rather
  // than at the first Save, so the log shows it next to the start-up lines.
  if (!backend_->LastError().empty()) ReportFailure();
}

KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::Set(const std::string& key, StoreBackend::Value value) {
  entries_[key] = value;
  changed_[key] = std::move(value);
  deleted_.erase(key);
}

void KeyValueStore::SetInt(const std::string& key, int value) {
  Set(key, value);
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
  Set(key, value);
}

int KeyValueStore::GetInt(const std::string& key, int fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : fallback;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : fallback;
}

bool KeyValueStore::HasKey(const std::string& key) const {
  return entries_.count(key) != 0;
}

void KeyValueStore::DeleteKey(const std::string& key) {
  entries_.erase(key);
  changed_.erase(key);
  deleted_[key] = true;
}

void KeyValueStore::DeleteAll() {
  // Every saved key is in entries_ (it was loaded at open), so marking those removes them all.
  for (const auto& [key, unused] : entries_) deleted_[key] = true;
  entries_.clear();
  changed_.clear();
}

void KeyValueStore::Save() {
  if (!HasUnsavedWrites()) return;
  if (backend_->Commit(changed_, deleted_)) {
    changed_.clear();
    deleted_.clear();
    return;
  }
  // Keep the pending writes: the next Save sends them again, and reads keep seeing them meanwhile.
  ReportFailure();
}

std::string KeyValueStore::TakeNotice() {
  return std::exchange(notice_, std::string());
}

bool KeyValueStore::IsAvailable() const {
  return backend_->IsOpen();
}

void KeyValueStore::ReportFailure() {
  if (reportedFailure_) return;
  reportedFailure_ = true;
  std::string why = backend_->LastError();
  if (why.empty()) why = "the store refused the write";
  const std::string text =
      "store: " + why + "; settings are kept in memory and may be lost when the game closes";
  notice_ = text;
  if (log_ != nullptr) log_->Error(text);
}

#if defined(__EMSCRIPTEN__)
// The browser build has no SQLite (sqlite_store_backend.cpp is left out of it): until the shell's
// local-storage backend is swapped in with Engine::SetStore, the store lives in memory.
std::unique_ptr<KeyValueStore> KeyValueStore::OpenSqlite(const std::string& /*dir*/, Log& log) {
  return std::make_unique<KeyValueStore>(std::make_unique<MemoryStoreBackend>(), &log);
}
#endif

std::string DataDirFrom(const char* xdgDataHome, const char* home) {
  // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/touchline";
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/touchline";
  // No home at all (a bare service account): a folder beside wherever the game was started.
  return "touchline-data";
}

std::string DefaultDataDir() {
  return DataDirFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace tl
