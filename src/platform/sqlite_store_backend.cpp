#include "platform/sqlite_store_backend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace tl {
namespace {

// The one table of the store, as SQLite keeps its text. The value column has no declared type, so
// SQLite keeps each value as it was bound: an integer stays an integer and text stays text, which is
// how a key remembers which kind it holds. A table of any other text (another column type, a
// collation that merges keys, STRICT, WITHOUT ROWID) is not ours.
constexpr const char* kTableSql = "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value)";
constexpr const char* kKeyIndexName = "sqlite_autoindex_entries_1";  // made by SQLite for the primary key
constexpr const char* kSelectSchema = "SELECT type, name, tbl_name, sql FROM sqlite_schema";
constexpr const char* kSelectAll = "SELECT key, value FROM entries";
constexpr const char* kDelete = "DELETE FROM entries WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO entries (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// Every SQLite database file starts with these 16 bytes.
constexpr char kDatabaseHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
constexpr size_t kDatabaseHeaderBytes = sizeof kDatabaseHeader;

// Files beside the database that belong to it: they move with it, or a leftover journal would be
// played back into the fresh store.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal"};

// Finalizes a prepared statement however the function leaves.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  int prepareResult() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// SQLite's message plus the operating system's reason when there is one ("unable to open database
// file: Not a directory").
std::string Describe(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const int systemError = db ? sqlite3_system_errno(db) : 0;
  if (systemError != 0 && !IsDamage(rc)) {
    text += ": ";
    text += std::strerror(systemError);
  }
  return text;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// Renames without replacing what is already at `to`, even when another copy of the game sets a file
// aside at the same moment. Falls back to look-then-rename where the file system cannot do it.
int RenameNoReplace(const std::string& from, const std::string& to) {
#if defined(RENAME_NOREPLACE)
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  if (Exists(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

SqliteStoreBackend::SqliteStoreBackend(const std::string& dir, Log& log) : log_(log), dir_(dir) {
  if (!dir_.empty()) path_ = (std::filesystem::path(dir_) / kFileName).string();
  Open();
}

SqliteStoreBackend::~SqliteStoreBackend() {
  Close();
}

void SqliteStoreBackend::Close() {
  sqlite3_close_v2(db_);
  db_ = nullptr;
  readOnly_ = false;
}

bool SqliteStoreBackend::Reopen() {
  if (db_ == nullptr) Open();
  return db_ != nullptr;
}

std::string SqliteStoreBackend::TakeMovedAside() {
  return std::exchange(movedAside_, std::string());
}

void SqliteStoreBackend::Open() {
  Close();
  loaded_.clear();
  error_.clear();
  if (dir_.empty()) {
    error_ = "no folder was given for the store";
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) {
    error_ = "cannot create the folder " + Quoted(dir_) + " (" + ec.message() + ")";
    return;
  }

  std::string why;
  OpenResult result = TryOpen(why);
  if (result == OpenResult::Damaged) {
    std::string moveWhy;
    if (!MoveAside(why, moveWhy)) {
      error_ = Quoted(path_) + " is damaged (" + why + ") and could not be set aside (" + moveWhy +
               "), so it is left as it is";
      return;
    }
    result = TryOpen(why);
    if (result == OpenResult::Damaged) result = OpenResult::Unusable;  // a fresh file is never damaged
  }
  if (result != OpenResult::Ok) {
    error_ = "cannot open " + Quoted(path_) + " (" + why + ")";
    return;
  }
  if (readOnly_) error_ = Quoted(path_) + " is read-only, so nothing can be saved to it";
}

// Looks at the path before SQLite does: a pipe would block the open, a link would make the store
// write wherever it points, and a file that is not a database must keep its journal, which SQLite
// would delete or play back into it.
SqliteStoreBackend::OpenResult SqliteStoreBackend::Inspect(std::string& why) const {
  struct stat info {};
  if (lstat(path_.c_str(), &info) != 0) {
    if (errno == ENOENT) return OpenResult::Ok;  // a first run: SQLite makes the file
    why = std::strerror(errno);
    return OpenResult::Unusable;
  }
  if (S_ISLNK(info.st_mode)) {
    why = "a symbolic link, not the store itself";
    return OpenResult::Damaged;
  }
  if (S_ISDIR(info.st_mode)) {
    why = "a folder, not a store";
    return OpenResult::Damaged;
  }
  if (!S_ISREG(info.st_mode)) {
    why = "not a regular file but a pipe, a socket or a device";
    return OpenResult::Damaged;
  }
  if (info.st_size == 0) {
    why = "empty: what was saved in it is gone";
    return OpenResult::Damaged;
  }
  const int fd = open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return OpenResult::Unusable;
  }
  char header[kDatabaseHeaderBytes] = {};
  const ssize_t n = read(fd, header, sizeof header);
  close(fd);
  if (n < 0) {
    why = std::strerror(errno);
    return OpenResult::Unusable;
  }
  if (static_cast<size_t>(n) < sizeof header || std::memcmp(header, kDatabaseHeader, sizeof header) != 0) {
    why = "not a database";
    return OpenResult::Damaged;
  }
  return OpenResult::Ok;
}

SqliteStoreBackend::OpenResult SqliteStoreBackend::TryOpen(std::string& why) {
  OpenResult result = Inspect(why);
  if (result != OpenResult::Ok) return result;

  auto failed = [&](int rc) {
    why = Describe(db_, rc);
    Close();
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
  };
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
  int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMilliseconds);
  sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kMaxValueBytes);

  // The whole check, not the quick one: the quick one passes a key index that no longer matches the
  // table, which then loses keys silently and fails every later save as "malformed".
  {
    Statement check(db_, "PRAGMA integrity_check(1)");
    rc = check.prepareResult();
    if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return failed(rc);
    std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") {
      why = "failed its check: " + verdict;
      Close();
      return OpenResult::Damaged;
    }
  }
  readOnly_ = sqlite3_db_readonly(db_, "main") == 1;

  result = CheckSchema(why);
  if (result != OpenResult::Ok) {
    Close();
    return result;
  }
  result = ReadAll(why);
  if (result != OpenResult::Ok) Close();
  return result;
}

// A store is a database with our table and nothing on it that changes what a write does. A new,
// empty database gets the table; any other database is somebody else's and is not written into.
SqliteStoreBackend::OpenResult SqliteStoreBackend::CheckSchema(std::string& why) {
  Statement schema(db_, kSelectSchema);
  int rc = schema.prepareResult();
  bool empty = true;
  bool haveTable = false;
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(schema.get());
    if (rc != SQLITE_ROW) break;
    empty = false;
    const std::string type = ColumnText(schema.get(), 0);
    const std::string name = ColumnText(schema.get(), 1);
    const std::string table = ColumnText(schema.get(), 2);
    if (name == "entries") {
      if (type != "table") {
        why = "a " + type + " named entries instead of the store's table";
        return OpenResult::Damaged;
      }
      if (ColumnText(schema.get(), 3) != kTableSql) {
        why = "an entries table of another shape";
        return OpenResult::Damaged;
      }
      haveTable = true;
    } else if (table == "entries" && name != kKeyIndexName) {
      why = "a " + type + " " + Quoted(name) + " on the entries table";
      return OpenResult::Damaged;
    }
  }
  if (rc != SQLITE_DONE) {
    why = Describe(db_, rc);
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
  }
  if (haveTable) return OpenResult::Ok;
  if (!empty) {
    why = "another program's database, without the entries table";
    return OpenResult::Damaged;
  }
  if (readOnly_) {
    why = "the file is read-only";
    return OpenResult::Unusable;
  }
  rc = sqlite3_exec(db_, kTableSql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    why = Describe(db_, rc);
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
  }
  return OpenResult::Ok;
}

SqliteStoreBackend::OpenResult SqliteStoreBackend::ReadAll(std::string& why) {
  Statement select(db_, kSelectAll);
  int rc = select.prepareResult();
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(select.get());
    if (rc != SQLITE_ROW) break;
    std::string key = ColumnText(select.get(), 0);
    switch (sqlite3_column_type(select.get(), 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 wide = sqlite3_column_int64(select.get(), 1);
        loaded_[std::move(key)] = static_cast<int>(std::clamp<sqlite3_int64>(wide, INT_MIN, INT_MAX));
        break;
      }
      case SQLITE_TEXT:
        loaded_[std::move(key)] = ColumnText(select.get(), 1);
        break;
      default:
        log_.Warning("store: key " + Quoted(key) + " holds neither a number nor text; it reads as absent");
        break;
    }
  }
  if (rc == SQLITE_DONE) return OpenResult::Ok;
  loaded_.clear();
  why = "cannot read it: " + Describe(db_, rc);
  return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
}

bool SqliteStoreBackend::MoveAside(const std::string& damage, std::string& why) {
  Close();
  std::string target;
  int error = EEXIST;
  for (int n = 1; n <= kMaxSetAside && error == EEXIST; ++n) {
    target = path_ + ".bad" + (n == 1 ? std::string() : "." + std::to_string(n));
    // A name is free only with its journals: an older .bad's journal must stay with that .bad.
    bool taken = false;
    for (const char* suffix : kCompanionSuffixes) taken = taken || Exists(target + suffix);
    error = taken ? EEXIST : RenameNoReplace(path_, target);
  }
  if (error != 0) {
    why = error == EEXIST ? "every name up to .bad." + std::to_string(kMaxSetAside) + " is taken"
                          : std::strerror(error);
    return false;
  }

  std::string kept = Quoted(target);
  for (const char* suffix : kCompanionSuffixes) {
    const std::string companion = path_ + suffix;
    if (!Exists(companion)) continue;
    if (RenameNoReplace(companion, target + suffix) == 0) {
      kept += " (with " + Quoted(target + suffix) + ")";
      continue;
    }
    // A journal left here would be played back into the fresh store.
    std::error_code ec;
    std::filesystem::remove_all(companion, ec);
    if (ec) {
      why = "cannot remove " + Quoted(companion) + ": " + ec.message();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::remove(path_ + "-shm", ec);  // shared-memory index, rebuilt on open

  const std::string text = Quoted(path_) + " is damaged (" + damage + "); it is kept as " + kept;
  movedAside_ = movedAside_.empty() ? text : movedAside_ + "; " + text;
  return true;
}

StoreBackend::Entries SqliteStoreBackend::Load() {
  return loaded_;
}

bool SqliteStoreBackend::Commit(const Entries& changed, const std::map<std::string, bool>& deleted) {
  if (db_ == nullptr) return false;  // error_ says why since the open

  auto fail = [this](int rc) {
    const std::string what = Describe(db_, rc);
    error_ = "cannot save to " + Quoted(path_) + " (" + what + ")";
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (IsDamage(rc)) {
      // Damage the check at open did not see, or that came since: the same as damage found then.
      std::string moveWhy;
      if (MoveAside("found while saving: " + what, moveWhy))
        Open();
      else
        error_ += "; it could not be set aside (" + moveWhy + ")";
    }
    return false;
  };
  auto bindText = [](sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  };

  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  {
    Statement remove(db_, kDelete);
    if (remove.prepareResult() != SQLITE_OK) return fail(remove.prepareResult());
    for (const auto& [key, unused] : deleted) {
      rc = bindText(remove.get(), 1, key);
      if (rc == SQLITE_OK) rc = sqlite3_step(remove.get());
      if (rc != SQLITE_DONE) return fail(rc);
      // Ready for the next key; the statement is reused within this transaction.
      sqlite3_reset(remove.get());
    }

    Statement upsert(db_, kUpsert);
    if (upsert.prepareResult() != SQLITE_OK) return fail(upsert.prepareResult());
    for (const auto& [key, value] : changed) {
      // A value SQLite refuses (too long) must fail the save: left unbound it would be stored as NULL.
      rc = bindText(upsert.get(), 1, key);
      if (rc == SQLITE_OK) {
        if (const int* number = std::get_if<int>(&value))
          rc = sqlite3_bind_int(upsert.get(), 2, *number);
        else
          rc = bindText(upsert.get(), 2, std::get<std::string>(value));
      }
      if (rc == SQLITE_OK) rc = sqlite3_step(upsert.get());
      if (rc != SQLITE_DONE) return fail(rc);
      sqlite3_reset(upsert.get());
    }
  }
  rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  error_.clear();
  return true;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenSqlite(const std::string& dir, Log& log) {
  return std::make_unique<KeyValueStore>(std::make_unique<SqliteStoreBackend>(dir, log), &log);
}

}  // namespace tl
