// The two places the page keeps the store in, over shell.js.
#ifdef __EMSCRIPTEN__
#include <cstdlib>

#include "shell/web/web_store.h"

extern "C" {
// From check and write, null means success and text gives the reason for refusal; from read, null
// means nothing is stored. Any text is malloc memory that Take frees.
char* tl_store_check(int place);
char* tl_store_read(int place, const char* key);
char* tl_store_write(int place, const char* key, const char* text);
}

namespace tl {

namespace {

// A string the page made with malloc, or none for a null pointer.
std::optional<std::string> Take(char* text) {
  if (text == nullptr) return std::nullopt;
  // The copy is made before the free, since the page's buffer is gone afterwards.
  std::string copy(text);
  std::free(text);
  return copy;
}

class PagePlace final : public StorePlace {
 public:
  PagePlace(int number, std::string name) : number_(number), name_(std::move(name)) {}
  std::string Name() const override { return name_; }
  bool Available(std::string* error) override {
    const std::optional<std::string> refused = Take(tl_store_check(number_));
    if (refused && error) *error = *refused;
    // No text means no refusal, so an empty optional turns into true.
    return !refused;
  }
  std::optional<std::string> Read(const std::string& key) override {
    return Take(tl_store_read(number_, key.c_str()));
  }
  bool Write(const std::string& key, const std::string& text, std::string* error) override {
    const std::optional<std::string> refused = Take(tl_store_write(number_, key.c_str(), text.c_str()));
    if (refused && error) *error = *refused;
    return !refused;
  }

 private:
  int number_;
  std::string name_;
};

}  // namespace

// The order of the places settles a tie: IndexedDB replaces local storage only with a higher save
// number. The backend's constructor already reads the places.
std::unique_ptr<KeyValueStore> OpenBrowserStore(Log& log) {
  std::vector<std::unique_ptr<StorePlace>> places;
  places.push_back(std::make_unique<PagePlace>(0, "the browser's local storage"));
  places.push_back(std::make_unique<PagePlace>(1, "the browser's IndexedDB"));
  return std::make_unique<KeyValueStore>(std::make_unique<WebStoreBackend>(std::move(places)), &log);
}

}  // namespace tl
#endif
