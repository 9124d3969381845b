// The 32 teams: real names, kits told apart in every pairing, flags that differ from each other and
// name images that stay readable.
#include "content/teams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/game_art.h"
#include "content/kit_materials.h"
#include "content/lettering.h"

namespace tl {
namespace {

TEST(Teams, ThirtyTwoDifferentNamesOfAtLeastThreeLettersAndShortNamesThatDiffer) {
  std::set<std::string> names, shortNames;
  for (const TeamInfo& team : Teams()) {
    const std::string name = team.name;
    EXPECT_GE(name.size(), 3u) << name;
    std::string shortName = name.substr(0, 3);
    std::transform(shortName.begin(), shortName.end(), shortName.begin(), ::toupper);
    names.insert(name);
    shortNames.insert(shortName);
  }
  EXPECT_EQ(names.size(), 32u);
  EXPECT_EQ(shortNames.size(), 32u) << "two teams would show the same three letters on the HUD";
}

TEST(Teams, GroupsAreFourConsecutiveIndicesFromAToH) {
  EXPECT_EQ(GroupLetter(0), "A");
  EXPECT_EQ(GroupLetter(3), "A");
  EXPECT_EQ(GroupLetter(4), "B");
  EXPECT_EQ(GroupLetter(31), "H");
  EXPECT_EQ(GroupLetter(-1), "");
  EXPECT_EQ(GroupLetter(32), "");
}

// Pairs from the CIEDE2000 formula's published test data (Sharma, Wu and Dalal), which reach its
// hue turns, its blue region and its grey axis.
TEST(Teams, DeltaE2000MatchesThePublishedPairs) {
  struct Pair {
    Lab x, y;
    float difference;
  };
  const Pair pairs[] = {
      {{50.0f, 2.6772f, -79.7751f}, {50.0f, 0.0f, -82.7485f}, 2.0425f},
      {{50.0f, 3.1571f, -77.2803f}, {50.0f, 0.0f, -82.7485f}, 2.8615f},
      {{50.0f, 0.0f, 0.0f}, {50.0f, -1.0f, 2.0f}, 2.3669f},
      {{50.0f, 2.5f, 0.0f}, {73.0f, 25.0f, -18.0f}, 27.1492f},
      {{50.0f, 2.5f, 0.0f}, {61.0f, -5.0f, 29.0f}, 22.8977f},
      {{50.0f, 2.5f, 0.0f}, {56.0f, -27.0f, -3.0f}, 31.9030f},
      {{50.0f, 2.5f, 0.0f}, {58.0f, 24.0f, 15.0f}, 19.4535f},
      {{60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644f},
  };
  for (const Pair& p : pairs) {
    EXPECT_NEAR(DeltaE2000(p.x, p.y), p.difference, 1e-3f) << p.difference;
    EXPECT_NEAR(DeltaE2000(p.y, p.x), p.difference, 1e-3f) << p.difference << " the other way";
  }
  // sRGB white and black at the ends of the lightness scale.
  EXPECT_NEAR(ToLab({255, 255, 255}).L, 100.0f, 0.01f);
  EXPECT_NEAR(ToLab({255, 255, 255}).a, 0.0f, 0.01f);
  EXPECT_NEAR(ToLab({0, 0, 0}).L, 0.0f, 0.01f);
  EXPECT_NEAR(ToLab({255, 0, 0}).a, 80.1f, 0.2f);
}

// Kits clash by how the eye tells their shirts apart, not by their distance in RGB.
TEST(Teams, KitsClashWhenTheirShirtsLookAlike) {
  const auto plain = [](Rgb shirt) { return Kit{shirt, shirt, KitPattern::Plain, shirt, {}, {}}; };
  const Rgb red{206, 17, 38}, white{255, 255, 255}, navy{20, 35, 90}, blue{0, 56, 168}, yellow{255, 214, 0};
  struct Case {
    const char* what;
    Kit a, b;
    bool clash;
  };
  const Case cases[] = {
      {"two reds", plain(red), plain({170, 20, 40}), true},
      {"navy and royal blue, far apart in RGB", plain(navy), plain(blue), true},
      {"yellow and gold", plain(yellow), plain({252, 209, 22}), true},
      {"red and white", plain(red), plain(white), false},
      {"yellow and white", plain(yellow), plain(white), false},
      {"a red and white chequerboard against white", Kit{red, white, KitPattern::Checks, red, {}, {}},
       plain(white), true},
      {"white stripes on sky blue against white",
       Kit{{117, 170, 219}, white, KitPattern::Stripes, white, {}, {}}, plain(white), true},
      {"a sash covers too little of the shirt to count", Kit{red, white, KitPattern::Sash, red, {}, {}},
       plain(white), false},
      {"shorts and socks do not count", Kit{red, red, KitPattern::Plain, white, white, white}, plain(white),
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KitsClash(c.a, c.b), c.clash) << c.what;
    EXPECT_EQ(KitsClash(c.b, c.a), c.clash) << c.what << ", the other way";
  }
}

// Every team's second kit gets it out of every clash of its first kit, and the keepers' colours
// stand out from both sides in every pairing; the pictures the renderer reads are checked on the
// shipped scenes in tests/shell/kits_test.cpp.
TEST(Teams, TheAwaySideAndBothKeepersAreToldApartInEveryPairing) {
  for (const TeamInfo& home : Teams())
    for (const TeamInfo& away : Teams()) {
      if (&home == &away) continue;
      SCOPED_TRACE(std::string(home.name) + " against " + away.name);
      const Kit& worn = AwayKit(home, away);
      EXPECT_EQ(&worn, KitsClash(home.first, away.first) ? &away.second : &away.first);
      EXPECT_GE(ShirtDifference(home.first, worn), kKitClashDifference);
      const KeeperColours keepers = ChooseKeeperColours(home.first, worn);
      for (const int keeper : {keepers.home, keepers.away}) {
        EXPECT_GE(ShirtDifference(KeeperKit(keeper), home.first), kKitClashDifference) << keeper;
        EXPECT_GE(ShirtDifference(KeeperKit(keeper), worn), kKitClashDifference) << keeper;
      }
      EXPECT_GE(ShirtDifference(KeeperKit(keepers.home), KeeperKit(keepers.away)), kKitClashDifference);
    }
}

// Share of pixels whose colours differ clearly between two pictures of the same size.
float DifferentShare(const Canvas& a, const Canvas& b) {
  int different = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) different += ColourDistance(a.At(x, y), b.At(x, y)) > 60.0f ? 1 : 0;
  return static_cast<float>(different) / static_cast<float>(a.width() * a.height());
}

TEST(Teams, EveryFlagDiffersFromEveryOtherAndUsesSeveralColours) {
  std::vector<Canvas> flags;
  for (const TeamInfo& team : Teams()) flags.push_back(PaintFlag(team, 96, 64));
  for (size_t i = 0; i < flags.size(); ++i) {
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < 64; y += 2)
      for (int x = 0; x < 96; x += 2) {
        const Rgb c = flags[i].At(x, y);
        colours.insert({c.r / 32, c.g / 32, c.b / 32});
      }
    EXPECT_GE(colours.size(), 2u) << Teams()[i].name << " is a plain sheet";
    for (size_t j = i + 1; j < flags.size(); ++j)
      EXPECT_GT(DifferentShare(flags[i], flags[j]), 0.04f)
          << Teams()[i].name << " looks like " << Teams()[j].name;
  }
}

TEST(Teams, KitPicturesShowEachPartWhereTheRendererReadsIt) {
  using namespace kit_picture;
  for (const TeamInfo& team : Teams())
    for (const Kit* kit : {&team.first, &team.second})
      for (const int size : {GameArt::kKitSize, GameArt::kKitHDSize}) {
        SCOPED_TRACE(std::string(team.name) + (kit == &team.first ? " first kit" : " second kit"));
        const Canvas picture = PaintKit(*kit, size);
        const auto at = [&](float fx, float fy) {
          return picture.At(static_cast<int>(fx * size), static_cast<int>(fy * size));
        };
        EXPECT_EQ(at(0.05f, 0.25f), kit->sleeves);
        EXPECT_EQ(at(0.95f, 0.25f), kit->sleeves);
        EXPECT_EQ(at(0.5f, 0.6f), kit->shorts);
        EXPECT_EQ(at(0.5f, 0.9f), kit->socks);
        for (int row = 0; row < kBodyRows; ++row)
          for (int column = 0; column < kBodyColumns; ++column)
            EXPECT_EQ(at(kBodyLeft + (column + 0.5f) / kBodyColumns * (kBodyRight - kBodyLeft),
                         (row + 0.5f) / kBodyRows * kBodyBottom),
                      ShirtCell(*kit, column, row))
                << column << ", " << row;
      }
  for (int g = 0; g < kGroupCount; ++g)
    for (int a = g * 4; a < g * 4 + 4; ++a)
      for (int b = a + 1; b < g * 4 + 4; ++b)
        EXPECT_GT(DifferentShare(PaintKit(Teams()[a].first, 64), PaintKit(Teams()[b].first, 64)), 0.3f)
            << Teams()[a].name << " and " << Teams()[b].name;
}

// The rows and columns of a name image that hold lettering (pixels close to the letters' colour).
struct Ink {
  int top = 1 << 20, bottom = -1, left = 1 << 20, right = -1;
};
Ink FindInk(const Canvas& c, Rgb letters) {
  Ink ink;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (ColourDistance(c.At(x, y), letters) < 40.0f) {
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
  return ink;
}

TEST(Teams, NameImagesInBothStylesAreReadableAtTheirSize) {
  ASSERT_TRUE(Lettering::Bold().loaded()) << "DejaVu Sans Bold is needed for the lettering";
  for (const NameStyle& style : {kUserNameStyle, kOpponentNameStyle}) {
    EXPECT_GE(ContrastRatio(style.letters, style.panel), 4.5f);
    for (const TeamInfo& team : Teams()) {
      const Canvas name = PaintName(team.name, style, GameArt::kNameWidth, GameArt::kNameHeight);
      const Ink ink = FindInk(name, style.letters);
      ASSERT_GE(ink.bottom, 0) << team.name << " has no lettering";
      // Capitals at least 20 pixels tall, and the whole name inside the panel with a margin.
      EXPECT_GE(ink.bottom - ink.top, 20) << team.name;
      EXPECT_GE(ink.left, 8) << team.name;
      EXPECT_LE(ink.right, GameArt::kNameWidth - 8) << team.name;
    }
  }
  // The two styles tell the sides apart.
  EXPECT_GT(ColourDistance(kUserNameStyle.panel, kOpponentNameStyle.panel), 120.0f);
}

}  // namespace
}  // namespace tl
