/*
 * Turns the store's entries into checked text and back, and keeps that text in several places at
 * once. Open asks each place in turn, decodes what it reads and holds the copy with the highest
 * save number, while damaged texts go through KeepAside. From then on held_ in memory is the
 * working state: Commit applies changes to it, raises its save number and writes the whole text to
 * the places that are available. Until Open finds a usable place Commit refuses, and Reopen tries
 * again.
 */
#include "shell/web/web_store.h"

#include <charconv>
#include <utility>

namespace tl {

namespace {

constexpr std::string_view kHeader = "touchline store 1";
constexpr std::string_view kSavePrefix = "save ";
constexpr std::string_view kEnd = "end";
constexpr char kHex[] = "0123456789ABCDEF";

// A line break or '=' inside a key or value would split an entry wrongly, so they become %0A and
// %3D. The unsigned cast keeps bytes from 0x80 up from turning negative, which would break both
// the range test and the kHex index.
void Escape(std::string_view raw, std::string& out) {
  for (const char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F || c == '%' || c == '=') {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Unescape(std::string_view text, std::string& out) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must lie inside the text: "%4" has size 2, so 0 + 2 >= 2 refuses it, while "%41"
    // gives 4 * 16 + 1 = 65, an 'A'.
    if (i + 2 >= text.size()) return false;
    const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return false;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

template <class Number>
bool ParseNumber(std::string_view text, Number& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Demanding that parsing stops at the very end refuses "12x", and a number out of range comes
  // back as an error.
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

std::string EncodeStoreCopy(const StoreCopy& copy) {
  std::string out;
  out.append(kHeader).append("\n").append(kSavePrefix).append(std::to_string(copy.save)).append("\n");
  for (const auto& [key, value] : copy.entries) {
    const int* number = std::get_if<int>(&value);
    out += number ? "i " : "s ";
    Escape(key, out);
    out += '=';
    if (number)
      out += std::to_string(*number);
    else
      Escape(std::get<std::string>(value), out);
    out += '\n';
  }
  out.append(kEnd).append("\n");
  return out;
}

std::optional<StoreCopy> DecodeStoreCopy(std::string_view text, std::string* why) {
  const auto fail = [why](const std::string& reason) {
    if (why) *why = reason;
    return std::optional<StoreCopy>();
  };
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) return fail("it is cut short");
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (lines.empty() || lines.front() != kHeader) return fail("it is not a store of this game");
  // A text cut exactly after a line break passes the newline test above, so the closing line is
  // what shows it is whole.
  if (lines.back() != kEnd) return fail("it is cut short");
  StoreCopy copy;
  if (lines.size() < 3 || lines[1].substr(0, kSavePrefix.size()) != kSavePrefix ||
      !ParseNumber(lines[1].substr(kSavePrefix.size()), copy.save))
    return fail("its save number cannot be read");
  for (size_t n = 2; n + 1 < lines.size(); ++n) {
    const std::string_view line = lines[n];
    // Escape never leaves a bare '=' in a key, so the first one is the separator. The checks below
    // put it at index 2 or later, so equals - 2 cannot wrap.
    const size_t equals = line.find('=');
    const std::string bad = "line " + std::to_string(n + 1) + " cannot be read";
    if (line.size() < 2 || (line[0] != 'i' && line[0] != 's') || line[1] != ' ' ||
        equals == std::string_view::npos)
      return fail(bad);
    std::string key;
    if (!Unescape(line.substr(2, equals - 2), key) || key.empty()) return fail(bad);
    const std::string_view rawValue = line.substr(equals + 1);
    StoreBackend::Value value;
    if (line[0] == 'i') {
      int number = 0;
      if (!ParseNumber(rawValue, number)) return fail(bad);
      value = number;
    } else {
      std::string textValue;
      if (!Unescape(rawValue, textValue)) return fail(bad);
      value = std::move(textValue);
    }
    if (!copy.entries.emplace(std::move(key), std::move(value)).second)
      return fail("line " + std::to_string(n + 1) + " names a key twice");
  }
  return copy;
}

WebStoreBackend::WebStoreBackend(std::vector<std::unique_ptr<StorePlace>> places)
    : places_(std::move(places)) {
  Open();
}

void WebStoreBackend::Open() {
  error_.clear();
  std::optional<StoreCopy> newest;
  std::vector<std::pair<StorePlace*, std::string>> damaged;  // place, why
  std::vector<std::string> refusals;
  for (const std::unique_ptr<StorePlace>& place : places_) {
    std::string refused;
    if (!place->Available(&refused)) {
      refusals.push_back(place->Name() + ": " + refused);
      continue;
    }
    open_ = true;
    const std::optional<std::string> text = place->Read(kKey);
    if (!text) continue;
    std::string why;
    std::optional<StoreCopy> copy = DecodeStoreCopy(*text, &why);
    if (!copy) {
      KeepAside(*place, *text, why);
      damaged.emplace_back(place.get(), why);
      continue;
    }
    // With saves 12 and 13 the second replaces the first; with 12 and 12 the earlier place stays,
    // as the test is strict.
    if (!newest || copy->save > newest->save) newest = std::move(copy);
  }
  if (!open_) {
    error_ = "the browser refuses the page its storage (";
    for (size_t i = 0; i < refusals.size(); ++i) error_ += (i ? "; " : "") + refusals[i];
    error_ += ")";
    return;
  }
  // A damaged copy beside a sound one loses nothing the player can know of: the sound one is read
  // and the next save mends the other. Only when none is left is the player told.
  if (newest) {
    movedAside_.clear();
    held_ = std::move(*newest);
  }
  loadedSave_ = held_.save;
}

void WebStoreBackend::KeepAside(StorePlace& place, const std::string& text, const std::string& why) {
  std::string target;
  for (int n = 1; n <= kMaxSetAside && target.empty(); ++n) {
    // Tries .bad, then .bad.2, .bad.3 and so on, so that a text set aside earlier is not
    // overwritten.
    const std::string candidate =
        std::string(kKey) + ".bad" + (n == 1 ? std::string() : "." + std::to_string(n));
    if (!place.Read(candidate)) target = candidate;
  }
  std::string writeError;
  std::string kept;
  if (target.empty())
    kept = "it could not be kept aside: every name up to .bad." + std::to_string(kMaxSetAside) + " is taken";
  else if (!place.Write(target, text, &writeError))
    kept = "it could not be kept aside (" + writeError + ")";
  else
    kept = "it is kept as \"" + target + "\"";
  const std::string line = "the saved settings in " + place.Name() + " are damaged (" + why + "); " + kept;
  movedAside_ = movedAside_.empty() ? line : movedAside_ + "; " + line;
}

bool WebStoreBackend::Commit(const Entries& changed, const std::map<std::string, bool>& deleted) {
  if (!open_) return false;
  // Deletions go first, so a key in both maps ends with its new value.
  for (const auto& [key, unused] : deleted) held_.entries.erase(key);
  for (const auto& [key, value] : changed) held_.entries[key] = value;
  // Raised before encoding, so each place written in this call carries the same number.
  ++held_.save;
  const std::string text = EncodeStoreCopy(held_);
  std::string errors;
  for (const std::unique_ptr<StorePlace>& place : places_) {
    std::string why;
    if (!place->Available(&why)) continue;
    if (!place->Write(kKey, text, &why)) errors += (errors.empty() ? "" : "; ") + place->Name() + ": " + why;
  }
  error_ = errors;
  return errors.empty();
}

bool WebStoreBackend::Reopen() {
  // An open store is left alone: reading again would replace held_.
  if (open_) return true;
  Open();
  return open_;
}

std::string WebStoreBackend::TakeMovedAside() {
  // Emptied as it is handed over, so the same message is not given twice.
  return std::exchange(movedAside_, std::string());
}

}  // namespace tl
