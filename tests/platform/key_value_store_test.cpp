#include "platform/key_value_store.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/headless_runner.h"
#include "platform/log.h"
#include "platform/sqlite_store_backend.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards. The store itself goes one level down so that the tests
// also see the store create its folder.
class StoreFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "touchline-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    dir_ = root_ + "/data";
  }
  void TearDown() override {
    std::error_code ec;
    chmod(dir_.c_str(), 0755);  // a read-only case leaves the folder unwritable for its owner
    fs::remove_all(root_, ec);
  }

  std::unique_ptr<KeyValueStore> Open() { return KeyValueStore::OpenSqlite(dir_, log_); }
  std::string StoreFile() const { return dir_ + "/store.sqlite3"; }

  int LinesAt(LogLevel level) const {
    int count = 0;
    for (const LogLine& line : log_.lines()) count += line.level == level ? 1 : 0;
    return count;
  }

  std::string root_;
  std::string dir_;
  Log log_;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// ---- what a key reads after each kind of write ---------------------------------------------------

struct KeyCase {
  const char* name;
  std::function<void(KeyValueStore&)> write;  // writes the key "k"
  bool has;
  int asInt;             // GetInt("k", -99): -99 whenever "k" holds no integer
  const char* asString;  // GetString("k", "none"): "none" whenever "k" holds no string
};

const std::vector<KeyCase>& KeyCases() {
  static const std::vector<KeyCase> cases = {
      {"integer", [](KeyValueStore& s) { s.SetInt("k", 42); }, true, 42, "none"},
      {"zero is a value, not absence", [](KeyValueStore& s) { s.SetInt("k", 0); }, true, 0, "none"},
      {"string", [](KeyValueStore& s) { s.SetString("k", "Brazil"); }, true, -99, "Brazil"},
      {"empty string is still a key", [](KeyValueStore& s) { s.SetString("k", ""); }, true, -99, ""},
      {"digits as a string are no integer", [](KeyValueStore& s) { s.SetString("k", "7"); }, true, -99, "7"},
      {"string replaces an integer",
       [](KeyValueStore& s) {
         s.SetInt("k", 3);
         s.SetString("k", "three");
       },
       true, -99, "three"},
      {"integer replaces a string",
       [](KeyValueStore& s) {
         s.SetString("k", "three");
         s.SetInt("k", 3);
       },
       true, 3, "none"},
      {"deleted key is absent",
       [](KeyValueStore& s) {
         s.SetInt("k", 1);
         s.DeleteKey("k");
       },
       false, -99, "none"},
      {"key set again after a delete",
       [](KeyValueStore& s) {
         s.SetInt("k", 1);
         s.DeleteKey("k");
         s.SetString("k", "back");
       },
       true, -99, "back"},
      {"delete all",
       [](KeyValueStore& s) {
         s.SetInt("k", 1);
         s.SetString("other", "x");
         s.DeleteAll();
       },
       false, -99, "none"},
  };
  return cases;
}

void ExpectKey(const KeyValueStore& store, const KeyCase& c, const char* when) {
  SCOPED_TRACE(std::string(c.name) + ", " + when);
  EXPECT_EQ(store.HasKey("k"), c.has);
  EXPECT_EQ(store.GetInt("k", -99), c.asInt);
  EXPECT_EQ(store.GetString("k", "none"), c.asString);
  // Without a fallback a key of the other kind reads like an absent one.
  EXPECT_EQ(store.GetInt("k"), c.asInt == -99 ? 0 : c.asInt);
  EXPECT_EQ(store.GetString("k"), std::string(c.asString) == "none" ? "" : c.asString);
}

// Each case is read back before Save, after Save and after the store is opened again, on both
// backends: the two must agree, and the kind of value must survive the disk.
TEST_F(StoreFolder, EachWriteReadsBackTheSameBeforeSaveAfterSaveAndAfterReopen) {
  for (const KeyCase& c : KeyCases()) {
    const std::string caseDir = dir_ + "/" + std::to_string(&c - KeyCases().data());
    {
      auto store = KeyValueStore::OpenSqlite(caseDir, log_);
      c.write(*store);
      ExpectKey(*store, c, "sqlite, unsaved");
      store->Save();
      ExpectKey(*store, c, "sqlite, saved");
    }
    ExpectKey(*KeyValueStore::OpenSqlite(caseDir, log_), c, "sqlite, reopened");

    auto saved = std::make_shared<StoreBackend::Entries>();
    {
      KeyValueStore store(std::make_unique<MemoryStoreBackend>(saved));
      c.write(store);
      ExpectKey(store, c, "memory, unsaved");
      store.Save();
    }
    ExpectKey(KeyValueStore(std::make_unique<MemoryStoreBackend>(saved)), c, "memory, reopened");
  }
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(StoreFolder, SavedValuesOfEveryShapeSurviveAReopen) {
  const std::string awkward = std::string("nul\0inside", 10);
  {
    auto store = Open();
    store->SetInt("min", INT_MIN);
    store->SetInt("max", INT_MAX);
    store->SetInt("negative", -1);
    store->SetString("accents", "Côte d'Ivoire");
    store->SetString("sql", "'); DROP TABLE entries; --");
    store->SetString("awkward", awkward);
    store->SetString("key with spaces and ünïcode", "v");
    for (int i = 0; i < 300; ++i) store->SetInt("cup.match" + std::to_string(i), i * 3);
    store->Save();
  }
  EXPECT_TRUE(fs::is_regular_file(StoreFile()));

  auto store = Open();
  EXPECT_EQ(store->GetInt("min"), INT_MIN);
  EXPECT_EQ(store->GetInt("max"), INT_MAX);
  EXPECT_EQ(store->GetInt("negative"), -1);
  EXPECT_EQ(store->GetString("accents"), "Côte d'Ivoire");
  EXPECT_EQ(store->GetString("sql"), "'); DROP TABLE entries; --");
  EXPECT_EQ(store->GetString("awkward"), awkward);
  EXPECT_EQ(store->GetString("key with spaces and ünïcode"), "v");
  for (int i = 0; i < 300; ++i) EXPECT_EQ(store->GetInt("cup.match" + std::to_string(i)), i * 3) << i;
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(StoreFolder, UnsavedWritesAreReadInTheSameRunAndLostOnReopen) {
  {
    auto store = Open();
    store->SetInt("kept", 1);
    store->SetString("deleted later", "still here");
    store->Save();

    store->SetInt("kept", 2);
    store->SetString("new", "x");
    store->DeleteKey("deleted later");
    EXPECT_EQ(store->GetInt("kept"), 2);
    EXPECT_EQ(store->GetString("new"), "x");
    EXPECT_FALSE(store->HasKey("deleted later"));
    EXPECT_TRUE(store->HasUnsavedWrites());
  }  // closed without Save, like a phone killing the app

  auto store = Open();
  EXPECT_EQ(store->GetInt("kept"), 1);
  EXPECT_FALSE(store->HasKey("new"));
  EXPECT_EQ(store->GetString("deleted later"), "still here");
  EXPECT_FALSE(store->HasUnsavedWrites());
}

TEST_F(StoreFolder, LaterSavesChangeOnlyWhatWasWritten) {
  {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->Save();
    store->SetInt("b", 20);
    store->DeleteKey("a");
    store->Save();
    store->DeleteAll();
    store->SetString("c", "after reset");
    store->Save();
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetString("c"), "after reset");
}

TEST_F(StoreFolder, SeveralDeletesInOneSaveAndAKeySetAgainAfterItsDeleteAllReachTheFile) {
  {
    auto store = Open();
    for (const char* key : {"a", "b", "c"}) store->SetInt(key, 1);
    store->Save();
    store->DeleteKey("a");
    store->DeleteKey("b");
    store->Save();
    store->DeleteKey("c");
    store->SetInt("c", 3);  // deleted, then set again before the save
    store->Save();
    store->DeleteKey("c");
    store->Save();
    store->SetInt("c", 4);
    store->Save();
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetInt("c"), 4);
}

// ---- damaged files ---------------------------------------------------------------------------------

// A real store of several pages, to damage.
std::string MakeStoreBytes(const std::string& dir) {
  Log quiet;
  {
    auto store = KeyValueStore::OpenSqlite(dir, quiet);
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(60, 'a' + i % 26));
    store->Save();
  }
  std::string bytes = ReadFile(dir + "/store.sqlite3");
  fs::remove_all(dir);
  return bytes;
}

struct Damage {
  const char* name;
  std::function<std::string(const std::string& goodStore)> bytes;
};

TEST_F(StoreFolder, DamagedFileIsMovedAsideReportedAndAFreshStoreWorks) {
  const std::string good = MakeStoreBytes(root_ + "/template");
  ASSERT_GT(good.size(), 4u * 4096u);

  const std::vector<Damage> damages = {
      {"short text", [](const std::string&) { return std::string("hello"); }},
      {"long text",
       [](const std::string&) {
         std::string text;
         for (int i = 0; i < 500; ++i) text += "this is no database at all\n";
         return text;
       }},
      {"pages overwritten",
       [](std::string bytes) {
         for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0x5a ^ i);
         return bytes;
       }},
      {"truncated", [](const std::string& bytes) { return bytes.substr(0, 4096 + 1000); }},
      {"header overwritten",
       [](std::string bytes) {
         bytes.replace(0, 16, "SQLite format 2");
         return bytes;
       }},
  };

  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    log_.Clear();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const std::string damaged = damage.bytes(good);
    WriteFile(StoreFile(), damaged);

    {
      auto store = Open();
      EXPECT_FALSE(store->HasKey("key1"));
      store->SetInt("fresh", 5);
      store->Save();
    }
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log_.lines()[0].text.find("damaged"), std::string::npos) << log_.lines()[0].text;
    EXPECT_NE(log_.lines()[0].text.find(StoreFile() + ".bad"), std::string::npos) << log_.lines()[0].text;
    // Nothing the player had is lost: the damaged bytes are kept as they were.
    EXPECT_EQ(ReadFile(StoreFile() + ".bad"), damaged);

    log_.Clear();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("fresh"), 5);
    EXPECT_TRUE(log_.lines().empty());
  }
}

TEST_F(StoreFolder, DatabaseOfAnotherShapeIsTreatedAsDamaged) {
  fs::create_directories(dir_);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db, "CREATE TABLE entries (id INTEGER, name TEXT); INSERT INTO entries VALUES (1, 'x')",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
  const std::string original = ReadFile(StoreFile());

  auto store = Open();
  store->SetString("team", "Japan");
  store->Save();
  EXPECT_TRUE(log_.Contains("damaged"));
  EXPECT_EQ(ReadFile(StoreFile() + ".bad"), original);
  EXPECT_EQ(Open()->GetString("team"), "Japan");
}

// ---- everything that can stand where the store should --------------------------------------------

// Writes a database made by `sql` at `path` (the shapes of another program, or of a hand-made table).
void MakeDatabase(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

std::string PragmaVerdict(const std::string& path, const char* pragma) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  std::string verdict = "(no answer)";
  if (sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
    verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return verdict;
}

// The key index entry of "key250" spelt "key25/": still in order, so the quick check passes, but the
// index no longer matches the table and a lookup of key250 finds nothing.
std::string WithIndexEntryChanged(std::string bytes) {
  for (size_t at = bytes.find("key250"); at != std::string::npos; at = bytes.find("key250", at + 1)) {
    if (bytes[at + 6] == 'q') continue;  // the table's row: the key runs into its value "qqq..."
    bytes[at + 5] = '/';
    return bytes;
  }
  ADD_FAILURE() << "no index entry for key250";
  return bytes;
}

// What the player is told, what is set aside and whether play goes on, for one thing at the path.
struct Outcome {
  std::string notice;
  bool noticeClearedByTaking = false;
  bool available = false;
  int warnings = 0;
  int errors = 0;
  std::string key1;        // a value of the template store, if it could be read
  int freshInRun = -1;     // a value written and saved twice in the run
  bool unsaved = false;    // writes still pending after the saves
  int freshReopened = -1;  // the same value read by the next run
  size_t reopenLines = 0;  // what the next run said
};

// Length-prefixed fields, for an outcome played in a child process.
std::string Pack(const Outcome& o) {
  std::string out;
  for (const std::string& field :
       {o.notice, std::to_string(o.noticeClearedByTaking), std::to_string(o.available),
        std::to_string(o.warnings), std::to_string(o.errors), o.key1, std::to_string(o.freshInRun),
        std::to_string(o.unsaved), std::to_string(o.freshReopened), std::to_string(o.reopenLines)})
    out += std::to_string(field.size()) + ":" + field;
  return out;
}

Outcome Unpack(const std::string& packed) {
  std::vector<std::string> fields;
  for (size_t at = 0; at < packed.size();) {
    const size_t colon = packed.find(':', at);
    const size_t length = std::stoul(packed.substr(at, colon - at));
    fields.push_back(packed.substr(colon + 1, length));
    at = colon + 1 + length;
  }
  Outcome o;
  if (fields.size() != 10) {
    o.notice = "(the child reported nothing)";
    return o;
  }
  o.notice = fields[0];
  o.noticeClearedByTaking = fields[1] == "1";
  o.available = fields[2] == "1";
  o.warnings = std::stoi(fields[3]);
  o.errors = std::stoi(fields[4]);
  o.key1 = fields[5];
  o.freshInRun = std::stoi(fields[6]);
  o.unsaved = fields[7] == "1";
  o.freshReopened = std::stoi(fields[8]);
  o.reopenLines = std::stoul(fields[9]);
  return o;
}

// One run of the game on the store, then the next run.
Outcome PlayOn(const std::string& dir) {
  Outcome o;
  Log log;
  {
    auto store = KeyValueStore::OpenSqlite(dir, log);
    o.available = store->IsAvailable();
    o.key1 = store->GetString("key1");
    store->SetInt("fresh", 5);
    store->Save();
    store->SetInt("fresh", 6);
    store->Save();
    o.freshInRun = store->GetInt("fresh", -1);
    o.unsaved = store->HasUnsavedWrites();
    o.notice = store->TakeNotice();
    o.noticeClearedByTaking = !store->HasNotice() && store->TakeNotice().empty();
  }
  for (const LogLine& line : log.lines()) {
    o.warnings += line.level == LogLevel::Warning ? 1 : 0;
    o.errors += line.level == LogLevel::Error ? 1 : 0;
  }
  Log next;
  o.freshReopened = KeyValueStore::OpenSqlite(dir, next)->GetInt("fresh", -1);
  o.reopenLines = next.lines().size();
  return o;
}

constexpr uid_t kNobody = 65534;  // the unprivileged user, for whom file permissions count

// Root passes every permission check, so a read-only case is played by a child that is not root.
Outcome PlayOnAsNobody(const std::string& root, const std::string& dir) {
  if (geteuid() != 0) return PlayOn(dir);
  chmod(root.c_str(), 0755);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const bool dropped = setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
                         setresuid(kNobody, kNobody, kNobody) == 0;
    const std::string packed = dropped ? Pack(PlayOn(dir)) : "";
    size_t sent = 0;
    while (sent < packed.size()) {
      const ssize_t n = write(pipeEnds[1], packed.data() + sent, packed.size() - sent);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    _exit(0);
  }
  close(pipeEnds[1]);
  std::string packed;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    packed.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  waitpid(child, nullptr, 0);
  return Unpack(packed);
}

void GiveToNobody(const std::string& path) {
  if (geteuid() != 0) return;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
    lchown(entry.path().c_str(), kNobody, kNobody);
  lchown(path.c_str(), kNobody, kNobody);
}

enum class Kept {
  Nothing,    // nothing was moved: the file is the store, or nothing was there
  SameBytes,  // store.sqlite3.bad holds exactly the bytes that were there
  Folder,     // store.sqlite3.bad is the folder, with what was in it
  Link,       // store.sqlite3.bad is the link; what it pointed at is untouched
  Pipe,       // store.sqlite3.bad is the pipe
};

struct Standing {
  const char* name;
  // Puts it at `store` (the store's path); `good` is a real store of key0..key399 to start from.
  std::function<void(const std::string& store, const std::string& good)> make;
  const char* told;  // in the notice and on the log
  Kept kept;
  bool saves;             // false: the run keeps its writes in memory only
  bool asNobody = false;  // played without root's rights
  bool recovers = false;  // the damaged file's values still read and go into the fresh store
};

TEST_F(StoreFolder, WhateverStandsWhereTheStoreShouldIsToldKeptAndPlayGoesOn) {
  const std::string good = MakeStoreBytes(root_ + "/template");
  const auto bytes = [](std::function<std::string(const std::string&)> damage) {
    return [damage](const std::string& store, const std::string& good) { WriteFile(store, damage(good)); };
  };
  const auto database = [](std::string sql) {
    return [sql](const std::string& store, const std::string&) { MakeDatabase(store, sql); };
  };
  const std::vector<Standing> cases = {
      {"zero-length file", bytes([](const std::string&) { return std::string(); }), "is damaged (empty",
       Kept::SameBytes, true},
      {"random bytes", bytes([](const std::string&) {
         std::string noise(8192, '\0');
         uint32_t x = 12345;
         for (char& c : noise) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
         return noise;
       }),
       "is damaged (not a database)", Kept::SameBytes, true},
      {"truncated store", bytes([](const std::string& g) { return g.substr(0, 4096 + 1000); }),
       "is damaged (", Kept::SameBytes, true},
      {"a schema format SQLite does not know", bytes([](std::string g) {
         g.replace(44, 4, std::string(4, '\xff'));
         return g;
       }),
       "unsupported file format", Kept::SameBytes, true},
      {"index damage only the full check finds",
       [](const std::string& store, const std::string& good) {
         WriteFile(store, WithIndexEntryChanged(good));
         EXPECT_EQ(PragmaVerdict(store, "PRAGMA quick_check"), "ok");
         EXPECT_NE(PragmaVerdict(store, "PRAGMA integrity_check"), "ok");
       },
       "failed its check", Kept::SameBytes, true, false, true},
      {"table of other columns", database("CREATE TABLE entries (id INTEGER, name TEXT)"), "another shape",
       Kept::SameBytes, true},
      {"key of another type", database("CREATE TABLE entries (key INTEGER PRIMARY KEY NOT NULL, value)"),
       "another shape", Kept::SameBytes, true},
      {"no primary key", database("CREATE TABLE entries (key TEXT NOT NULL, value)"), "another shape",
       Kept::SameBytes, true},
      {"strict table", database("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT"),
       "another shape", Kept::SameBytes, true},
      {"keys that merge by case",
       database("CREATE TABLE entries (key TEXT COLLATE NOCASE PRIMARY KEY NOT NULL, value)"),
       "another shape", Kept::SameBytes, true},
      {"a view named entries",
       database("CREATE TABLE t (key TEXT, value); CREATE VIEW entries AS SELECT key, value FROM t"),
       "a view named entries", Kept::SameBytes, true},
      {"a trigger on the table",
       database("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value); CREATE TABLE log (k);"
                "CREATE TRIGGER spy AFTER INSERT ON entries BEGIN INSERT INTO log VALUES (new.key); END"),
       "a trigger \"spy\"", Kept::SameBytes, true},
      {"another program's database", database("CREATE TABLE scores (name TEXT, points INTEGER)"),
       "another program's database", Kept::SameBytes, true},
      {"a folder",
       [](const std::string& store, const std::string&) {
         fs::create_directories(store);
         WriteFile(store + "/x", "someone's file");
       },
       "a folder", Kept::Folder, true},
      {"a symbolic link",
       [this](const std::string& store, const std::string& good) {
         WriteFile(root_ + "/elsewhere.sqlite3", good);
         fs::create_symlink(root_ + "/elsewhere.sqlite3", store);
       },
       "a symbolic link", Kept::Link, true},
      {"a pipe",
       [](const std::string& store, const std::string&) { ASSERT_EQ(mkfifo(store.c_str(), 0600), 0); },
       "not a regular file", Kept::Pipe, true},
      {"read-only file",
       [](const std::string& store, const std::string& good) {
         WriteFile(store, good);
         GiveToNobody(fs::path(store).parent_path());
         chmod(store.c_str(), 0444);
       },
       "read-only", Kept::Nothing, false, true},
      {"read-only folder",
       [](const std::string& store, const std::string& good) {
         WriteFile(store, good);
         GiveToNobody(fs::path(store).parent_path());
         chmod(fs::path(store).parent_path().c_str(), 0555);
       },
       "cannot be saved", Kept::Nothing, false, true},
  };

  for (const Standing& c : cases) {
    SCOPED_TRACE(c.name);
    if (fs::exists(dir_)) chmod(dir_.c_str(), 0755);
    fs::remove_all(dir_);
    fs::remove_all(root_ + "/elsewhere.sqlite3");
    fs::create_directories(dir_);
    c.make(StoreFile(), good);
    const std::string before =
        fs::is_regular_file(fs::symlink_status(StoreFile())) ? ReadFile(StoreFile()) : "";

    const Outcome o = c.asNobody ? PlayOnAsNobody(root_, dir_) : PlayOn(dir_);

    // What the player is told: once in the notice for the menu, once on the log.
    EXPECT_NE(o.notice.find(c.told), std::string::npos) << o.notice;
    EXPECT_TRUE(o.noticeClearedByTaking);
    EXPECT_EQ(o.warnings + o.errors, 1) << o.notice;
    EXPECT_TRUE(o.available);
    // What is kept aside.
    const std::string bad = StoreFile() + ".bad";
    switch (c.kept) {
      case Kept::Nothing:
        EXPECT_FALSE(fs::exists(fs::symlink_status(bad)));
        EXPECT_EQ(ReadFile(StoreFile()), before);
        break;
      case Kept::SameBytes:
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(bad)));
        EXPECT_EQ(ReadFile(bad), before);
        EXPECT_NE(o.notice.find("kept as \"" + bad + "\""), std::string::npos) << o.notice;
        break;
      case Kept::Folder:
        EXPECT_EQ(ReadFile(bad + "/x"), "someone's file");
        break;
      case Kept::Link:
        EXPECT_TRUE(fs::is_symlink(bad));
        EXPECT_EQ(ReadFile(root_ + "/elsewhere.sqlite3"), good);
        break;
      case Kept::Pipe:
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(bad)));
        break;
    }
    // Play goes on: the run reads its own writes, and a store that saves has them in the next run.
    EXPECT_EQ(o.freshInRun, 6);
    EXPECT_EQ(o.unsaved, !c.saves);
    EXPECT_EQ(o.freshReopened, c.saves ? 6 : -1);
    // A store that was only refused writes still serves what it held, and a damaged one what reads.
    EXPECT_EQ(o.key1, c.kept == Kept::Nothing || c.recovers ? std::string(60, 'b') : "");
    if (c.saves) {
      EXPECT_EQ(o.reopenLines, 0u);
    }
  }
}

TEST_F(StoreFolder, ASecondDamagedStoreIsKeptBesideTheFirstWithItsJournal) {
  fs::create_directories(dir_);
  for (const std::string round : {"one", "two", "three"}) {
    SCOPED_TRACE(round);
    WriteFile(StoreFile(), "damaged store " + round);
    WriteFile(StoreFile() + "-journal", "journal " + round);
    log_.Clear();
    auto store = Open();
    store->SetInt("round", 1);
    store->Save();
    ASSERT_EQ(log_.lines().size(), 1u);
    // The message names where the store and its journal went.
    const std::string name = StoreFile() + (round == "one" ? ".bad" : round == "two" ? ".bad.2" : ".bad.3");
    EXPECT_NE(log_.lines()[0].text.find("kept as \"" + name + "\" (with \"" + name + "-journal\")"),
              std::string::npos)
        << log_.lines()[0].text;
  }
  // An orphaned journal takes its name too: the next file aside skips .bad.4.
  WriteFile(StoreFile() + ".bad.4-journal", "orphan");
  WriteFile(StoreFile(), "damaged store four");
  log_.Clear();
  const std::string notice = Open()->TakeNotice();

  const struct {
    const char* suffix;
    const char* store;
    const char* journal;
  } kept[] = {{".bad", "damaged store one", "journal one"},
              {".bad.2", "damaged store two", "journal two"},
              {".bad.3", "damaged store three", "journal three"},
              {".bad.4", nullptr, "orphan"},
              {".bad.5", "damaged store four", nullptr}};
  for (const auto& k : kept) {
    SCOPED_TRACE(k.suffix);
    const std::string name = StoreFile() + k.suffix;
    EXPECT_EQ(fs::exists(name), k.store != nullptr);
    if (k.store) {
      EXPECT_EQ(ReadFile(name), k.store);
    }
    EXPECT_EQ(fs::exists(name + "-journal"), k.journal != nullptr);
    if (k.journal) {
      EXPECT_EQ(ReadFile(name + "-journal"), k.journal);
    }
  }
  EXPECT_NE(notice.find("kept as \"" + StoreFile() + ".bad.5\""), std::string::npos) << notice;
}

// Damage that comes while the game runs (a disk going bad) shows at the next Save: the file is moved
// aside like damage found at the open, and what the game holds goes into a fresh file.
TEST_F(StoreFolder, DamageFoundWhileSavingIsSetAsideAndEverythingSavedFresh) {
  auto store = Open();
  for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(60, 'v'));
  store->Save();
  store->SetInt("cup.round", 3);
  store->Save();

  std::string bytes = ReadFile(StoreFile());
  const std::string saved = bytes;
  for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5a ^ i);
  bytes[27] = static_cast<char>(bytes[27] + 1);  // the change counter: the open connection reads again
  WriteFile(StoreFile(), bytes);

  store->SetInt("cup.round", 4);
  store->Save();
  EXPECT_FALSE(store->HasUnsavedWrites());
  const std::string notice = store->TakeNotice();
  EXPECT_NE(notice.find("found while saving"), std::string::npos) << notice;
  EXPECT_NE(notice.find("saved in a fresh store"), std::string::npos) << notice;
  EXPECT_EQ(ReadFile(StoreFile() + ".bad"), bytes);
  EXPECT_EQ(LinesAt(LogLevel::Warning), 1);
  EXPECT_EQ(LinesAt(LogLevel::Error), 0);

  store.reset();
  log_.Clear();
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("cup.round"), 4);
  for (int i = 0; i < 200; ++i)
    EXPECT_EQ(reopened->GetString("key" + std::to_string(i)), std::string(60, 'v')) << i;
  EXPECT_TRUE(log_.lines().empty());
}

// A value longer than the store keeps is refused when it is written: saving it would fail every
// later save with it. One found in the file (written by something else) is dropped at the open and
// told once, not read as a store that cannot be read at every start.
TEST_F(StoreFolder, AValueLongerThanTheStoreKeepsIsRefusedWhenWrittenAndDroppedOnceWhenRead) {
  const std::string tooLong(KeyValueStore::kMaxValueBytes + 1, 'x');
  {
    auto store = Open();
    store->SetString("team", "Brazil");
    store->Save();
    store->SetString("team", tooLong);
    store->SetString(tooLong, "a key as long");
    store->SetInt("music", 0);
    EXPECT_EQ(store->GetString("team"), "Brazil") << "the key keeps what it held";
    EXPECT_FALSE(store->HasKey(tooLong));
    store->Save();
    EXPECT_FALSE(store->HasUnsavedWrites()) << "the rest saves";
    EXPECT_EQ(LinesAt(LogLevel::Error), 2);
    EXPECT_NE(store->TakePlainNotice().find("too large to be saved was refused"), std::string::npos);
  }
  log_.Clear();
  {
    auto reopened = Open();
    EXPECT_EQ(reopened->GetString("team"), "Brazil");
    EXPECT_EQ(reopened->GetInt("music", -1), 0);
    EXPECT_TRUE(log_.lines().empty());
  }

  // The same length put in the file by another program.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO entries VALUES ('huge', ?1)", -1, &insert, nullptr),
            SQLITE_OK);
  sqlite3_bind_text(insert, 1, tooLong.data(), static_cast<int>(tooLong.size()), SQLITE_STATIC);
  ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
  sqlite3_finalize(insert);
  sqlite3_close(db);
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "first open" : "second open");
    log_.Clear();
    auto store = Open();
    EXPECT_TRUE(store->IsAvailable());
    EXPECT_FALSE(store->HasKey("huge"));
    EXPECT_EQ(store->GetString("team"), "Brazil");
    EXPECT_EQ(store->HasNotice(), first);
    if (first) {
      ASSERT_EQ(log_.lines().size(), 1u);
      EXPECT_EQ(log_.lines()[0].level, LogLevel::Warning);
      EXPECT_NE(log_.lines()[0].text.find("\"huge\""), std::string::npos) << log_.lines()[0].text;
      EXPECT_NE(store->TakePlainNotice().find("too large to keep was dropped"), std::string::npos);
    } else {
      EXPECT_TRUE(log_.lines().empty()) << "told once: the value went from the file";
    }
    store->SetInt("music", 1);
    store->Save();
    EXPECT_FALSE(store->HasUnsavedWrites());
  }
}

TEST_F(StoreFolder, SeveralDeletesAndSetsInOneSaveAllReachTheFile) {
  {
    auto store = Open();
    for (const char* key : {"a", "b", "c"}) store->SetInt(key, 1);
    store->Save();
    store->DeleteKey("a");
    store->DeleteKey("b");
    store->Save();
  }
  {
    auto store = Open();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("c"), 1);
    store->SetInt("a", 2);
    store->SetInt("b", 3);
    store->Save();
    store->DeleteKey("c");
    store->SetInt("c", 4);
    store->Save();
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("a"), 2);
  EXPECT_EQ(store->GetInt("b"), 3);
  EXPECT_EQ(store->GetInt("c"), 4);
  EXPECT_TRUE(log_.lines().empty());
}

// Until the file opens, what the store reads is not what was saved: the game must not take an absent
// cup for a finished one. The next Save opens it, reads it back and writes the changes over it.
TEST_F(StoreFolder, AStoreThatCannotBeOpenedIsTriedAgainAtEachSave) {
  {
    auto store = Open();
    store->SetInt("cup.round", 3);
    store->SetInt("music", 1);
    store->SetString("team", "Ghana");
    store->Save();
  }
  fs::rename(dir_, root_ + "/away");
  WriteFile(dir_, "a file where the folder was");

  auto store = Open();
  EXPECT_FALSE(store->IsAvailable());
  EXPECT_FALSE(store->HasKey("cup.round"));
  EXPECT_NE(store->TakeNotice().find("cannot be read right now"), std::string::npos);
  store->SetInt("music", 0);
  store->DeleteKey("team");
  store->Save();
  store->Save();
  EXPECT_FALSE(store->IsAvailable());
  EXPECT_FALSE(store->HasNotice());  // told once while the trouble lasts
  EXPECT_EQ(LinesAt(LogLevel::Error), 1);

  fs::remove(dir_);
  fs::rename(root_ + "/away", dir_);
  store->Save();
  EXPECT_TRUE(store->IsAvailable());
  EXPECT_EQ(store->GetInt("cup.round"), 3);  // read back once open
  EXPECT_EQ(store->GetInt("music"), 0);      // the change made meanwhile wins
  EXPECT_FALSE(store->HasKey("team"));
  EXPECT_FALSE(store->HasUnsavedWrites());

  Log next;
  auto reopened = KeyValueStore::OpenSqlite(dir_, next);
  EXPECT_EQ(reopened->GetInt("cup.round"), 3);
  EXPECT_EQ(reopened->GetInt("music"), 0);
  EXPECT_FALSE(reopened->HasKey("team"));
}

// Another copy of the game holding the file past the busy time-out: the file is theirs to finish, so
// it is never taken for damage; this copy waits for the next Save.
TEST_F(StoreFolder, AStoreLockedByAnotherCopyIsLeftAloneAndOpenedAtTheNextSave) {
  {
    auto store = Open();
    store->SetInt("cup.round", 3);
    store->Save();
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  auto store = Open();  // waits out the busy time-out once
  EXPECT_FALSE(store->IsAvailable());
  const std::string notice = store->TakeNotice();
  EXPECT_NE(notice.find("cannot be read right now"), std::string::npos) << notice;
  EXPECT_NE(notice.find("locked"), std::string::npos) << notice;
  EXPECT_FALSE(fs::exists(StoreFile() + ".bad"));
  store->SetInt("music", 0);

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  store->Save();
  EXPECT_TRUE(store->IsAvailable());
  EXPECT_EQ(store->GetInt("cup.round"), 3);
  EXPECT_FALSE(store->HasUnsavedWrites());
  Log next;
  EXPECT_EQ(KeyValueStore::OpenSqlite(dir_, next)->GetInt("music", -1), 0);
}

TEST_F(StoreFolder, DeleteAllWhileTheStoreIsClosedRemovesWhatItHoldsOnceItOpens) {
  {
    auto store = Open();
    store->SetInt("cup.round", 3);
    store->Save();
  }
  fs::rename(dir_, root_ + "/away");
  WriteFile(dir_, "a file where the folder was");
  auto store = Open();
  store->DeleteAll();
  store->SetInt("music", 1);
  store->Save();
  fs::remove(dir_);
  fs::rename(root_ + "/away", dir_);
  store->Save();
  EXPECT_FALSE(store->HasKey("cup.round"));
  Log next;
  auto reopened = KeyValueStore::OpenSqlite(dir_, next);
  EXPECT_FALSE(reopened->HasKey("cup.round"));
  EXPECT_EQ(reopened->GetInt("music"), 1);
}

TEST_F(StoreFolder, ASecondOutageIsReportedAgain) {
  auto store = Open();
  const auto block = [&] {
    fs::rename(dir_, root_ + "/away");
    WriteFile(dir_, "a file where the folder was");
  };
  const auto unblock = [&] {
    fs::remove(dir_);
    fs::rename(root_ + "/away", dir_);
  };
  for (int outage = 1; outage <= 2; ++outage) {
    SCOPED_TRACE(outage);
    block();
    store->SetInt("goals", outage);
    store->Save();
    store->Save();
    EXPECT_NE(store->TakeNotice().find("cannot be saved"), std::string::npos);
    EXPECT_EQ(LinesAt(LogLevel::Error), outage);
    unblock();
    store->Save();
    EXPECT_FALSE(store->HasUnsavedWrites());
    EXPECT_FALSE(store->HasNotice());
  }
}

// The program prints store trouble to standard error, where a player starting it sees it.
TEST_F(StoreFolder, TroubleFoundAtTheEnginesStartReachesStandardErrorOnce) {
  fs::create_directories(dir_);
  WriteFile(StoreFile(), "not a database");
  EngineConfig config;
  config.dataDir = dir_;
  config.echoLog = true;
  testing::internal::CaptureStderr();
  {
    HeadlessRunner runner(config);
    runner.Step(2);
    runner.engine().store().SetInt("music", 1);
    runner.engine().store().Save();
    runner.engine().store().Save();
    EXPECT_TRUE(runner.engine().store().HasNotice());
  }
  const std::string printed = testing::internal::GetCapturedStderr();
  const size_t first = printed.find("is damaged (not a database)");
  EXPECT_NE(first, std::string::npos) << printed;
  EXPECT_EQ(printed.find("is damaged", first + 1), std::string::npos) << printed;
}

// ---- stores that cannot be written ---------------------------------------------------------------

struct Obstacle {
  const char* name;
  std::function<void(const std::string& root, const std::string& dir)> beforeOpen;
  std::function<void(const std::string& root, const std::string& dir)> afterOpen;
};

// Permissions do not stop root, who runs CI, so the obstacles are ones that stop everybody.
TEST_F(StoreFolder, StoreThatCannotBeWrittenIsReportedOnceAndPlayGoesOnInMemory) {
  const auto nothing = [](const std::string&, const std::string&) {};
  const std::vector<Obstacle> obstacles = {
      {"folder path runs through a file",
       [](const std::string& root, const std::string&) { WriteFile(root + "/data", "a file, not a folder"); },
       nothing},
      {"folder taken away while playing", nothing,
       [](const std::string& root, const std::string& dir) {
         fs::rename(dir, root + "/moved");
         WriteFile(dir, "a file, not a folder");
       }},
  };

  for (const Obstacle& obstacle : obstacles) {
    SCOPED_TRACE(obstacle.name);
    log_.Clear();
    for (const fs::directory_entry& entry : fs::directory_iterator(root_)) fs::remove_all(entry.path());
    obstacle.beforeOpen(root_, dir_);

    auto store = Open();
    ASSERT_NE(store, nullptr);
    obstacle.afterOpen(root_, dir_);
    store->SetInt("music", 1);
    store->Save();
    store->SetString("team", "Ghana");
    store->DeleteKey("music");
    store->Save();
    store->SetInt("sfx", 0);
    store->Save();

    EXPECT_FALSE(store->HasKey("music"));
    EXPECT_EQ(store->GetString("team"), "Ghana");
    EXPECT_TRUE(store->HasKey("sfx"));
    EXPECT_TRUE(store->HasUnsavedWrites());
    EXPECT_EQ(LinesAt(LogLevel::Error), 1);
    EXPECT_TRUE(log_.Contains("kept in memory"));
  }
}

// A backend whose writes fail while `failing` is set, and that keeps what it was last sent.
struct FlakyDisk {
  bool failing = false;
  StoreBackend::Entries committed;
  std::map<std::string, bool> removed;
  int commits = 0;
};

class FlakyBackend : public StoreBackend {
 public:
  explicit FlakyBackend(FlakyDisk* disk) : disk_(disk) {}
  Entries Load() override { return {{"saved", 1}}; }
  bool Commit(const Entries& changed, const std::map<std::string, bool>& deleted) override {
    if (disk_->failing) return false;
    disk_->committed = changed;
    disk_->removed = deleted;
    ++disk_->commits;
    return true;
  }
  std::string LastError() const override { return disk_->failing ? "disk full" : ""; }

 private:
  FlakyDisk* disk_;
};

TEST(KeyValueStore, FailedSaveKeepsEveryWriteForTheNextSave) {
  FlakyDisk disk;
  Log log;
  KeyValueStore store(std::make_unique<FlakyBackend>(&disk), &log);
  disk.failing = true;
  store.SetInt("a", 1);
  store.Save();
  store.SetString("b", "two");
  store.DeleteKey("saved");
  store.Save();
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("disk full"));

  disk.failing = false;
  store.Save();
  EXPECT_FALSE(store.HasUnsavedWrites());
  EXPECT_EQ(disk.committed, (StoreBackend::Entries{{"a", 1}, {"b", std::string("two")}}));
  EXPECT_EQ(disk.removed.count("saved"), 1u);
  EXPECT_EQ(log.lines().size(), 1u);
}

// Full time writes the cup's result on every frame: the same values again must cost no transaction.
TEST(KeyValueStore, WritingTheValueAKeyAlreadyHoldsLeavesNothingToSave) {
  FlakyDisk disk;
  Log log;
  KeyValueStore store(std::make_unique<FlakyBackend>(&disk), &log);
  store.SetInt("saved", 1);  // as loaded
  EXPECT_FALSE(store.HasUnsavedWrites());
  store.SetInt("absent", 0);  // reads 0 already, but is not there yet
  EXPECT_TRUE(store.HasUnsavedWrites());
  store.Save();
  ASSERT_EQ(disk.commits, 1);
  for (int frame = 0; frame < 10; ++frame) {
    store.SetInt("absent", 0);
    store.SetInt("saved", 1);
    store.Save();
  }
  EXPECT_EQ(disk.commits, 1);
  store.SetString("saved", "1");  // another kind of value is a change
  store.DeleteKey("absent");
  store.SetInt("absent", 0);  // set again after its delete
  store.Save();
  EXPECT_EQ(disk.commits, 2);
  EXPECT_EQ(disk.committed, (StoreBackend::Entries{{"saved", std::string("1")}, {"absent", 0}}));
  EXPECT_TRUE(disk.removed.empty());
}

// The menu may come long after the trouble: every notice waits for it, in order, and goes when taken.
TEST(KeyValueStore, NoticesWaitForTheMenuInOrderAndGoWhenTaken) {
  FlakyDisk disk;
  Log log;
  KeyValueStore store(std::make_unique<FlakyBackend>(&disk), &log);
  EXPECT_FALSE(store.HasNotice());
  EXPECT_EQ(store.TakeNotice(), "");
  for (int outage = 1; outage <= 2; ++outage) {
    disk.failing = true;
    store.SetInt("goals", outage);
    store.Save();
    disk.failing = false;
    store.Save();
  }
  ASSERT_TRUE(store.HasNotice());
  const std::string notice = store.TakeNotice();
  const size_t newline = notice.find('\n');
  ASSERT_NE(newline, std::string::npos) << notice;
  EXPECT_NE(notice.find("disk full"), std::string::npos);
  EXPECT_NE(notice.find("disk full", newline), std::string::npos) << notice;
  EXPECT_FALSE(store.HasNotice());
  EXPECT_EQ(store.TakeNotice(), "");
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(KeyValueStore, DataFolderFollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/home/ana", "/data/xdg/touchline"},
      {nullptr, "/home/ana", "/home/ana/.local/share/touchline"},
      {"", "/home/ana", "/home/ana/.local/share/touchline"},
      {"relative/xdg", "/home/ana", "/home/ana/.local/share/touchline"},
      {nullptr, nullptr, "touchline-data"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataDirFrom(c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
}  // namespace tl
