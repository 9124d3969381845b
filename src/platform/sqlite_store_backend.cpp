#include "platform/sqlite_store_backend.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/log.h"

namespace tl {
namespace {

constexpr int kBusyTimeout = 1000;  // milliseconds: another copy of the game writing the same file

// The value column has no declared type, so SQLite keeps each value as it was bound: an integer stays
// an integer and text stays text, which is how a key remembers which kind it holds.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value)";
constexpr const char* kSelectAll = "SELECT key, value FROM entries";
constexpr const char* kDelete = "DELETE FROM entries WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO entries (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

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
  if (systemError != 0 && (rc & 0xff) != SQLITE_NOTADB && (rc & 0xff) != SQLITE_CORRUPT) {
    text += ": ";
    text += std::strerror(systemError);
  }
  return text;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

}  // namespace

SqliteStoreBackend::SqliteStoreBackend(const std::string& dir, Log& log) : log_(log) {
  if (dir.empty()) {
    error_ = "no folder was given for the store";
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error_ = "cannot create the folder " + dir + " (" + ec.message() + ")";
    return;
  }
  path_ = (std::filesystem::path(dir) / kFileName).string();

  std::string why;
  OpenResult result = TryOpen(why);
  if (result == OpenResult::Damaged) {
    std::string moveWhy;
    if (!MoveAside(moveWhy)) {
      error_ = path_ + " is damaged (" + why + ") and could not be moved aside (" + moveWhy +
               "), so it is left as it is";
      return;
    }
    log_.Warning("store: " + path_ + " is damaged (" + why + "); moved it to " + path_ +
                 ".bad and started a fresh store: settings and cup progress start over");
    result = TryOpen(why);
  }
  if (result != OpenResult::Ok) error_ = "cannot open " + path_ + " (" + why + ")";
}

SqliteStoreBackend::~SqliteStoreBackend() {
  Close();
}

void SqliteStoreBackend::Close() {
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

SqliteStoreBackend::OpenResult SqliteStoreBackend::TryOpen(std::string& why) {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    why = Describe(db_, rc);
    Close();
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeout);

  // The first statement reads the file: a file that is not a database fails here, and the check
  // walks every page so that a damaged one is found now, not in the middle of a match.
  {
    Statement check(db_, "PRAGMA quick_check(1)");
    rc = check.prepareResult();
    if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
    if (rc == SQLITE_ROW) {
      std::string verdict = ColumnText(check.get(), 0);
      if (verdict != "ok") {
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        why = "failed its check: " + verdict;
        Close();
        return OpenResult::Damaged;
      }
    } else if (rc != SQLITE_DONE) {
      why = Describe(db_, rc);
      Close();
      return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
    }
  }

  rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    why = Describe(db_, rc);
    Close();
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
  }

  // A database with an `entries` table of another shape is not a store of ours.
  Statement shape(db_, kSelectAll);
  rc = shape.prepareResult();
  if (rc != SQLITE_OK) {
    why = Describe(db_, rc);
    const bool foreign = (rc & 0xff) == SQLITE_ERROR;
    Close();
    return foreign || IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
  }
  return OpenResult::Ok;
}

bool SqliteStoreBackend::MoveAside(std::string& why) {
  namespace fs = std::filesystem;
  const std::string bad = path_ + ".bad";
  std::error_code ec;
  fs::rename(path_, bad, ec);
  if (ec) {
    why = ec.message();
    return false;
  }
  for (const char* suffix : kCompanionSuffixes) {
    const std::string companion = path_ + suffix;
    if (!fs::exists(companion, ec)) continue;
    fs::rename(companion, bad + suffix, ec);
    if (ec) fs::remove(companion, ec);
    if (ec) {
      why = "cannot remove " + companion + ": " + ec.message();
      return false;
    }
  }
  fs::remove(path_ + "-shm", ec);  // shared-memory index, rebuilt on open
  return true;
}

StoreBackend::Entries SqliteStoreBackend::Load() {
  Entries entries;
  if (db_ == nullptr) return entries;
  Statement select(db_, kSelectAll);
  int rc = select.prepareResult();
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(select.get());
    if (rc != SQLITE_ROW) break;
    std::string key = ColumnText(select.get(), 0);
    switch (sqlite3_column_type(select.get(), 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 wide = sqlite3_column_int64(select.get(), 1);
        entries[std::move(key)] = static_cast<int>(std::clamp<sqlite3_int64>(wide, INT_MIN, INT_MAX));
        break;
      }
      case SQLITE_TEXT:
        entries[std::move(key)] = ColumnText(select.get(), 1);
        break;
      default:
        log_.Warning("store: key \"" + key + "\" holds neither a number nor text; it reads as absent");
        break;
    }
  }
  if (rc != SQLITE_DONE) error_ = "cannot read " + path_ + " (" + Describe(db_, rc) + ")";
  return entries;
}

bool SqliteStoreBackend::Commit(const Entries& changed, const std::map<std::string, bool>& deleted) {
  if (db_ == nullptr) return false;  // error_ says why since the open

  auto fail = [this](int rc) {
    error_ = "cannot save to " + path_ + " (" + Describe(db_, rc) + ")";
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };

  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  {
    Statement remove(db_, kDelete);
    if (remove.prepareResult() != SQLITE_OK) return fail(remove.prepareResult());
    for (const auto& [key, unused] : deleted) {
      sqlite3_bind_text(remove.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      rc = sqlite3_step(remove.get());
      if (rc != SQLITE_DONE) return fail(rc);
      sqlite3_reset(remove.get());
    }

    Statement upsert(db_, kUpsert);
    if (upsert.prepareResult() != SQLITE_OK) return fail(upsert.prepareResult());
    for (const auto& [key, value] : changed) {
      sqlite3_bind_text(upsert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert.get(), 2, *number);
      } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert.get(), 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
      rc = sqlite3_step(upsert.get());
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
