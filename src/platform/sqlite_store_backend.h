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
  static constexpr int kMaxValueBytes = KeyValueStore::kMaxValueBytes;  // bytes: far above anything kept
  static constexpr int kMaxSetAside = 1000;                             // files: .bad to .bad.1000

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
  std::string TakeDropped() override;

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
  // The rows of a damaged file that still read, each checked as a load checks it; `complete` when
  // the whole table read. The file is read as it stands, without its journal, and never written.
  Entries Salvage(bool& complete) const;
  // Makes a store holding `entries` under a name of its own beside the path, then moves it to the
  // path: the path never holds a half-made store. A store another copy made meanwhile is kept.
  bool MakeFresh(const Entries& entries, std::string& why) const;
  // The two halves of MakeFresh: the store under its own name (`fresh`), then the move to the path.
  bool BuildFresh(const Entries& entries, std::string& fresh, std::string& why) const;
  bool PlaceFresh(const std::string& fresh, std::string& why) const;
  // Before SQLite opens the file: a journal beside it that is not its own (another database's, or
  // the journal of a file moved aside by a run that was killed) is set aside, never played back.
  void SetAsideStrayJournal();
  // Fresh stores that runs which ended early left under their own names: a whole one with nothing
  // at the path becomes the store; the others are removed.
  void TakeUpLeftovers();
  // The name of the n-th file set aside: <file>.bad, <file>.bad.2, ...
  std::string SetAsideName(int n) const;
  // A store file of no bytes whose journal says it held nothing (a first save cut short).
  bool HeldNothing() const;
  void Close();

  Log& log_;
  std::string dir_;
  std::string path_;
  sqlite3* db_ = nullptr;
  bool readOnly_ = false;  // the file is open but refuses writes
  Entries loaded_;
  std::string error_;
  std::string movedAside_;
  std::string dropped_;
};

}  // namespace tl
