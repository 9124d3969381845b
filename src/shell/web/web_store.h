// The key-value store in the browser: the same entries as the desktop's SQLite file, kept twice, in
// the page's local storage and in an IndexedDB copy. Local storage is written at once but can be lost
// when the whole browser is killed; IndexedDB outlives that but is written later. Every save numbers
// its copies, and at start the copy with the higher number wins, so a save kept by either one is found.
// A copy that cannot be read (cut short, edited by hand, another program's text) is kept aside under
// a name nothing uses yet and told to the player, as the desktop does with a damaged file.
//
// The text of a copy is plain ASCII, one entry a line:
//   touchline store 1
//   save 12
//   i music=1
//   s TeamName=Red%20Lions
//   end
// Bytes outside the printable ASCII range, '%' and '=' are written as %XX.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_value_store.h"

namespace tl {

// One copy of the store: the entries and the number of the save that wrote them.
struct StoreCopy {
  uint64_t save = 0;
  StoreBackend::Entries entries;
};

std::string EncodeStoreCopy(const StoreCopy& copy);
// The copy in `text`, or none with `why` when the text is not a whole copy of ours.
std::optional<StoreCopy> DecodeStoreCopy(std::string_view text, std::string* why);

// One place the page keeps a copy in.
class StorePlace {
 public:
  virtual ~StorePlace() = default;
  // What people call it, for the messages ("the browser's local storage").
  virtual std::string Name() const = 0;
  // False with `error` when the place cannot be used at all (storage turned off, refused).
  virtual bool Available(std::string* error) = 0;
  // The text under `key`, or none when there is none.
  virtual std::optional<std::string> Read(const std::string& key) = 0;
  // False with `error` (the quota is full, the place refused) when the text was not kept.
  virtual bool Write(const std::string& key, const std::string& text, std::string* error) = 0;
};

class WebStoreBackend final : public StoreBackend {
 public:
  static constexpr const char* kKey = "touchline.store";
  static constexpr int kMaxSetAside = 1000;  // keys: .bad to .bad.1000

  // `places` in order of trust when two copies carry the same save number (the first wins).
  explicit WebStoreBackend(std::vector<std::unique_ptr<StorePlace>> places);

  Entries Load() override { return held_.entries; }
  bool Commit(const Entries& changed, const std::map<std::string, bool>& deleted) override;
  std::string LastError() const override { return error_; }
  bool IsOpen() const override { return open_; }
  bool Reopen() override;
  std::string TakeMovedAside() override;

  // The save number of the copy read at start (0: none was found).
  uint64_t loadedSave() const { return loadedSave_; }

 private:
  void Open();
  // Moves a damaged text aside in its place; says so in movedAside_.
  void KeepAside(StorePlace& place, const std::string& text, const std::string& why);

  std::vector<std::unique_ptr<StorePlace>> places_;
  StoreCopy held_;
  uint64_t loadedSave_ = 0;
  bool open_ = false;
  std::string error_;
  std::string movedAside_;
};

}  // namespace tl

namespace tl {

class Log;

// The browser build's store: local storage first, then the IndexedDB copy (web_places.cpp).
std::unique_ptr<KeyValueStore> OpenBrowserStore(Log& log);

}  // namespace tl
