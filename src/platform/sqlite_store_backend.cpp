#include "platform/sqlite_store_backend.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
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
constexpr size_t kSchemaFormatOffset = 44;  // the header's schema format number, 4 bytes
constexpr uint32_t kNewestSchemaFormat = 4;

// Files beside the database that belong to it: they move with it, or a leftover journal would be
// played back into the fresh store.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal"};
// A fresh store is made under <file>.new.<process id> and then moved to the store's path.
constexpr const char* kFreshInfix = ".new.";
constexpr size_t kMaxJournalBytes = 64u << 20;  // bytes of a journal read to find its first page
// Row numbers looked up past the last one a damaged file still names: rows added after it.
constexpr sqlite3_int64 kRowsLookedPast = 2000;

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

// One row of the table as the store keeps it: false, with `why`, for a value it cannot hold (too
// long, or neither a number nor text). A number beyond 32 bits reads as the nearest one that fits.
bool ReadRow(sqlite3_stmt* stmt, std::string& key, StoreBackend::Value& value, std::string& why,
             int first = 0) {
  key = ColumnText(stmt, first);
  const int column = first + 1;
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 wide = sqlite3_column_int64(stmt, column);
      value = static_cast<int>(std::clamp<sqlite3_int64>(wide, INT_MIN, INT_MAX));
      return true;
    }
    case SQLITE_TEXT: {
      const int bytes = sqlite3_column_bytes(stmt, column);
      if (bytes > SqliteStoreBackend::kMaxValueBytes) {
        why = "holds " + std::to_string(bytes) + " bytes, more than the store keeps";
        return false;
      }
      value = ColumnText(stmt, column);
      return true;
    }
    default:
      why = "holds neither a number nor text";
      return false;
  }
}

// The journal SQLite keeps beside a database while it writes, and the first bytes of its header.
constexpr const char* kJournalSuffix = "-journal";
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr size_t kJournalHeaderBytes = 28;

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

std::string ReadBytes(const std::string& path, size_t limit) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buffer[65536];
  while (bytes.size() < limit) {
    const ssize_t n = read(fd, buffer, std::min(sizeof buffer, limit - bytes.size()));
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return bytes;
}

// A journal SQLite would play back into the database: a header in the journal's format that has
// not been zeroed by a finished transaction.
bool IsLiveJournal(const std::string& journal) {
  return journal.size() >= kJournalHeaderBytes && std::memcmp(journal.data(), kJournalMagic, 8) == 0;
}

// The page size a database file's header gives (0 when it is no database).
uint32_t DatabasePageSize(const std::string& header) {
  if (header.size() < 100) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(header.data());
  const uint32_t size = (uint32_t{p[16]} << 8) | uint32_t{p[17]};
  return size == 1 ? 65536 : size;
}

// A live journal that cannot be the store's own: its pages are of another size, it would empty the
// store (ours never writes into an empty file: a fresh store is made whole elsewhere and moved in),
// or its picture of the first page, which holds the tables of the database, names no entries table.
bool IsForeignJournal(const std::string& journal, const std::string& databaseHeader, const char* tableSql) {
  const auto* p = reinterpret_cast<const unsigned char*>(journal.data());
  const uint32_t originalPages = BigEndian32(p + 16);
  const uint32_t sector = BigEndian32(p + 20);
  const uint32_t pageSize = BigEndian32(p + 24);
  if (pageSize != DatabasePageSize(databaseHeader)) return true;
  if (originalPages == 0) return true;
  const size_t record = 4 + size_t{pageSize} + 4;
  for (size_t at = sector; sector > 0 && at + record <= journal.size(); at += record) {
    if (BigEndian32(p + at) != 1) continue;
    const std::string page = journal.substr(at + 4, pageSize);
    return page.find(tableSql) == std::string::npos;
  }
  return false;
}

// A file name as an SQLite address ("file:" form), with the characters that have a meaning there
// written as escapes.
std::string FileUri(const std::string& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '?' || c == '#' || c == '%' || static_cast<unsigned char>(c) < 0x20) {
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri;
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

// Writes the changed entries and removes the deleted keys in one transaction; SQLITE_OK or the code
// of what failed, with the transaction rolled back.
int WriteAll(sqlite3* db, const StoreBackend::Entries& changed, const std::map<std::string, bool>& deleted) {
  auto fail = [db](int rc) {
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
  };
  auto bindText = [](sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  };

  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  {
    Statement remove(db, kDelete);
    if (remove.prepareResult() != SQLITE_OK) return fail(remove.prepareResult());
    for (const auto& [key, unused] : deleted) {
      rc = bindText(remove.get(), 1, key);
      if (rc == SQLITE_OK) rc = sqlite3_step(remove.get());
      if (rc != SQLITE_DONE) return fail(rc);
      // Ready for the next key; the statement is reused within this transaction.
      sqlite3_reset(remove.get());
    }

    Statement upsert(db, kUpsert);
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
  rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? rc : fail(rc);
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

  if (HeldNothing()) {
    // A first save cut short by an earlier version of the game: nothing was ever in it.
    for (const char* suffix : {"", kJournalSuffix}) std::filesystem::remove(path_ + suffix, ec);
  }
  SetAsideStrayJournal();
  TakeUpLeftovers();
  std::string why;
  OpenResult result = OpenResult::Ok;
  // A first run: the fresh store is made whole before it is in place.
  if (!Exists(path_) && !MakeFresh({}, why)) result = OpenResult::Unusable;
  if (result == OpenResult::Ok) result = TryOpen(why);
  if (result == OpenResult::Damaged) {
    // What still reads goes into a fresh store, made whole before the damaged file is moved aside
    // and moved to the path after it.
    bool complete = false;
    const Entries salvaged = Salvage(complete);
    std::string fresh;
    if (!BuildFresh(salvaged, fresh, why)) {
      error_ = Quoted(path_) + " is damaged and no fresh store can be made beside it (" + why + ")";
      return;
    }
    std::string moveWhy;
    if (!MoveAside(why, moveWhy)) {
      std::filesystem::remove(fresh, ec);
      error_ = Quoted(path_) + " is damaged (" + why + ") and could not be set aside (" + moveWhy +
               "), so it is left as it is";
      return;
    }
    if (!salvaged.empty())
      movedAside_ += complete
                         ? "; all " + std::to_string(salvaged.size()) + " saved values in it were recovered"
                         : "; " + std::to_string(salvaged.size()) +
                               " saved values in it were recovered, the rest could not be read";
    result = PlaceFresh(fresh, why) ? TryOpen(why) : OpenResult::Unusable;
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
  // The magic string, and the schema format number at bytes 44 to 47 (big-endian): SQLite knows
  // formats 1 to 4 (0 before the first table) and calls any other file "unsupported", a plain
  // error that would leave the store unopened and never saved again, though the file is damage.
  unsigned char header[kSchemaFormatOffset + 4] = {};
  const ssize_t n = read(fd, header, sizeof header);
  close(fd);
  if (n < 0) {
    why = std::strerror(errno);
    return OpenResult::Unusable;
  }
  if (static_cast<size_t>(n) < kDatabaseHeaderBytes ||
      std::memcmp(header, kDatabaseHeader, kDatabaseHeaderBytes) != 0) {
    why = "not a database";
    return OpenResult::Damaged;
  }
  if (static_cast<size_t>(n) == sizeof header) {
    const uint32_t format =
        (uint32_t{header[kSchemaFormatOffset]} << 24) | (uint32_t{header[kSchemaFormatOffset + 1]} << 16) |
        (uint32_t{header[kSchemaFormatOffset + 2]} << 8) | uint32_t{header[kSchemaFormatOffset + 3]};
    if (format > kNewestSchemaFormat) {
      why = "of an unsupported file format";
      return OpenResult::Damaged;
    }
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
  if (result != OpenResult::Ok) {
    Close();
    return result;
  }
  // Reading took values of any length (a longer one is dropped, not a reason to fail); a write
  // longer than the store keeps fails.
  sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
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
  std::vector<std::string> tooLong;
  {
    Statement select(db_, kSelectAll);
    int rc = select.prepareResult();
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
      rc = sqlite3_step(select.get());
      if (rc != SQLITE_ROW) break;
      std::string key;
      Value value;
      std::string wrong;
      if (ReadRow(select.get(), key, value, wrong)) {
        loaded_[std::move(key)] = std::move(value);
      } else if (sqlite3_column_type(select.get(), 1) == SQLITE_TEXT) {
        dropped_ += (dropped_.empty() ? "" : "; ") + std::string("the saved value of ") + Quoted(key) + " " +
                    wrong + ", so it was dropped";
        tooLong.push_back(std::move(key));
      } else {
        log_.Warning("store: key " + Quoted(key) + " " + wrong + "; it reads as absent");
      }
    }
    if (rc != SQLITE_DONE) {
      loaded_.clear();
      dropped_.clear();
      why = "cannot read it: " + Describe(db_, rc);
      return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
    }
  }
  // A dropped value goes from the file too, so that it is told once and not at every start.
  if (!readOnly_) {
    Statement remove(db_, kDelete);
    for (const std::string& key : tooLong) {
      if (remove.prepareResult() != SQLITE_OK) break;
      sqlite3_bind_text64(remove.get(), 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      sqlite3_step(remove.get());
      sqlite3_reset(remove.get());
    }
  }
  return OpenResult::Ok;
}

StoreBackend::Entries SqliteStoreBackend::Salvage(bool& complete) const {
  complete = false;
  Entries rows;
  struct stat info {};
  if (lstat(path_.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return rows;
  const std::string header = ReadBytes(path_, kDatabaseHeaderBytes);
  if (header.size() < kDatabaseHeaderBytes ||
      std::memcmp(header.data(), kDatabaseHeader, kDatabaseHeaderBytes) != 0)
    return rows;

  // Immutable: SQLite neither locks it, nor plays its journal back, nor writes anything.
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW;
  if (sqlite3_open_v2((FileUri(path_) + "?immutable=1").c_str(), &db, flags, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return rows;
  }
  sqlite3_extended_result_codes(db, 1);
  // A file shorter than its header says is otherwise refused whole; nothing is written either way.
  sqlite3_exec(db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
  bool ours = false;
  {
    Statement table(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'entries'");
    ours = table.prepareResult() == SQLITE_OK && sqlite3_step(table.get()) == SQLITE_ROW &&
           ColumnText(table.get(), 0) == kTableSql;
  }
  // First the table in one walk. A damaged page stops the walk; then each row is looked up by its
  // number, from the numbers the walks and the key index still give and on past the last one found,
  // so that only the rows on the damaged pages stay out. A key is always the table's own, never the
  // index's copy, which may be the damaged part.
  std::set<sqlite3_int64> numbers;
  auto walk = [&](const char* sql, bool withRow) {
    Statement select(db, sql);
    int rc = select.prepareResult();
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
      rc = sqlite3_step(select.get());
      if (rc != SQLITE_ROW) break;
      numbers.insert(sqlite3_column_int64(select.get(), 0));
      if (!withRow) continue;
      std::string key;
      Value value;
      std::string wrong;
      if (ReadRow(select.get(), key, value, wrong, 1) && !key.empty())
        rows.emplace(std::move(key), std::move(value));
    }
    return rc == SQLITE_DONE;
  };
  if (ours) complete = walk("SELECT rowid, key, value FROM entries ORDER BY rowid", true);
  if (ours && !complete) {
    walk("SELECT rowid, key, value FROM entries ORDER BY rowid DESC", true);
    walk("SELECT rowid FROM entries INDEXED BY sqlite_autoindex_entries_1 ORDER BY key", false);
    walk("SELECT rowid FROM entries INDEXED BY sqlite_autoindex_entries_1 ORDER BY key DESC", false);
    Statement lookup(db, "SELECT rowid, key, value FROM entries NOT INDEXED WHERE rowid = ?1");
    const sqlite3_int64 last = numbers.empty() ? 0 : *numbers.rbegin();
    for (sqlite3_int64 n = 1; n <= last + kRowsLookedPast && lookup.prepareResult() == SQLITE_OK; ++n) {
      sqlite3_bind_int64(lookup.get(), 1, n);
      if (sqlite3_step(lookup.get()) == SQLITE_ROW) {
        std::string key;
        Value value;
        std::string wrong;
        if (ReadRow(lookup.get(), key, value, wrong, 1) && !key.empty())
          rows.emplace(std::move(key), std::move(value));
      }
      sqlite3_reset(lookup.get());
    }
  }
  sqlite3_close_v2(db);
  return rows;
}

bool SqliteStoreBackend::BuildFresh(const Entries& entries, std::string& fresh, std::string& why) const {
  fresh = path_ + kFreshInfix + std::to_string(getpid());
  std::error_code ec;
  for (const char* suffix : {"", kJournalSuffix}) std::filesystem::remove(fresh + suffix, ec);

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(fresh.c_str(), &db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, kTableSql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = WriteAll(db, entries, {});
  if (rc != SQLITE_OK) why = Describe(db, rc);
  if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) {
    rc = SQLITE_ERROR;
    why = "cannot close the fresh store";
  }
  if (rc == SQLITE_OK) return true;
  for (const char* suffix : {"", kJournalSuffix}) std::filesystem::remove(fresh + suffix, ec);
  return false;
}

bool SqliteStoreBackend::PlaceFresh(const std::string& fresh, std::string& why) const {
  const int error = RenameNoReplace(fresh, path_);
  std::error_code ec;
  if (error == EEXIST) {
    std::filesystem::remove(fresh, ec);  // another copy of the game made its store meanwhile: that one counts
    return true;
  }
  if (error == 0) return true;
  why = std::strerror(error);
  std::filesystem::remove(fresh, ec);
  return false;
}

bool SqliteStoreBackend::MakeFresh(const Entries& entries, std::string& why) const {
  std::string fresh;
  return BuildFresh(entries, fresh, why) && PlaceFresh(fresh, why);
}

void SqliteStoreBackend::TakeUpLeftovers() {
  const std::string prefix = std::string(kFileName) + kFreshInfix;
  std::error_code ec;
  std::vector<std::string> leftovers;
  for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0 || name.find(kJournalSuffix) != std::string::npos) continue;
    // Another copy of the game that is still running may be making its store under that name.
    const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (pid != getpid() && pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
    leftovers.push_back(entry.path().string());
  }
  for (const std::string& leftover : leftovers) {
    // A fresh store finished but never moved in (the run was killed after setting a damaged file
    // aside) is the store; one cut short while being written held nothing of the player's.
    struct stat info {};
    const bool whole = lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
                       !Exists(leftover + kJournalSuffix);
    if (whole && !Exists(path_) && RenameNoReplace(leftover, path_) == 0) {
      log_.Warning("store: " + Quoted(path_) +
                   " was made fresh by a run that ended before it was in place; it is used now");
      continue;
    }
    for (const char* suffix : {"", kJournalSuffix}) std::filesystem::remove(leftover + suffix, ec);
  }
}

bool SqliteStoreBackend::HeldNothing() const {
  struct stat info {};
  if (lstat(path_.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 0) return false;
  const std::string journal = path_ + kJournalSuffix;
  if (!Exists(journal)) return false;
  const std::string header = ReadBytes(journal, kJournalHeaderBytes);
  return !IsLiveJournal(header) ||
         BigEndian32(reinterpret_cast<const unsigned char*>(header.data()) + 16) == 0;
}

std::string SqliteStoreBackend::SetAsideName(int n) const {
  return path_ + ".bad" + (n == 1 ? std::string() : "." + std::to_string(n));
}

void SqliteStoreBackend::SetAsideStrayJournal() {
  const std::string journal = path_ + kJournalSuffix;
  if (!Exists(journal)) return;
  std::string why;
  if (!Exists(path_)) {
    // A run killed while it moved a damaged file aside left the journal behind: it goes to the
    // last file set aside, if that has none.
    std::string last;
    for (int n = 1; n <= kMaxSetAside; ++n)
      if (Exists(SetAsideName(n))) last = SetAsideName(n);
    if (!last.empty() && !Exists(last + kJournalSuffix) &&
        RenameNoReplace(journal, last + kJournalSuffix) == 0) {
      log_.Warning("store: a journal left beside no store went back to " + Quoted(last) + ", as " +
                   Quoted(last + kJournalSuffix));
      return;
    }
    why = "beside no store";
  } else {
    struct stat info {};
    if (lstat(path_.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;  // the open sets the path aside
    const std::string bytes = ReadBytes(journal, kMaxJournalBytes);
    if (!IsLiveJournal(bytes) || !IsForeignJournal(bytes, ReadBytes(path_, 100), kTableSql)) return;
    why = "another database's, not the store's";
  }
  // Kept under a set-aside name of its own; that name is then taken for any file set aside later.
  for (int n = 1; n <= kMaxSetAside; ++n) {
    const std::string target = SetAsideName(n);
    bool taken = Exists(target);
    for (const char* suffix : kCompanionSuffixes) taken = taken || Exists(target + suffix);
    if (taken) continue;
    if (RenameNoReplace(journal, target + kJournalSuffix) != 0) break;
    log_.Warning("store: the journal beside " + Quoted(path_) + " was " + why +
                 ", so it was not played into the store; it is kept as " + Quoted(target + kJournalSuffix));
    return;
  }
  log_.Error("store: the journal beside " + Quoted(path_) + " is " + why + " and could not be set aside");
}

bool SqliteStoreBackend::MoveAside(const std::string& damage, std::string& why) {
  Close();
  std::string target;
  int error = EEXIST;
  for (int n = 1; n <= kMaxSetAside && error == EEXIST; ++n) {
    target = SetAsideName(n);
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
  const int rc = WriteAll(db_, changed, deleted);
  if (rc == SQLITE_OK) {
    error_.clear();
    return true;
  }
  const std::string what = Describe(db_, rc);
  error_ = "cannot save to " + Quoted(path_) + " (" + what + ")";
  if (IsDamage(rc)) {
    // Damage the check at open did not see, or that came since: the same as damage found then.
    std::string moveWhy;
    if (MoveAside("found while saving: " + what, moveWhy))
      Open();
    else
      error_ += "; it could not be set aside (" + moveWhy + ")";
  }
  return false;
}

std::string SqliteStoreBackend::TakeDropped() {
  return std::exchange(dropped_, std::string());
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenSqlite(const std::string& dir, Log& log) {
  return std::make_unique<KeyValueStore>(std::make_unique<SqliteStoreBackend>(dir, log), &log);
}

}  // namespace tl
