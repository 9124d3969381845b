// The key-value store on disk: one SQLite file, one row per key, one transaction per Save.
// A file that is not a database or whose pages are damaged is moved aside to <file>.bad (with its
// journal) and a fresh store made in its place; nothing the player had is ever overwritten silently.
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

  // Creates `dir` if needed and opens `dir`/store.sqlite3. When the folder or the file cannot be used
  // the backend stays closed: Load reads nothing, Commit fails, and LastError says why.
  SqliteStoreBackend(const std::string& dir, Log& log);
  ~SqliteStoreBackend() override;
  SqliteStoreBackend(const SqliteStoreBackend&) = delete;
  SqliteStoreBackend& operator=(const SqliteStoreBackend&) = delete;

  Entries Load() override;
  bool Commit(const Entries& changed, const std::map<std::string, bool>& deleted) override;
  std::string LastError() const override { return error_; }
  bool IsOpen() const override { return db_ != nullptr; }

  const std::string& path() const { return path_; }
  bool isOpen() const { return db_ != nullptr; }

 private:
  enum class OpenResult {
    Ok,        // open, checked, the table exists
    Damaged,   // not a database, or not ours, or failed its check: move it aside
    Unusable,  // cannot be opened or written here (folder, permissions, disk): leave it alone
  };
  OpenResult TryOpen(std::string& why);
  void Close();
  bool MoveAside(std::string& why);

  Log& log_;
  std::string path_;
  sqlite3* db_ = nullptr;
  std::string error_;
};

}  // namespace tl
