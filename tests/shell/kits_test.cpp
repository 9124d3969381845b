// The kits as the renderer reads them off the players' materials: every pairing of the 32 teams
// told apart by the two sides' shirts, the keepers by their colours from both, the away side in
// its second kit only when the first kits clash; a kit picture read back part by part with its
// pattern; and the shipped kick-off and match scenes dressing Brazil against Ecuador, radar included.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "content/game_art.h"
#include "content/game_scenes.h"
#include "content/kit_materials.h"
#include "content/teams.h"
#include "match/game_manager.h"
#include "match/scene_contract.h"
#include "platform/headless_runner.h"
#include "platform/material.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"
#include "presentation/radar_system.h"
#include "shell/figure_mesh.h"

namespace tl {
namespace {

// Checks kits by reading colours back out of the textures the materials carry. The pairing test
// dresses the shared materials, lets SettleMatchKits change them, then reduces each shirt to its
// main colours and measures the closest pair against the clash limit. A second test paints known
// kits and reads them back without a scene. The last two load the real scenes and read what
// figures and radar dots show. Because the materials are shared, the fixtures save their textures
// first and put them back afterwards.
Rgb ToRgb(const Vector4& c) {
  const auto byte = [](float v) {
    // Rounds instead of truncating, so a byte stored as a fraction comes back whole: 117 / 255 *
    // 255 may land just under 117, which a plain cast would turn into 116.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {byte(c.r), byte(c.g), byte(c.b)};
}

// The colours covering at least a quarter of a shirt's body, as the renderer reads it.
std::vector<Rgb> ShirtColoursRead(const KitColors& kit) {
  // A panel count of zero means one colour over the whole body, so the panels are not looked at.
  if (kit.panelCount == 0) return {ToRgb(kit.shirt)};
  // Keyed by colour, so separate stripes or cells of one colour add up to a single area.
  std::map<std::tuple<int, int, int>, int> cells;
  for (int i = 0; i < kit.panelCount; ++i) {
    const ShirtPanel& p = kit.panels[static_cast<size_t>(i)];
    const Rgb c = ToRgb(p.color);
    // Right and bottom are exclusive: a panel from column 2 to 4 and row 0 to 3 adds 2 * 3 = 6
    // cells.
    cells[{c.r, c.g, c.b}] += (p.right - p.left) * (p.bottom - p.top);
  }
  std::vector<Rgb> out;
  // Multiplying keeps the quarter test in whole numbers. On a body of 48 cells a colour with 12
  // would stay and one with 11 would drop out.
  for (const auto& [c, count] : cells)
    if (count * 4 >= kMaxShirtPanels)
      out.push_back({static_cast<uint8_t>(std::get<0>(c)), static_cast<uint8_t>(std::get<1>(c)),
                     static_cast<uint8_t>(std::get<2>(c))});
  return out;
}

// Returns the distance of the closest pair, because two shirts can be confused as soon as one main
// colour of each is alike. If either list is empty the result stays at 1e9.
float Difference(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
  float smallest = 1e9f;
  for (const Rgb& x : a)
    for (const Rgb& y : b) smallest = std::min(smallest, DeltaE2000(x, y));
  return smallest;
}

// The material must have a main texture, as it is dereferenced unchecked.
KitColors Worn(const MaterialPtr& material) {
  return ReadKitPicture(*material->mainTexture);
}

// The shared kit materials, dressed by a test and put back as they were after it.
class DressedKits : public ::testing::Test {
 protected:
  DressedKits() {
    for (const MaterialPtr* m : All()) saved_.push_back((*m)->mainTexture);
  }
  ~DressedKits() override {
    // Matches textures to materials by index, so All() has to give the same order here as in the
    // constructor.
    for (size_t i = 0; i < All().size(); ++i) (*All()[i])->mainTexture = saved_[i];
  }
  static std::vector<const MaterialPtr*> All() {
    const KitMaterials& m = SharedKitMaterials();
    return {&m.userKit, &m.computerKit, &m.userKitHD, &m.computerKitHD, &m.userKeeper, &m.computerKeeper};
  }
  // As the kick-off screen dresses them: each side in its first kit.
  static void Dress(int user, int computer) {
    // The keepers' materials are left alone here; the pairing test reads them after
    // SettleMatchKits has run.
    const KitMaterials& m = SharedKitMaterials();
    const GameArt& art = GameArt::Get();
    m.userKit->mainTexture = art.teams[static_cast<size_t>(user)].kit;
    m.userKitHD->mainTexture = art.teams[static_cast<size_t>(user)].kitHD;
    m.computerKit->mainTexture = art.teams[static_cast<size_t>(computer)].kit;
    m.computerKitHD->mainTexture = art.teams[static_cast<size_t>(computer)].kitHD;
  }

 private:
  std::vector<TexturePtr> saved_;
};

TEST_F(DressedKits, EveryPairingIsToldApartByTheShirtsAndTheKeepersStandOutFromBothSides) {
  const GameArt& art = GameArt::Get();
  const KitMaterials& m = SharedKitMaterials();
  // Counted across the pairings so that the end of the test can show the second-kit branch was
  // really taken.
  int secondKits = 0;
  // Goes through both orders of each pair, since the away side is the one that changes: 32 teams
  // would give 32 * 31 = 992 pairings.
  for (int user = 0; user < kTeamCount; ++user)
    for (int computer = 0; computer < kTeamCount; ++computer) {
      if (user == computer) continue;
      const TeamInfo& home = Teams()[static_cast<size_t>(user)];
      const TeamInfo& away = Teams()[static_cast<size_t>(computer)];
      SCOPED_TRACE(std::string(home.name) + " against " + away.name);
      // Needed on every pass, because the pass before may have left a second kit in the shared
      // materials.
      Dress(user, computer);
      const MatchKits kits = SettleMatchKits();
      // SettleMatchKits takes no arguments, so the right team numbers show that it recognised the
      // teams from the kits just dressed.
      EXPECT_EQ(kits.userTeam, user);
      EXPECT_EQ(kits.computerTeam, computer);
      // The away side changes only when the first kits clash; the home side never does.
      const bool clash = KitsClash(home.first, away.first);
      EXPECT_EQ(kits.computerInSecondKit, clash);
      EXPECT_EQ(m.userKit->mainTexture, art.teams[static_cast<size_t>(user)].kit);
      EXPECT_EQ(m.computerKit->mainTexture, clash ? art.teams[static_cast<size_t>(computer)].secondKit
                                                  : art.teams[static_cast<size_t>(computer)].kit);
      EXPECT_EQ(m.computerKitHD->mainTexture, clash ? art.teams[static_cast<size_t>(computer)].secondKitHD
                                                    : art.teams[static_cast<size_t>(computer)].kitHD);
      secondKits += clash ? 1 : 0;

      const std::vector<Rgb> userShirt = ShirtColoursRead(Worn(m.userKit));
      const std::vector<Rgb> computerShirt = ShirtColoursRead(Worn(m.computerKit));
      // Read from the pictures after settling, so this covers what is worn and not just the
      // decision that was reported.
      EXPECT_GE(Difference(userShirt, computerShirt), kKitClashDifference);
      // Each keeper is held against both sides' shirts; the two keepers are not compared with each
      // other.
      for (const MaterialPtr* keeper : {&m.userKeeper, &m.computerKeeper}) {
        const std::vector<Rgb> keeperShirt = ShirtColoursRead(Worn(*keeper));
        EXPECT_GE(Difference(keeperShirt, userShirt), kKitClashDifference) << (*keeper)->name();
        EXPECT_GE(Difference(keeperShirt, computerShirt), kKitClashDifference) << (*keeper)->name();
      }
      // Settling again changes nothing: the match scene settles them at each half.
      const MatchKits again = SettleMatchKits();
      EXPECT_EQ(again.computerInSecondKit, kits.computerInSecondKit);
      EXPECT_EQ(again.keepers.home, kits.keepers.home);
      EXPECT_EQ(again.keepers.away, kits.keepers.away);
    }
  EXPECT_GT(secondKits, 0);
}

TEST(KitPicture, IsReadBackPartByPartWithTheShirtsPatternInAsFewPanelsAsItAllows) {
  using namespace kit_picture;
  const Rgb sky{117, 170, 219}, white{255, 255, 255}, red{206, 17, 38}, navy{20, 35, 90}, black{20, 20, 20};
  struct Case {
    const char* what;
    Kit kit;
    // A negative number leaves the count unchecked, as for the sash; its panels still go through
    // the tiling check.
    int panels;  // 0: one colour all over the body
  };
  const Case cases[] = {
      {"plain", {red, white, KitPattern::Plain, white, navy, black}, 0},
      {"stripes: one panel a stripe", {sky, white, KitPattern::Stripes, sky, black, white}, kBodyColumns},
      {"hoops: one panel a hoop", {navy, red, KitPattern::Hoops, navy, navy, red}, kBodyRows},
      {"checks: one panel a cell",
       {red, white, KitPattern::Checks, red, white, navy},
       kBodyColumns * kBodyRows},
      {"sash", {white, red, KitPattern::Sash, white, white, white}, -1},
  };
  for (const Case& c : cases)
    for (const int size : {GameArt::kKitSize, GameArt::kKitHDSize}) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(size));
      // A round trip from kit to picture and back. The expected values are the same at both sizes,
      // so reading must not depend on the resolution.
      const TexturePtr picture = PaintKit(c.kit, size).ToTexture("kit");
      const KitColors read = ReadKitPicture(*picture);
      EXPECT_EQ(ToRgb(read.sleeves), c.kit.sleeves);
      EXPECT_EQ(ToRgb(read.shorts), c.kit.shorts);
      EXPECT_EQ(ToRgb(read.socks), c.kit.socks);
      // Holds for patterned kits too: the base shirt colour is reported even when panels cover the
      // body.
      EXPECT_EQ(ToRgb(read.shirt), c.kit.shirt);
      if (c.panels >= 0) {
        EXPECT_EQ(read.panelCount, c.panels);
      }
      // The panels tile the body once, each cell in the pattern's colour.
      int covered[kBodyRows][kBodyColumns] = {};
      // Marks every cell a panel covers and compares its colour with ShirtCell, which gives the
      // pattern's colour for that cell.
      for (int i = 0; i < read.panelCount; ++i) {
        const ShirtPanel& p = read.panels[static_cast<size_t>(i)];
        for (int row = p.top; row < p.bottom; ++row)
          for (int column = p.left; column < p.right; ++column) {
            ++covered[row][column];
            EXPECT_EQ(ToRgb(p.color), ShirtCell(c.kit, column, row)) << column << ", " << row;
          }
      }
      // Exactly one visit per cell: 0 would be a gap and 2 an overlap. A plain shirt has no
      // panels, so the loop is skipped for it.
      for (int row = 0; row < kBodyRows && read.panelCount > 0; ++row)
        for (int column = 0; column < kBodyColumns; ++column) {
          EXPECT_EQ(covered[row][column], 1) << column << ", " << row;
        }
    }
}

// The shipped scenes: the teams chosen as the selection screens choose them, the kick-off screen
// dressing the materials, then the match in both halves.
class ShippedKits : public DressedKits {
 protected:
  // The base class has already saved the textures by now, and it restores them after this class's
  // destructor has taken the runner down.
  ShippedKits() {
    StaticState::ResetAll();
    runner_ = std::make_unique<HeadlessRunner>();
    RegisterGameScenes(runner_->engine().sceneManager());
  }
  ~ShippedKits() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  // Has to come before StartHalf, since loading the kick-off scene is what dresses the materials
  // from these choices. A failed ASSERT leaves this helper but not the test that called it.
  void Choose(int user, int computer) {
    const GameArt& art = GameArt::Get();
    GameManager& match = GameManager::SharedObject();
    match.cloth = art.teams[static_cast<size_t>(user)].kit;
    match.playerTeamHDTexture = art.teams[static_cast<size_t>(user)].kitHD;
    match.opcloth = art.teams[static_cast<size_t>(computer)].kit;
    match.opponentTeamHDTexture = art.teams[static_cast<size_t>(computer)].kitHD;
    ASSERT_TRUE(runner_->engine().sceneManager().LoadNow("KickOffScene"));
    runner_->Step();
  }
  void StartHalf(bool first) {
    // Set before the load, so the scene already starts in the chosen half. Each call loads the
    // scene again, so callers must look their figures up afresh.
    GameManager::SharedObject().IsFirstHalf = first;
    ASSERT_TRUE(runner_->engine().sceneManager().LoadNow("MatchScene"));
    runner_->Step();
  }
  Scene& scene() { return runner_->engine().scene(); }
  // What a figure wears as the renderer reads it.
  KitColors WornBy(const GameObject& figure) {
    return ReadKitPicture(*figure.GetComponent<MeshRenderer>()->material()->mainTexture);
  }
  std::unique_ptr<HeadlessRunner> runner_;
};

Rgb DotColour(const TexturePtr& dot) {
  // Index of the centre pixel in a row-by-row byte array: for a 16 by 16 dot it is 8 * 16 + 8 =
  // 136, times the bytes per pixel. That one pixel stands for the whole dot.
  const size_t middle = (static_cast<size_t>(dot->height() / 2) * static_cast<size_t>(dot->width()) +
                         static_cast<size_t>(dot->width() / 2)) *
                        Texture::kBytesPerPixel;
  return {dot->pixels()[middle], dot->pixels()[middle + 1], dot->pixels()[middle + 2]};
}

TEST_F(ShippedKits, BrazilAgainstEcuadorPlaysEcuadorInItsSecondKitAndTheRadarInTheKitsColours) {
  constexpr int kBrazil = 0, kEcuador = 17;
  const TeamInfo& brazil = Teams()[kBrazil];
  const TeamInfo& ecuador = Teams()[kEcuador];
  // Guards the index, so a reordered team table stops the test here instead of showing up as wrong
  // colours further down.
  ASSERT_STREQ(ecuador.name, "Ecuador");
  Choose(kBrazil, kEcuador);
  // Choose is not called again for the second half, so that pass starts from whatever the first
  // half left in the materials.
  for (const bool firstHalf : {true, false}) {
    SCOPED_TRACE(firstHalf ? "first half" : "second half");
    StartHalf(firstHalf);
    const GameObject* userKeeper = scene().FindWithTag(contract::tags::kUserKeeper);
    const GameObject* computerKeeper = scene().FindWithTag(contract::tags::kComputerKeeper);
    ASSERT_TRUE(userKeeper && computerKeeper);
    for (const GameObject* p : scene().FindAllWithTag(contract::tags::kUserPlayer)) {
      const KitColors kit = WornBy(*p);
      EXPECT_EQ(ToRgb(kit.shirt), brazil.first.shirt);
      EXPECT_EQ(ToRgb(kit.shorts), brazil.first.shorts);
      EXPECT_EQ(ToRgb(kit.socks), brazil.first.socks);
    }
    for (const char* tag : {contract::tags::kStriker, contract::tags::kMidfielder, contract::tags::kDefender})
      for (const GameObject* p : scene().FindAllWithTag(tag)) {
        const KitColors kit = WornBy(*p);
        EXPECT_EQ(ToRgb(kit.shirt), ecuador.second.shirt) << tag;
        EXPECT_EQ(ToRgb(kit.sleeves), ecuador.second.sleeves) << tag;
      }
    // The keepers' colours are read from the scene, not fixed here. They must stand out from both
    // shirts, and then serve as the expected colours of their radar dots.
    const Rgb userKeeperShirt = ToRgb(WornBy(*userKeeper).shirt);
    const Rgb computerKeeperShirt = ToRgb(WornBy(*computerKeeper).shirt);
    for (const Rgb& keeper : {userKeeperShirt, computerKeeperShirt}) {
      EXPECT_GE(DeltaE2000(keeper, brazil.first.shirt), kKitClashDifference);
      EXPECT_GE(DeltaE2000(keeper, ecuador.second.shirt), kKitClashDifference);
    }

    // The radar's dots: each tag's in the colours its figures wear.
    const RadarSystem* radar = nullptr;
    // The radar is found by its component, going through the scene's objects.
    for (const auto& o : scene().objects())
      if (const auto* r = o->GetComponent<RadarSystem>()) radar = r;
    ASSERT_NE(radar, nullptr);
    const std::map<std::string, Rgb> expected = {{contract::tags::kUserPlayer, brazil.first.shirt},
                                                 {contract::tags::kStriker, ecuador.second.shirt},
                                                 {contract::tags::kMidfielder, ecuador.second.shirt},
                                                 {contract::tags::kDefender, ecuador.second.shirt},
                                                 {contract::tags::kUserKeeper, userKeeperShirt},
                                                 {contract::tags::kComputerKeeper, computerKeeperShirt}};
    // The two lists are read in parallel, a tag and its dot sharing an index, so their sizes must
    // agree before the loop.
    ASSERT_EQ(radar->Navtexture.size(), radar->EnemyTag.size());
    // Tags without an expected colour are passed over.
    for (size_t i = 0; i < radar->EnemyTag.size(); ++i)
      if (auto it = expected.find(radar->EnemyTag[i]); it != expected.end()) {
        EXPECT_EQ(DotColour(radar->Navtexture[i]), it->second) << it->first;
      }
  }
}

TEST_F(ShippedKits, BrazilAgainstCroatiaPlaysCroatiaInItsCheckedFirstKit) {
  constexpr int kBrazil = 0, kCroatia = 1;
  Choose(kBrazil, kCroatia);
  StartHalf(true);
  const KitColors kit = WornBy(*scene().FindWithTag(contract::tags::kStriker));
  // Neighbouring cells of a chequerboard differ, so none can be merged and the panel count reaches
  // its maximum.
  EXPECT_EQ(kit.panelCount, kMaxShirtPanels) << "the chequerboard, cell by cell";
  const std::vector<Rgb> colours = ShirtColoursRead(kit);
  ASSERT_EQ(colours.size(), 2u);
  // The colours come out in order of their red, green and blue values, not shirt first. The
  // smallest difference therefore works as a test of membership, and this line and the next
  // together pin both colours down.
  EXPECT_LT(Difference(colours, {Teams()[kCroatia].first.shirt}), 1.0f);
  EXPECT_LT(Difference(colours, {Teams()[kCroatia].first.trim}), 1.0f);
}

}  // namespace
}  // namespace tl
