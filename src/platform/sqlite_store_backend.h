// The key-value store on disk: one SQLite file, one row per key, one transaction per Save.
// Anything at the store's path that is not a sound store of ours (damaged pages, another program's
// database, a folder, a link, a pipe) is moved aside under a name nothing uses yet (<file>.bad, then
// <file>.bad.2, ...) with its journal, and a fresh store made in its place: nothing is overwritten.
// Desktop build only: the web build keeps its store in the browser.
#pragma once

#include <map>
#include <string>

#include "platform/key_value_store.h"

struct sqlite3;

namespace tl {

class Log;

class SqliteStoreBackend : public StoreBackend {
 public:
  static constexpr const char* kFileName = "store.sqlite3";
  static constexpr int kBusyTimeoutMilliseconds = 1000;  // ms: another copy of the game writing the file
  static constexpr int kMaxValueBytes = 16 << 20;        // bytes: far above anything the game keeps
  static constexpr int kMaxSetAside = 1000;              // files: .bad to .bad.1000

  // Creates `dir` if needed and opens `dir`/store.sqlite3. When the folder or the file cannot be used
  // the backend stays closed: Load reads nothing, Commit fails, LastError says why, Reopen tries again.
  SqliteStoreBackend(const std::string& dir, Log& log);
  ~SqliteStoreBackend() override;
  SqliteStoreBackend(const SqliteStoreBackend&) = delete;
  SqliteStoreBackend& operator=(const SqliteStoreBackend&) = delete;

  // The entries read when the file was last opened (the whole file is read and checked then).
  Entries Load() override;
  // On a damage code the file is moved aside and a fresh one opened: TakeMovedAside says so and the
  // caller must write everything again.
  bool Commit(const Entries& changed, const std::map<std::string, bool>& deleted) override;
  std::string LastError() const override { return error_; }
  bool IsOpen() const override { return db_ != nullptr; }
  bool Reopen() override;
  std::string TakeMovedAside() override;

  const std::string& path() const { return path_; }
  bool isOpen() const { return db_ != nullptr; }

 private:
  enum class OpenResult {
    Ok,        // open, checked, read, and ours
    Damaged,   // not a store of ours: move it aside
    Unusable,  // cannot be opened or read here now (folder, permissions, disk, lock): leave it alone
  };
  // The whole opening: folder, checks, moving aside, a fresh file. Sets error_ when it stays closed.
  void Open();
  OpenResult Inspect(std::string& why) const;
  OpenResult TryOpen(std::string& why);
  OpenResult CheckSchema(std::string& why);
  OpenResult ReadAll(std::string& why);
  // Moves the file and its journals aside; says where in `movedAside_`. False, with `why`, when not.
  bool MoveAside(const std::string& damage, std::string& why);
  void Close();

  Log& log_;
  std::string dir_;
  std::string path_;
  sqlite3* db_ = nullptr;
  bool readOnly_ = false;  // the file is open but refuses writes
  Entries loaded_;
  std::string error_;
  std::string movedAside_;
};

}  // namespace tl
