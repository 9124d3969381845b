// The browser's store: its text round-trips every key and value, a copy that is not whole is known
// for damaged, the newest of the two copies wins at start, damage is kept aside and told when no
// sound copy is left, and a place that refuses a write keeps the writes pending as on the desktop.
#include "shell/web/web_store.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/key_value_store.h"

namespace tl {
namespace {

// A place in memory: its keys, whether it is there at all, and whether it takes writes.
struct FakePlace final : StorePlace {
  // The state lives outside the place because the backend takes ownership of its places. A test
  // can therefore change the keys or the switches while a store is open, and look at the keys
  // after the store is gone.
  struct State {
    std::map<std::string, std::string> keys;
    bool available = true;
    bool takesWrites = true;
    int writes = 0;
  };
  FakePlace(std::string name, State& state) : name_(std::move(name)), state_(state) {}
  std::string Name() const override { return name_; }
  bool Available(std::string* error) override {
    if (!state_.available && error) *error = "SecurityError: storage is turned off";
    return state_.available;
  }
  // A key that was never written gives nullopt, not an empty text, so a place with no copy stays
  // distinct from one whose copy is damaged.
  std::optional<std::string> Read(const std::string& key) override {
    const auto it = state_.keys.find(key);
    if (it == state_.keys.end()) return std::nullopt;
    return it->second;
  }
  // A refused write leaves the old text under the key untouched.
  bool Write(const std::string& key, const std::string& text, std::string* error) override {
    if (!state_.takesWrites) {
      if (error) *error = "QuotaExceededError: the quota is full";
      return false;
    }
    ++state_.writes;
    state_.keys[key] = text;
    return true;
  }
  std::string name_;
  // Held by reference, so the state must outlive the place. The tests declare their TwoPlaces
  // before any store, and the store is destroyed first.
  State& state_;
};

// The two places of one browser. Each Open() builds new places over the same two states, so
// opening a second store acts as loading the page again with what the first one left.
struct TwoPlaces {
  FakePlace::State local, indexed;
  std::unique_ptr<WebStoreBackend> Open() {
    std::vector<std::unique_ptr<StorePlace>> places;
    places.push_back(std::make_unique<FakePlace>("local storage", local));
    places.push_back(std::make_unique<FakePlace>("IndexedDB", indexed));
    return std::make_unique<WebStoreBackend>(std::move(places));
  }
  std::unique_ptr<KeyValueStore> OpenStore() { return std::make_unique<KeyValueStore>(Open()); }
};

// The text a page would have left after the given save number, for a test to plant in a place
// before it opens a store.
std::string CopyText(uint64_t save, StoreBackend::Entries entries) {
  return EncodeStoreCopy(StoreCopy{save, std::move(entries)});
}

// The values are chosen to break a careless format: the ends of the number ranges, an empty
// string, bytes that are not ASCII, and the characters the format itself uses as marks (the equals
// sign, the percent sign and the newline).
TEST(WebStoreText, EveryKeyAndValueComesBackAsItWasWritten) {
  StoreCopy copy;
  // The largest 64-bit number: reading it through a signed integer or a double would change it.
  copy.save = 18446744073709551615ull;
  // The lowest int is written as a subtraction because 2147483648 does not fit an int, so a plain
  // -2147483648 would have a wider type.
  copy.entries = {{"music", 1},
                  {"lowest", -2147483647 - 1},
                  {"TeamName", std::string("Red Lions")},
                  {"empty", std::string()},
                  {"with=equals%and\nnewline\r", std::string("a=b%c\n\tend\x7f\xff\x01")},
                  {"RemoteFileSync_Settings", std::string("speed=3\nname=\xc3\xa9t\xc3\xa9\n")}};
  const std::string text = EncodeStoreCopy(copy);
  // Where char is signed, a byte from 0x80 up is negative and fails the lower bound; where it is
  // unsigned, it fails the upper one.
  for (const char c : text)
    ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << "not plain ASCII: " << static_cast<int>(c);
  std::string why;
  const std::optional<StoreCopy> back = DecodeStoreCopy(text, &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->save, copy.save);
  EXPECT_EQ(back->entries, copy.entries);
}

TEST(WebStoreText, ATextThatIsNotAWholeCopyIsDamaged) {
  // The last line, "end" and its newline, is four characters. Cutting four leaves both entries
  // whole with only the end mark gone, and cutting one leaves the mark without its newline.
  const std::string good = CopyText(3, {{"a", 1}, {"b", std::string("x")}});
  // Each text written out by hand spoils one thing and keeps the rest valid. For example,
  // 2147483648 is one above the largest int, and the key given twice has a different kind each
  // time, so it must be refused by its name alone.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"cut in the middle", good.substr(0, good.size() / 2)},
      {"cut before its end line", good.substr(0, good.size() - 4)},
      {"without its last newline", good.substr(0, good.size() - 1)},
      {"another program's", "{\"music\": 1}\n"},
      {"a later version", "touchline store 2\nsave 1\nend\n"},
      {"no save number", "touchline store 1\nsave x\nend\n"},
      {"a kind that is not i or s", "touchline store 1\nsave 1\nf a=1\nend\n"},
      {"an integer that is not one", "touchline store 1\nsave 1\ni a=1.5\nend\n"},
      {"an integer too large", "touchline store 1\nsave 1\ni a=2147483648\nend\n"},
      {"a broken escape", "touchline store 1\nsave 1\ns a=%4\nend\n"},
      {"an escape that is not hex", "touchline store 1\nsave 1\ns a=%G0\nend\n"},
      {"no equals sign", "touchline store 1\nsave 1\ns a\nend\n"},
      {"an empty key", "touchline store 1\nsave 1\ns =1\nend\n"},
      {"a key twice", "touchline store 1\nsave 1\ni a=1\ns a=x\nend\n"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(DecodeStoreCopy(c.text, &why)) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
  }
  // The uncut text does decode, so the cut ones above fail because of their cuts. It also shows
  // that the reason may be left out.
  EXPECT_TRUE(DecodeStoreCopy(good, nullptr));
}

// Each planted copy stores its own save number as the music value, so the value read tells which
// copy won. With 3 in local storage and 9 in IndexedDB, music must be 9.
TEST(WebStore, TheNewestCopyWinsAtStartWhicheverPlaceHoldsIt) {
  const struct {
    const char* name;
    int localSave, indexedSave;  // 0: that place holds no copy
    int expected;
  } cases[] = {
      {"local storage newer", 7, 6, 7}, {"IndexedDB newer (local storage lost with the browser)", 3, 9, 9},
      {"only local storage", 4, 0, 4},  {"only IndexedDB", 0, 5, 5},
      {"both the same", 2, 2, 2},
  };
  for (const auto& c : cases) {
    TwoPlaces places;
    if (c.localSave)
      places.local.keys[WebStoreBackend::kKey] = CopyText(c.localSave, {{"music", c.localSave}});
    if (c.indexedSave)
      places.indexed.keys[WebStoreBackend::kKey] = CopyText(c.indexedSave, {{"music", c.indexedSave}});
    const auto store = places.OpenStore();
    EXPECT_EQ(store->GetInt("music"), c.expected) << c.name;
    // A place that holds no copy is not damage and must not raise a notice.
    EXPECT_FALSE(store->HasNotice()) << c.name;
  }
}

TEST(WebStore, ASaveReachesBothPlacesAndAFreshPageReadsIt) {
  TwoPlaces places;
  {
    // The inner scope closes this store before the next one is opened, as a page that has gone
    // away.
    const auto store = places.OpenStore();
    store->SetInt("music", 0);
    store->SetString("cup", "round 2");
    store->Save();
    store->DeleteKey("cup");
    store->SetInt("sfx", 1);
    store->Save();
  }
  // Checked first because operator[] below adds an empty text for a missing key, and two missing
  // copies would then compare equal.
  ASSERT_EQ(places.local.keys.count(WebStoreBackend::kKey), 1u);
  EXPECT_EQ(places.local.keys[WebStoreBackend::kKey], places.indexed.keys[WebStoreBackend::kKey]);
  // The browser was killed and took local storage with it: the IndexedDB copy still has it all.
  places.local.keys.clear();
  const auto store = places.OpenStore();
  // The fallback of 7 tells a stored 0 from a key that was lost.
  EXPECT_EQ(store->GetInt("music", 7), 0);
  EXPECT_EQ(store->GetInt("sfx"), 1);
  EXPECT_FALSE(store->HasKey("cup"));
  // The next save numbers past what was read, so it wins over the older copy at the next start.
  store->SetInt("music", 1);
  store->Save();
  // An older copy with save number 2 is planted over the one just saved. Had the new page begun
  // numbering at 1 again, this copy would win and music would be 0.
  places.indexed.keys[WebStoreBackend::kKey] = CopyText(2, {{"music", 0}});
  EXPECT_EQ(places.OpenStore()->GetInt("music"), 1);
}

TEST(WebStore, DamageIsKeptAsideUnderAFreeNameAndToldWhenNoSoundCopyIsLeft) {
  TwoPlaces places;
  // Cut off inside an entry: the integer has no value and the end line is missing.
  const std::string damaged = "touchline store 1\nsave 4\ni music=";
  places.local.keys[WebStoreBackend::kKey] = damaged;
  // The first name for damage is already taken, so the new damage must go to ".bad.2" and leave
  // the older text as it is.
  places.local.keys[std::string(WebStoreBackend::kKey) + ".bad"] = "an older one";
  const auto store = places.OpenStore();
  ASSERT_TRUE(store->HasNotice());
  // Taking the notice clears it, so the last check of this test would see a new one raised by the
  // save.
  const std::string notice = store->TakeNotice();
  EXPECT_NE(notice.find("local storage"), std::string::npos) << notice;
  EXPECT_NE(notice.find("touchline.store.bad.2"), std::string::npos) << notice;
  EXPECT_EQ(places.local.keys[std::string(WebStoreBackend::kKey) + ".bad.2"], damaged);
  EXPECT_EQ(places.local.keys[std::string(WebStoreBackend::kKey) + ".bad"], "an older one");
  // The store goes on afresh and its next save replaces the damaged copy.
  store->SetInt("music", 1);
  store->Save();
  EXPECT_TRUE(DecodeStoreCopy(places.local.keys[WebStoreBackend::kKey], nullptr));
  EXPECT_FALSE(store->HasNotice());
}

// The damage is in local storage, the first place in the list, so the start must go on to
// IndexedDB after meeting it.
TEST(WebStore, ADamagedCopyBesideASoundOneIsKeptAsideAndTheSoundOneRead) {
  TwoPlaces places;
  places.local.keys[WebStoreBackend::kKey] = "garbage\n";
  places.indexed.keys[WebStoreBackend::kKey] = CopyText(3, {{"music", 1}});
  const auto store = places.OpenStore();
  EXPECT_EQ(store->GetInt("music"), 1);
  EXPECT_EQ(places.local.keys[std::string(WebStoreBackend::kKey) + ".bad"], "garbage\n");
}

TEST(WebStore, AFullQuotaIsToldAndTheWritesWaitForTheNextSave) {
  TwoPlaces places;
  // Only local storage refuses. IndexedDB still takes writes, yet the writes must count as
  // unsaved.
  places.local.takesWrites = false;
  const auto store = places.OpenStore();
  store->SetInt("music", 1);
  store->Save();
  ASSERT_TRUE(store->HasNotice());
  EXPECT_NE(store->TakeNotice().find("QuotaExceededError"), std::string::npos);
  EXPECT_TRUE(store->HasUnsavedWrites());
  places.local.takesWrites = true;
  // Nothing is set between the two saves: the writes still waiting are enough to make this one
  // write.
  store->Save();
  EXPECT_FALSE(store->HasUnsavedWrites());
  // Read from the place itself, since the store would answer from memory whether or not the write
  // arrived.
  EXPECT_EQ(DecodeStoreCopy(places.local.keys[WebStoreBackend::kKey], nullptr)->entries.at("music"),
            StoreBackend::Value(1));
}

TEST(WebStore, StorageRefusedIsToldAndTheGameGoesOnInMemoryUntilItIsGiven) {
  TwoPlaces places;
  // With just one place refused the other could still serve, so both are turned off.
  places.local.available = places.indexed.available = false;
  const auto store = places.OpenStore();
  EXPECT_FALSE(store->IsAvailable());
  ASSERT_TRUE(store->HasNotice());
  EXPECT_NE(store->TakeNotice().find("storage is turned off"), std::string::npos);
  store->SetInt("music", 0);
  store->Save();
  // The fallback of 5 shows that the 0 comes from the value held in memory.
  EXPECT_EQ(store->GetInt("music", 5), 0);
  places.local.available = true;
  // The same store tries the places again on a save, without being reopened, and one place given
  // back is enough to make it available.
  store->Save();
  EXPECT_TRUE(store->IsAvailable());
  EXPECT_EQ(DecodeStoreCopy(places.local.keys[WebStoreBackend::kKey], nullptr)->entries.at("music"),
            StoreBackend::Value(0));
}

}  // namespace
}  // namespace tl
