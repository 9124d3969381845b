// What the store keeps of a player's values when something went wrong before it opened: a kill in a
// new store's first save, a kill while a damaged file was being moved aside, a journal of another
// database left beside the store, and a damaged file whose rows still read in part.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/key_value_store.h"
#include "platform/log.h"
#include "support/kill_vfs.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

std::string ReadRecoveredFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteRecoveredFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class StoreRecovery : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "touchline-recovery-XXXXXX").string();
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
  // The names in the store's folder other than the store itself.
  std::vector<std::string> Beside() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename() != "store.sqlite3") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string root_;
  std::string dir_;
  Log log_;
};

// Every key the game keeps, with the values of a cup won by team 5.
std::map<std::string, StoreBackend::Value> GameKeys() {
  std::map<std::string, StoreBackend::Value> keys = {
      {"jtsounds", 1},
      {"isMusicOn", 1},
      {"isSFXOn", 0},
      {"HasPendingCup", 0},
      {"playerTeamIndex", 5},
      {"matchNumber", 8},
      {"lost", 0},
      {"message", "Congratulation!\nYou won the International Cup."}};
  const int opponents[] = {4, 6, 7, 2, 9, 20, 31};
  for (int n = 1; n <= 7; ++n) {
    keys["match" + std::to_string(n) + "TeamIndex"] = opponents[n - 1];
    keys["match" + std::to_string(n) + "score1"] = n + 1;
    keys["match" + std::to_string(n) + "score2"] = n - 1;
  }
  return keys;
}

void Write(KeyValueStore& store, const std::map<std::string, StoreBackend::Value>& keys) {
  for (const auto& [key, value] : keys) {
    if (const int* number = std::get_if<int>(&value))
      store.SetInt(key, *number);
    else
      store.SetString(key, std::get<std::string>(value));
  }
}

bool Holds(const KeyValueStore& store, const std::string& key, const StoreBackend::Value& value) {
  if (const int* number = std::get_if<int>(&value)) return store.GetInt(key, *number + 1) == *number;
  return store.GetString(key, "(none)") == std::get<std::string>(value);
}

// ---- kills -----------------------------------------------------------------------------------------

// Runs `play` in a child whose store writes end the process before change n; the exit status.
int PlayKilledAt(int n, const std::function<void()>& play) {
  const pid_t child = fork();
  if (child == 0) {
    killvfs::Install(n);
    play();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A kill at any change of a new store's first save: the next start finds a store that held nothing
// or one with the whole save, and has nothing to tell and nothing to set aside.
TEST_F(StoreRecovery, AKillAnywhereInANewStoresFirstSaveLeavesNoBadFileAndNothingToTell) {
  const auto keys = GameKeys();
  int kills = 0;
  for (int n = 1; n < 200; ++n) {
    SCOPED_TRACE("killed before change " + std::to_string(n));
    fs::remove_all(dir_);
    const int status = PlayKilledAt(n, [&] {
      Log quiet;
      auto store = KeyValueStore::OpenSqlite(dir_, quiet);
      Write(*store, keys);
      store->Save();
    });
    ASSERT_TRUE(status == 0 || status == killvfs::kKilledExit) << status;
    log_.Clear();
    auto store = Open();
    EXPECT_TRUE(log_.lines().empty()) << log_.lines()[0].text;
    EXPECT_FALSE(store->HasNotice());
    for (const std::string& name : Beside()) {
      // A journal that a finished or undone save left (its header cleared) waits for the next save.
      EXPECT_EQ(name, "store.sqlite3-journal");
      const std::string journal = ReadRecoveredFile(dir_ + "/" + name);
      EXPECT_TRUE(journal.empty() || journal[0] == '\0') << journal.size() << " bytes";
    }
    // All of the save or none of it.
    const bool saved = store->HasKey("jtsounds");
    for (const auto& [key, value] : keys) EXPECT_EQ(saved && Holds(*store, key, value), saved) << key;
    if (status == 0) {
      EXPECT_TRUE(saved);
      break;
    }
    ++kills;
  }
  EXPECT_GT(kills, 3);
  RecordProperty("kill points", kills);

  // What an earlier version of the game left when it was killed in its first save: an empty file
  // and a journal whose header says the file was empty before.
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  WriteRecoveredFile(StoreFile(), "");
  std::string journal(512, '\0');
  const unsigned char header[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7, 0, 0, 0, 0, 0x12, 0x34,
                                  0x56, 0x78, 0,    0,    0,    0,    0,    0,    2, 0, 0, 0, 0x10, 0};
  std::copy(std::begin(header), std::end(header), journal.begin());
  WriteRecoveredFile(StoreFile() + "-journal", journal);
  log_.Clear();
  auto store = Open();
  EXPECT_TRUE(log_.lines().empty()) << log_.lines()[0].text;
  EXPECT_FALSE(store->HasNotice());
  EXPECT_TRUE(Beside().empty()) << Beside()[0];
  store->SetInt("jtsounds", 1);
  store->Save();
  EXPECT_EQ(Open()->GetInt("jtsounds"), 1);
}

// A run killed between moving a damaged file aside and moving its journal after it left the
// journal beside no store: it goes to the file it belongs to, or, when that one has a journal of
// its own, is kept aside under a name of its own. It is never played into the fresh store.
TEST_F(StoreRecovery, AJournalLeftByAKillDuringTheMoveAsideIsKeptWithItsFile) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> before;  // files in the folder: name, bytes
    const char* journalKeptAs;
  };
  const std::vector<Case> cases = {
      {"the last file set aside has no journal",
       {{"store.sqlite3.bad", "old damage"}, {"store.sqlite3.bad.2", "new damage"}},
       "store.sqlite3.bad.2-journal"},
      {"the last file set aside has one",
       {{"store.sqlite3.bad", "damage"}, {"store.sqlite3.bad-journal", "its own journal"}},
       "store.sqlite3.bad.2-journal"},
      {"nothing was set aside", {}, "store.sqlite3.bad-journal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& [name, bytes] : c.before) WriteRecoveredFile(dir_ + "/" + name, bytes);
    WriteRecoveredFile(StoreFile() + "-journal", "the damaged file's journal");
    log_.Clear();
    auto store = Open();
    EXPECT_TRUE(store->IsAvailable());
    EXPECT_FALSE(fs::exists(StoreFile() + "-journal"));
    EXPECT_EQ(ReadRecoveredFile(dir_ + "/" + c.journalKeptAs), "the damaged file's journal");
    for (const auto& [name, bytes] : c.before) EXPECT_EQ(ReadRecoveredFile(dir_ + "/" + name), bytes) << name;
    EXPECT_TRUE(log_.Contains(c.journalKeptAs));
    store->SetInt("jtsounds", 1);
    store->Save();
    EXPECT_EQ(Open()->GetInt("jtsounds"), 1);
  }
}

// A run killed after it set a damaged file aside but before it moved the fresh store (with what it
// recovered) to the path left that store under its own name: the next start takes it up. One cut
// short while being written (its journal beside it) held nothing and is removed.
TEST_F(StoreRecovery, AFreshStoreLeftUnderItsOwnNameByAKilledRunIsTakenUp) {
  const auto keys = GameKeys();
  {
    auto store = Open();
    Write(*store, keys);
    store->Save();
  }
  const std::string whole = ReadRecoveredFile(StoreFile());
  const std::string leftover = StoreFile() + ".new.999999999";  // a process that is gone
  for (const bool cutShort : {false, true}) {
    SCOPED_TRACE(cutShort ? "cut short" : "whole");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteRecoveredFile(StoreFile() + ".bad", "the damaged file");
    WriteRecoveredFile(leftover, whole);
    if (cutShort) WriteRecoveredFile(leftover + "-journal", "its journal");
    log_.Clear();
    auto store = Open();
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_FALSE(fs::exists(leftover + "-journal"));
    EXPECT_EQ(ReadRecoveredFile(StoreFile() + ".bad"), "the damaged file");
    for (const auto& [key, value] : keys) EXPECT_EQ(Holds(*store, key, value), !cutShort) << key;
  }
}

// Makes a hot journal of another database, killed in a transaction that had already written some
// of its pages to the file: a database with a table of its own, or a new one in its first
// transaction (whose journal, played back, empties the file).
std::string ForeignJournal(const std::string& dir, bool firstTransaction) {
  const std::string path = dir + "/other.db";
  fs::remove(path);
  fs::remove(path + "-journal");
  const pid_t child = fork();
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const std::string before = firstTransaction ? ""
                                                : "CREATE TABLE scores (name TEXT, points INTEGER);"
                                                  "INSERT INTO scores VALUES ('first', 1);";
    sqlite3_exec(db,
                 ("PRAGMA cache_size = 2;" + before +
                  "BEGIN; CREATE TABLE more (x, y);"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                  " INSERT INTO more SELECT printf('row %d', i), i FROM n;")
                     .c_str(),
                 nullptr, nullptr, nullptr);
    sqlite3_db_cacheflush(db);
    _exit(0);  // with the transaction open: its journal stays hot
  }
  waitpid(child, nullptr, 0);
  return ReadRecoveredFile(path + "-journal");
}

// A journal another database left beside the store (copied in by hand, a backup tool, a name
// reused) would be played into the store and spoil it. It is set aside before the store opens.
TEST_F(StoreRecovery, AJournalOfAnotherDatabaseBesideTheStoreIsSetAsideAndTheStoreReadsWhole) {
  const auto keys = GameKeys();
  for (const bool firstTransaction : {false, true}) {
    SCOPED_TRACE(firstTransaction ? "a new database's first transaction" : "a database with a table");
    fs::remove_all(dir_);
    {
      auto store = Open();
      Write(*store, keys);
      store->Save();
    }
    const std::string journal = ForeignJournal(root_, firstTransaction);
    ASSERT_GE(journal.size(), 512u);
    WriteRecoveredFile(StoreFile() + "-journal", journal);
    log_.Clear();

    auto store = Open();
    EXPECT_TRUE(store->IsAvailable());
    for (const auto& [key, value] : keys) EXPECT_TRUE(Holds(*store, key, value)) << key;
    EXPECT_FALSE(fs::exists(StoreFile() + ".bad")) << "the store itself is sound";
    EXPECT_EQ(ReadRecoveredFile(StoreFile() + ".bad-journal"), journal);
    EXPECT_TRUE(log_.Contains("another database's"));
  }

  // The store's own journal, left by a kill in one of its saves, is played back as SQLite does.
  for (int n = 1; n < 60; ++n) {
    SCOPED_TRACE("killed before change " + std::to_string(n));
    const int status = PlayKilledAt(n, [&] {
      Log quiet;
      auto killed = KeyValueStore::OpenSqlite(dir_, quiet);
      killed->SetInt("matchNumber", 3);
      killed->SetInt("match2score1", 0);
      killed->Save();
      killed->SetInt("matchNumber", 8);
      killed->SetInt("match2score1", 3);
      killed->Save();
    });
    log_.Clear();
    auto reopened = Open();
    EXPECT_TRUE(log_.lines().empty()) << log_.lines()[0].text;
    const int next = reopened->GetInt("matchNumber");
    EXPECT_EQ(reopened->GetInt("match2score1"), next == 3 ? 0 : 3) << "the keys of one save go together";
    if (status == 0) break;
  }
}

// ---- salvage ---------------------------------------------------------------------------------------

// A store of several pages: key0..key399, each 60 letters.
std::map<std::string, StoreBackend::Value> ManyKeys() {
  std::map<std::string, StoreBackend::Value> keys;
  for (int i = 0; i < 400; ++i)
    keys["key" + std::to_string(i)] = std::string(60, static_cast<char>('a' + i % 26));
  return keys;
}

struct Salvage {
  const char* name;
  std::function<std::string(std::string)> damage;
  size_t atLeast;  // values that must come back
  bool all;        // and the notice says every one did
};

// Before a damaged store is set aside, what still reads of it goes into the fresh store: every
// value that comes back is the one saved, and the player is told how many came back.
TEST_F(StoreRecovery, ADamagedStoreGivesEveryValueThatStillReadsToTheFreshOne) {
  const auto many = ManyKeys();
  {
    auto store = Open();
    Write(*store, many);
    store->Save();
  }
  const std::string good = ReadRecoveredFile(StoreFile());
  const size_t pages = good.size() / 4096;
  ASSERT_GT(pages, 8u);
  const std::vector<Salvage> cases = {
      {"a page in the middle overwritten",
       [&](std::string b) {
         for (size_t i = (pages / 2) * 4096; i < (pages / 2 + 1) * 4096; ++i)
           b[i] = static_cast<char>(0x5a ^ i);
         return b;
       },
       340, false},
      {"the last pages cut off", [&](std::string b) { return b.substr(0, (pages - 2) * 4096 - 1); }, 320,
       false},
      {"the key index out of step with the table",
       [](std::string b) {
         const size_t at = b.rfind("key250");  // the index entry comes after the table's rows
         b[at + 5] = '/';
         return b;
       },
       400, true},
  };
  for (const Salvage& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const std::string damaged = c.damage(good);
    WriteRecoveredFile(StoreFile(), damaged);
    log_.Clear();

    size_t recovered = 0;
    {
      auto store = Open();
      for (const auto& [key, value] : many) {
        if (!store->HasKey(key)) continue;
        EXPECT_TRUE(Holds(*store, key, value)) << key << " came back with another value";
        ++recovered;
      }
      EXPECT_GE(recovered, c.atLeast);
      const std::string notice = store->TakeNotice();
      const std::string told =
          (c.all ? "all " : "") + std::to_string(recovered) + " saved values in it were recovered";
      EXPECT_NE(notice.find(told), std::string::npos) << notice;
      EXPECT_EQ(notice.find("the rest could not be read") != std::string::npos, !c.all) << notice;
    }
    EXPECT_EQ(ReadRecoveredFile(StoreFile() + ".bad"), damaged) << "the damaged file is kept as it was";
    // The values are in the fresh file, not only in this run's memory.
    log_.Clear();
    auto reopened = Open();
    EXPECT_TRUE(log_.lines().empty());
    size_t again = 0;
    for (const auto& [key, value] : many) again += Holds(*reopened, key, value) ? 1 : 0;
    EXPECT_EQ(again, recovered);
  }

  // The game's own store of all its keys cut short by its last byte still gives every one of them.
  fs::remove_all(dir_);
  const auto game = GameKeys();
  {
    auto store = Open();
    Write(*store, game);
    store->Save();
  }
  const std::string small = ReadRecoveredFile(StoreFile());
  WriteRecoveredFile(StoreFile(), small.substr(0, small.size() - 1));
  {
    auto store = Open();
    const std::string notice = store->TakeNotice();
    EXPECT_NE(notice.find("all " + std::to_string(game.size()) + " saved values in it were recovered"),
              std::string::npos)
        << notice;
    for (const auto& [key, value] : game) EXPECT_TRUE(Holds(*store, key, value)) << key;
  }

  // The player reads it in plain words.
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  WriteRecoveredFile(StoreFile(), cases[2].damage(good));
  EXPECT_EQ(Open()->TakePlainNotice(),
            "Your saved game was damaged and was put aside. What could still be read from it was kept.");
}

}  // namespace
}  // namespace tl
