// The persistent key-value store of integers and strings the game keeps its settings and cup in.
// Writes live in memory until Save(); an absent key reads 0 or "". Backends: SQLite on disk, memory.
// A key holds one kind of value at a time, as a phone's preferences do: GetInt on a key that holds a
// string reads the fallback, and GetString on an integer key likewise.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace tl {

class Log;

// Where Save() writes the entries. Load() fills the map at open time.
class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  using Value = std::variant<int, std::string>;
  using Entries = std::map<std::string, Value>;
  virtual Entries Load() = 0;
  // Writes the changed entries and removes the deleted keys in one transaction. False when it failed.
  virtual bool Commit(const Entries& changed, const std::map<std::string, bool>& deleted) = 0;
  // Why the backend cannot be opened, read or written right now, or "" when it can. The store tells
  // the player of it once while it lasts.
  virtual std::string LastError() const { return {}; }
  // False while the saved entries cannot be reached at all (the file could not be opened).
  virtual bool IsOpen() const { return true; }
  // Tries again to open a closed backend; true when it is open now. Load then reads what it holds.
  virtual bool Reopen() { return IsOpen(); }
  // What was moved aside since the last call ("" for nothing), for the player. After a Commit that
  // moved a damaged file aside the backend is on a fresh, empty file: the store writes all it holds.
  virtual std::string TakeMovedAside() { return {}; }
  // What the backend dropped while reading (values too large to keep), "" for nothing, for the player.
  virtual std::string TakeDropped() { return {}; }
};

// Keeps the saved entries in memory. Two backends made from the same `Shared` see each other's
// commits, so a test can close the app and open it again on the same store.
class MemoryStoreBackend : public StoreBackend {
 public:
  using Shared = std::shared_ptr<Entries>;
  MemoryStoreBackend() : saved_(std::make_shared<Entries>()) {}
  explicit MemoryStoreBackend(Shared saved) : saved_(std::move(saved)) {}

  Entries Load() override { return *saved_; }
  bool Commit(const Entries& changed, const std::map<std::string, bool>& deleted) override;
  const Shared& saved() const { return saved_; }

 private:
  Shared saved_;
};

class KeyValueStore {
 public:
  // The longest key or string value the store keeps; a longer one is refused when written.
  static constexpr int kMaxValueBytes = 16 << 20;  // bytes: far above anything the game keeps

  // In-memory store (tests, and the fallback when nothing can be opened).
  KeyValueStore();
  explicit KeyValueStore(std::unique_ptr<StoreBackend> backend, Log* log = nullptr);
  ~KeyValueStore();

  // Opens `dir`/store.sqlite3, creating the folder; a damaged file is moved aside to store.sqlite3.bad
  // (or .bad.2, ... when that name is taken). Never fails: a store that cannot be opened or written
  // is reported and kept in memory, and the opening is tried again at each Save.
  static std::unique_ptr<KeyValueStore> OpenSqlite(const std::string& dir, Log& log);

  void SetInt(const std::string& key, int value);
  // A key or value longer than kMaxValueBytes is refused: the key keeps what it held, and the
  // refusal is logged as an error.
  void SetString(const std::string& key, const std::string& value);
  int GetInt(const std::string& key, int fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Flushes the writes since the last Save. A failure is reported once until a Save works again; the
  // values stay in memory and the next Save tries them again. A closed store is opened again first:
  // what it holds is read back under the writes made meanwhile, which win.
  void Save();

  // True while some write has not reached the backend.
  bool HasUnsavedWrites() const { return !changed_.empty() || !deleted_.empty(); }

  // Store trouble for the player (a damaged file moved aside, a store that cannot be opened or
  // saved), kept until the main menu shows it. TakeNotice returns the pending message and clears it;
  // "" when there is none. Each kind of trouble is also written once to the log, as an error or a
  // warning, until it is over; a later, second outage is reported again.
  bool HasNotice() const { return !notice_.empty(); }
  std::string TakeNotice();
  // The same notices told for the player: short sentences without file names or codes (the log
  // has those), one a line. Taking either form clears both.
  std::string TakePlainNotice();
  // False while the store's file could not be opened: what it reads may not be what was saved, so
  // the game must not treat a missing key as never saved (a cup in progress stays untouched).
  bool IsAvailable() const;

 private:
  enum class Trouble {
    CannotOpen,  // the file could not be opened: reads may not be what was saved
    CannotSave,  // the file is open but refuses the writes
    kCount,
  };
  void Set(const std::string& key, StoreBackend::Value value);
  // Reads back what a store opened late holds, under the writes made while it was closed.
  void MergeSaved(StoreBackend::Entries saved);
  // Tells of files the backend moved aside (and of values it dropped); `after` and `plainAfter`
  // say what became of the player's values, for the log and for the player.
  bool AnnounceMovedAside(const std::string& after, const std::string& plainAfter);
  void Report(Trouble trouble, const std::string& text, const std::string& plain);
  void Tell(bool warning, const std::string& text, const std::string& plain);
  // The reason of the backend's trouble in a player's words ("the disk is full"), "" when unknown.
  std::string PlainWhy() const;
  void Settle(Trouble trouble) { reported_[static_cast<int>(trouble)] = false; }
  std::string Why() const;

  std::unique_ptr<StoreBackend> backend_;
  Log* log_ = nullptr;
  StoreBackend::Entries entries_;
  StoreBackend::Entries changed_;
  std::map<std::string, bool> deleted_;
  // DeleteAll while the file was closed: the keys it holds are unknown until it opens.
  bool deleteSavedOnOpen_ = false;
  bool reported_[static_cast<int>(Trouble::kCount)] = {};
  std::string notice_;
  std::string plainNotice_;
};

// The folder the store lives in unless --data-dir says otherwise: $XDG_DATA_HOME/touchline, or
// $HOME/.local/share/touchline when XDG_DATA_HOME is unset, empty or not an absolute path.
std::string DefaultDataDir();
// The same rule over given values (null for an unset variable).
std::string DataDirFrom(const char* xdgDataHome, const char* home);

}  // namespace tl
