#include "frontend/team_index.h"

#include <cstddef>

namespace tl {

namespace {
constexpr size_t kShortNameUnits = 3;  // 16-bit text units

// Upper case of a code point in the Latin ranges team names use; others are left as they are.
char32_t ToUpper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ, not ÷
  if (c == 0xFF) return 0x178;                               // ÿ
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    // Latin Extended-A pairs capital and small letters; the block shifts parity at Ĺ (0x139).
    const bool capitalsOdd = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (capitalsOdd ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;
  }
  return c;
}

// Decodes one code point of UTF-8 at `i`, moving `i` past it; a malformed byte reads as itself.
char32_t Decode(const std::string& s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  size_t length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > s.size()) {
    ++i;
    return b0;
  }
  char32_t c = length == 1 ? b0 : b0 & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return b0;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  i += length;
  return c;
}

void Encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
}  // namespace

int32_t WrapTeamIndex(int32_t index) {
  if (index >= kTeamCount) return 0;
  if (index < 0) return kTeamCount - 1;
  return index;
}

bool IsTeamIndex(int32_t index) {
  return index >= 0 && index < kTeamCount;
}

std::string ShortTeamName(const std::string& name) {
  std::string out;
  size_t units = 0;
  for (size_t i = 0; i < name.size();) {
    const char32_t c = Decode(name, i);
    // A character beyond the 16-bit range takes two units; one that would be cut in half is left
    // out rather than written as half a character.
    const size_t width = c >= 0x10000 ? 2 : 1;
    if (units + width > kShortNameUnits) break;
    units += width;
    Encode(ToUpper(c), out);
  }
  return out;
}

TexturePtr TeamEntry(const std::vector<TexturePtr>& list, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)];
}

std::string TeamEntry(const std::vector<std::string>& list, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return {};
  return list[static_cast<size_t>(index)];
}

}  // namespace tl
