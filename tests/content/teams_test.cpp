// The 32 teams: real names, groups whose kits can be told apart, flags that differ from each other
// and name images that stay readable.
#include "content/teams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/game_art.h"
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

TEST(Teams, NoTwoTeamsOfAGroupShareBothMainColours) {
  for (int g = 0; g < kGroupCount; ++g)
    for (int a = g * 4; a < g * 4 + 4; ++a)
      for (int b = a + 1; b < g * 4 + 4; ++b)
        EXPECT_FALSE(KitsClash(Teams()[a], Teams()[b])) << Teams()[a].name << " and " << Teams()[b].name;
}

TEST(Teams, KitsClashOnlyWhenShirtAndSecondColourAreBothAlike) {
  const TeamInfo red{"Reds", {200, 20, 30}, {255, 255, 255}, KitPattern::Plain, nullptr};
  const TeamInfo alsoRed{"Rouges", {210, 30, 40}, {250, 250, 250}, KitPattern::Plain, nullptr};
  const TeamInfo redBlack{"Devils", {200, 20, 30}, {20, 20, 20}, KitPattern::Plain, nullptr};
  const TeamInfo swapped{"Whites", {255, 255, 255}, {200, 20, 30}, KitPattern::Plain, nullptr};
  EXPECT_TRUE(KitsClash(red, alsoRed));
  EXPECT_FALSE(KitsClash(red, redBlack));
  EXPECT_FALSE(KitsClash(red, swapped)) << "a red shirt and a white shirt are told apart on the pitch";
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

TEST(Teams, KitsShowBothMainColoursAndDifferFromEachOtherInAGroup) {
  for (int i = 0; i < kTeamCount; ++i) {
    const TeamInfo& team = Teams()[i];
    for (const int size : {GameArt::kKitSize, GameArt::kKitHDSize}) {
      const Canvas kit = PaintKit(team, size);
      EXPECT_LT(ColourDistance(kit.At(size / 2, size / 3), team.shirt), 60.0f) << team.name;
      EXPECT_LT(ColourDistance(kit.At(size / 2, size * 9 / 10), team.second), 60.0f) << team.name;
    }
  }
  for (int g = 0; g < kGroupCount; ++g)
    for (int a = g * 4; a < g * 4 + 4; ++a)
      for (int b = a + 1; b < g * 4 + 4; ++b)
        EXPECT_GT(DifferentShare(PaintKit(Teams()[a], 64), PaintKit(Teams()[b], 64)), 0.3f)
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
