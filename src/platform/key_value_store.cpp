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
  // Trouble found at the open is told now, next to the start-up lines, not at the first Save.
  if (entries_.empty())
    AnnounceMovedAside("settings and cup progress start afresh", "A fresh one was begun.");
  else
    AnnounceMovedAside("what could still be read from it is kept",
                       "What could still be read from it was kept.");
  if (!backend_->IsOpen())
    Report(Trouble::CannotOpen,
           "the saved settings and cup cannot be read right now (" + Why() +
               "); changes are kept in memory and the game tries again at the next save",
           "Your saved game cannot be read right now" + PlainWhy() + ". The game tries again when it saves.");
  else if (!backend_->LastError().empty())
    Report(Trouble::CannotSave, Why() + "; changes are kept in memory until the game closes",
           "Your progress cannot be saved" + PlainWhy() + ". It is kept until the game closes.");
}

KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::Set(const std::string& key, StoreBackend::Value value) {
  // Writing the value a key already holds changes nothing to save: a rule that writes its result on
  // every frame costs one transaction, not one a frame.
  auto held = entries_.find(key);
  if (held != entries_.end() && held->second == value && deleted_.count(key) == 0) return;
  entries_[key] = value;
  changed_[key] = std::move(value);
  deleted_.erase(key);
}

void KeyValueStore::SetInt(const std::string& key, int value) {
  Set(key, value);
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
  if (value.size() > static_cast<size_t>(kMaxValueBytes) ||
      key.size() > static_cast<size_t>(kMaxValueBytes)) {
    // Saving it would fail every later save with it; the key keeps what it held.
    Tell(false,
         "the value for key \"" + key.substr(0, 40) + "\" (" + std::to_string(value.size()) +
             " bytes) is longer than the store keeps and was not written",
         "A setting too large to be saved was refused.");
    return;
  }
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
  // Every saved key is in entries_ (it was loaded at open), so marking those removes them all; a
  // closed store's keys are marked when it opens.
  for (const auto& [key, unused] : entries_) deleted_[key] = true;
  entries_.clear();
  changed_.clear();
  if (!backend_->IsOpen()) deleteSavedOnOpen_ = true;
}

void KeyValueStore::MergeSaved(StoreBackend::Entries saved) {
  if (deleteSavedOnOpen_) {
    for (const auto& [key, unused] : saved) deleted_[key] = true;
    deleteSavedOnOpen_ = false;
  }
  for (const auto& [key, unused] : deleted_) saved.erase(key);
  for (const auto& [key, value] : changed_) saved[key] = value;
  entries_ = std::move(saved);
}

void KeyValueStore::Save() {
  if (!backend_->IsOpen()) {
    const bool opened = backend_->Reopen();
    AnnounceMovedAside("what the game holds now is saved in a fresh store",
                       "What you have now is saved afresh.");
    if (!opened) {
      Report(Trouble::CannotOpen,
             "the saved settings and cup cannot be reached (" + Why() +
                 "); changes are kept in memory until the game closes",
             "Your progress cannot be saved" + PlainWhy() + ". It is kept until the game closes.");
      return;
    }
    Settle(Trouble::CannotOpen);
    MergeSaved(backend_->Load());
  }
  if (!HasUnsavedWrites()) return;
  bool saved = backend_->Commit(changed_, deleted_);
  if (!saved && backend_->IsOpen() &&
      AnnounceMovedAside("what the game holds is saved in a fresh store",
                         "What you have now is saved afresh.")) {
    // The damaged file is kept aside and the backend is on an empty one: write everything.
    changed_ = entries_;
    deleted_.clear();
    saved = backend_->Commit(changed_, deleted_);
  }
  if (saved) {
    changed_.clear();
    deleted_.clear();
    Settle(Trouble::CannotSave);
    return;
  }
  // Keep the pending writes: the next Save sends them again, and reads keep seeing them meanwhile.
  if (!backend_->IsOpen())
    Report(Trouble::CannotOpen,
           "the saved settings and cup cannot be reached (" + Why() +
               "); changes are kept in memory until the game closes",
           "Your progress cannot be saved" + PlainWhy() + ". It is kept until the game closes.");
  else
    Report(Trouble::CannotSave,
           "settings and cup progress cannot be saved (" + Why() +
               "); they are kept in memory and saved when the store takes them again",
           "Your progress cannot be saved" + PlainWhy() + ". It is kept, and saved as soon as it can be.");
}

std::string KeyValueStore::TakeNotice() {
  plainNotice_.clear();
  return std::exchange(notice_, std::string());
}

std::string KeyValueStore::TakePlainNotice() {
  notice_.clear();
  return std::exchange(plainNotice_, std::string());
}

bool KeyValueStore::IsAvailable() const {
  return backend_->IsOpen();
}

std::string KeyValueStore::Why() const {
  std::string why = backend_->LastError();
  return why.empty() ? "the store refused the write" : why;
}

std::string KeyValueStore::PlainWhy() const {
  const std::string why = backend_->LastError();
  const auto says = [&why](const char* words) { return why.find(words) != std::string::npos; };
  if (says("disk is full") || says("disk full")) return " (the disk is full)";
  if (says("too large")) return " (the file may grow no larger)";
  if (says("read-only") || says("readonly")) return " (its folder is read-only)";
  if (says("ermission denied")) return " (the game may not write there)";
  if (says("locked") || says("busy")) return " (another copy of the game is using it)";
  return "";
}

bool KeyValueStore::AnnounceMovedAside(const std::string& after, const std::string& plainAfter) {
  const std::string moved = backend_->TakeMovedAside();
  const std::string dropped = backend_->TakeDropped();
  if (!dropped.empty()) Tell(true, dropped, "A saved value too large to keep was dropped.");
  if (moved.empty()) return false;
  Tell(true, moved + "; " + after, "Your saved game was damaged and was put aside. " + plainAfter);
  return true;
}

void KeyValueStore::Report(Trouble trouble, const std::string& text, const std::string& plain) {
  bool& reported = reported_[static_cast<int>(trouble)];
  if (reported) return;
  reported = true;
  Tell(false, text, plain);
}

void KeyValueStore::Tell(bool warning, const std::string& text, const std::string& plain) {
  notice_ = notice_.empty() ? text : notice_ + "\n" + text;
  plainNotice_ = plainNotice_.empty() ? plain : plainNotice_ + "\n" + plain;
  if (log_ == nullptr) return;
  const std::string line = "store: " + text;
  if (warning)
    log_->Warning(line);
  else
    log_->Error(line);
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
