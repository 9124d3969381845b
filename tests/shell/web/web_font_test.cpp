// The page's font is DejaVu Sans Bold cut down to Latin-1 when the page is built
// (src/shell/web/make_font.py). Every menu picture and screen text must come out the same as with
// the full font: here every printable Latin-1 glyph is rasterised with both, and their metrics and
// the kerning of every pair are compared, through the same rasteriser the game uses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace tl {
namespace {

constexpr const char* kFullFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kPixelHeights[] = {14.0f, 64.0f};  // a small button label and the screen font's bake size

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Printable(int code) {
  return (code >= 0x20 && code <= 0x7E) || (code >= 0xA0 && code <= 0xFF);
}

TEST(WebFont, TheLatin1CutDrawsEveryGlyphAndPairAsTheFullFontDoes) {
  const std::filesystem::path root =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
  const std::filesystem::path cut =
      std::filesystem::temp_directory_path() / ("touchline-font-" + std::to_string(::getpid()) + ".ttf");
  const std::string command = "/usr/bin/python3 '" + (root / "src/shell/web/make_font.py").string() + "' '" +
                              kFullFont + "' '" + cut.string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command << " failed (Debian's python3-fonttools is needed)";
  const std::vector<unsigned char> full = ReadFile(kFullFont), small = ReadFile(cut.string());
  std::filesystem::remove(cut);
  ASSERT_FALSE(full.empty());
  ASSERT_FALSE(small.empty());
  EXPECT_LT(small.size(), full.size() / 20) << "the cut keeps more than Latin-1";

  stbtt_fontinfo a, b;
  ASSERT_TRUE(stbtt_InitFont(&a, full.data(), 0));
  ASSERT_TRUE(stbtt_InitFont(&b, small.data(), 0));
  int aAscent, aDescent, aGap, bAscent, bDescent, bGap;
  stbtt_GetFontVMetrics(&a, &aAscent, &aDescent, &aGap);
  stbtt_GetFontVMetrics(&b, &bAscent, &bDescent, &bGap);
  EXPECT_EQ(aAscent, bAscent);
  EXPECT_EQ(aDescent, bDescent);
  EXPECT_EQ(aGap, bGap);

  int kerned = 0;
  for (int code = 0x20; code <= 0xFF; ++code) {
    if (!Printable(code)) continue;
    ASSERT_NE(stbtt_FindGlyphIndex(&b, code), 0) << "U+" << std::hex << code << " is missing";
    int aAdvance, aBearing, bAdvance, bBearing;
    stbtt_GetCodepointHMetrics(&a, code, &aAdvance, &aBearing);
    stbtt_GetCodepointHMetrics(&b, code, &bAdvance, &bBearing);
    EXPECT_EQ(aAdvance, bAdvance) << "U+" << std::hex << code;
    EXPECT_EQ(aBearing, bBearing) << "U+" << std::hex << code;
    for (const float height : kPixelHeights) {
      const float scale = stbtt_ScaleForMappingEmToPixels(&a, height);
      int aw, ah, ax, ay, bw, bh, bx, by;
      unsigned char* aBitmap = stbtt_GetCodepointBitmap(&a, scale, scale, code, &aw, &ah, &ax, &ay);
      unsigned char* bBitmap = stbtt_GetCodepointBitmap(&b, scale, scale, code, &bw, &bh, &bx, &by);
      const bool same = aw == bw && ah == bh && ax == bx && ay == by &&
                        (aw * ah == 0 || std::equal(aBitmap, aBitmap + aw * ah, bBitmap));
      stbtt_FreeBitmap(aBitmap, nullptr);
      stbtt_FreeBitmap(bBitmap, nullptr);
      EXPECT_TRUE(same) << "U+" << std::hex << code << " is drawn differently at " << height << " px";
    }
    for (int next = 0x20; next <= 0xFF; ++next) {
      if (!Printable(next)) continue;
      const int kern = stbtt_GetCodepointKernAdvance(&a, code, next);
      kerned += kern != 0;
      ASSERT_EQ(kern, stbtt_GetCodepointKernAdvance(&b, code, next))
          << "the pair U+" << std::hex << code << " U+" << next << " is kerned differently";
    }
  }
  EXPECT_GT(kerned, 100) << "the full font's kerning was not read";
}

}  // namespace
}  // namespace tl
