// The store's reading of what it holds. The first byte picks how the rest is fed to it:
//  - even: the bytes are the store's file. It must open (a damaged file moved aside, never a
//    crash), read, take a write and read that write back when opened again.
//  - odd: the bytes are the saved entries (keys the game uses or any others, each an integer or a
//    text), behind a backend that may be closed or refuse writes. The game then starts on that
//    store in one of its scenes and plays a second of it: whatever the store holds, it must not
//    crash, and the store must keep what it was told.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/game_scenes.h"
#include "match/game_manager.h"
#include "platform/engine.h"
#include "platform/headless_runner.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "store: %s\n", what);
  std::abort();
}

// Reads the fuzzer's bytes in order; zeros once they run out.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int32_t Int() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
    return static_cast<int32_t>(v);
  }
  std::string Text(size_t most) {
    std::string text;
    const size_t n = Byte() % (most + 1);
    for (size_t i = 0; i < n && !done(); ++i) text.push_back(static_cast<char>(Byte()));
    return text;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Every key the game keeps: the cup's, the sound switches, the half-time flag.
std::vector<std::string> GameKeys() {
  std::vector<std::string> keys = {"HasPendingCup", "playerTeamIndex", "matchNumber", "message", "damagedCup",
                                   "lost",          "isSFXOn",         "isMusicOn",   "jtsounds"};
  for (int n = 1; n <= 8; ++n)
    for (const char* suffix : {"TeamIndex", "score1", "score2"})
      keys.push_back("match" + std::to_string(n) + suffix);
  return keys;
}

// A backend holding the fuzzed entries; the fuzzer says whether it opens and whether commits work.
class FuzzedBackend : public tl::StoreBackend {
 public:
  FuzzedBackend(Entries entries, bool open, bool refuses)
      : entries_(std::move(entries)), open_(open), refuses_(refuses) {}
  Entries Load() override { return open_ ? entries_ : Entries(); }
  bool Commit(const Entries& changed, const std::map<std::string, bool>& deleted) override {
    if (!open_ || refuses_) return false;
    for (const auto& [key, unused] : deleted) entries_.erase(key);
    for (const auto& [key, value] : changed) entries_[key] = value;
    return true;
  }
  std::string LastError() const override { return open_ && !refuses_ ? "" : "the fuzzer says no"; }
  bool IsOpen() const override { return open_; }
  bool Reopen() override {
    open_ = true;
    return true;
  }

 private:
  Entries entries_;
  bool open_;
  bool refuses_;
};

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    const char* shm = "/dev/shm";
    std::filesystem::path base = std::filesystem::exists(shm) ? shm : std::filesystem::temp_directory_path();
    return base / ("touchline-fuzz-store-" + std::to_string(getpid()));
  }();
  return folder;
}

void FileAsStore(const uint8_t* data, size_t size) {
  const std::filesystem::path& dir = Folder();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir / "store.sqlite3", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  tl::Log log(false);
  log.SetCapture(false);
  {
    auto store = tl::KeyValueStore::OpenSqlite(dir.string(), log);
    Require(store->IsAvailable(), "a file in a writable folder that cannot be opened");
    store->SetString("fuzzed", "a value written after the open");
    store->SetInt("matchNumber", store->GetInt("matchNumber") + 1);
    const int written = store->GetInt("matchNumber");
    store->Save();
    Require(!store->HasUnsavedWrites(), "a write the store did not take");
    auto again = tl::KeyValueStore::OpenSqlite(dir.string(), log);
    Require(again->GetString("fuzzed") == "a value written after the open", "a saved text lost on reopening");
    Require(again->GetInt("matchNumber") == written, "a saved integer lost on reopening");
  }
  std::filesystem::remove_all(dir);
}

void EntriesAsStore(ByteReader& in) {
  static const std::vector<std::string> keys = GameKeys();
  static const char* const kScenes[] = {"MainMenu",          "GroupsScene",       "MatchesScene",
                                        "KickOffScene",      "FinalCeleberation", "MatchScene",
                                        "GameSelectionScene"};
  const uint8_t how = in.Byte();
  const char* scene = kScenes[how % std::size(kScenes)];
  const bool open = (how & 0x10) == 0;
  const bool refuses = (how & 0x20) != 0;
  tl::StoreBackend::Entries entries;
  while (!in.done() && entries.size() < 64) {
    const uint8_t pick = in.Byte();
    const std::string key = pick < 224 ? keys[pick % keys.size()] : in.Text(24);
    const uint8_t kind = in.Byte();
    if (kind & 1) {
      entries[key] = in.Text(40);
    } else {
      // Mostly small numbers, the kind a cup holds; now and then any.
      entries[key] = (kind & 2) ? in.Int() : static_cast<int>(static_cast<int8_t>(in.Byte()));
    }
  }

  tl::StaticState::ResetAll();
  {
    tl::HeadlessRunner runner;
    tl::Engine& engine = runner.engine();
    engine.log().SetCapture(false);
    engine.SetStore(
        std::make_unique<tl::KeyValueStore>(std::make_unique<FuzzedBackend>(entries, open, refuses)));
    tl::RegisterGameScenes(engine.sceneManager(), tl::ContentSettings{true});
    tl::GameManager::SharedObject().isQuickMatch = (how & 0x40) != 0;
    engine.sceneManager().LoadNow(scene);
    runner.Step(60);
    // What the game wrote reads back as written.
    tl::KeyValueStore& store = engine.store();
    store.SetInt("fuzzCheck", 7);
    store.Save();
    Require(store.GetInt("fuzzCheck") == 7, "a value written is not read back");
    Require(store.HasUnsavedWrites() == refuses, "a store that kept or dropped writes against its backend");
  }
  tl::StaticState::ResetAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if ((data[0] & 1) == 0) {
    FileAsStore(data + 1, size - 1);
  } else {
    ByteReader in(data + 1, size - 1);
    EntriesAsStore(in);
  }
  return 0;
}
