#include "platform/key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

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
      {"store file is a folder",
       [](const std::string&, const std::string& dir) { fs::create_directories(dir + "/store.sqlite3/x"); },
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
};

class FlakyBackend : public StoreBackend {
 public:
  explicit FlakyBackend(FlakyDisk* disk) : disk_(disk) {}
  Entries Load() override { return {{"saved", 1}}; }
  bool Commit(const Entries& changed, const std::map<std::string, bool>& deleted) override {
    if (disk_->failing) return false;
    disk_->committed = changed;
    disk_->removed = deleted;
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
