#include "content/teams.h"

namespace tl {

namespace {
// Colours of the flags and kits, close to the official ones.
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{20, 20, 20};
constexpr Rgb kRed{206, 17, 38};
constexpr Rgb kDarkRed{170, 20, 40};
constexpr Rgb kBlue{0, 56, 168};
constexpr Rgb kNavy{20, 35, 90};
constexpr Rgb kSky{117, 170, 219};
constexpr Rgb kGreen{0, 146, 70};
constexpr Rgb kDarkGreen{0, 102, 51};
constexpr Rgb kYellow{255, 214, 0};
constexpr Rgb kGold{252, 209, 22};
constexpr Rgb kOrange{247, 127, 0};
constexpr Rgb kBrown{130, 90, 40};

constexpr float kClashDistance = 90.0f;  // RGB distance under which two colours look alike on a kit

// ---- flags: each paints the whole picture (3:2), positions in fractions ----
void Brazil(Canvas& c) {
  c.Fill(kGreen);
  c.Polygon({0.5f, 0.1f, 0.92f, 0.5f, 0.5f, 0.9f, 0.08f, 0.5f}, kYellow);
  c.Disc(0.5f, 0.5f, 0.22f, kBlue);
  c.Rectangle(0.36f, 0.47f, 0.64f, 0.53f, kWhite);
}
void Croatia(Canvas& c) {
  c.HorizontalBands({kRed, kWhite, kBlue});
  c.Checks(0.36f, 0.18f, 0.64f, 0.74f, 5, kRed, kWhite);
}
void Mexico(Canvas& c) {
  c.VerticalBands({kDarkGreen, kWhite, kRed});
  c.Disc(0.5f, 0.5f, 0.14f, kBrown);
  c.Disc(0.5f, 0.5f, 0.08f, kDarkGreen);
}
void Cameroon(Canvas& c) {
  c.VerticalBands({kDarkGreen, kRed, kYellow});
  c.Star(0.5f, 0.5f, 0.15f, kYellow);
}
void Spain(Canvas& c) {
  c.HorizontalBands({kRed, kYellow, kRed}, {1, 2, 1});
  c.Rectangle(0.25f, 0.38f, 0.33f, 0.62f, kDarkRed);
}
void Netherlands(Canvas& c) {
  c.HorizontalBands({kRed, kWhite, kBlue});
}
void Chile(Canvas& c) {
  c.HorizontalBands({kWhite, kRed});
  c.Rectangle(0.0f, 0.0f, 0.333f, 0.5f, kBlue);
  c.Star(0.1667f, 0.25f, 0.13f, kWhite);
}
void Australia(Canvas& c) {
  c.Fill(kNavy);
  c.Rectangle(0.0f, 0.0f, 0.5f, 0.5f, kWhite);
  c.Rectangle(0.0f, 0.1667f, 0.5f, 0.333f, kRed);
  c.Rectangle(0.2f, 0.0f, 0.3f, 0.5f, kRed);
  c.Star(0.25f, 0.77f, 0.12f, kWhite);
  c.Star(0.75f, 0.22f, 0.07f, kWhite);
  c.Star(0.85f, 0.45f, 0.07f, kWhite);
  c.Star(0.75f, 0.8f, 0.07f, kWhite);
  c.Star(0.64f, 0.5f, 0.07f, kWhite);
}
void Colombia(Canvas& c) {
  c.HorizontalBands({kYellow, kBlue, kRed}, {2, 1, 1});
}
void Greece(Canvas& c) {
  const Rgb blue{13, 94, 175};
  c.HorizontalBands({blue, kWhite, blue, kWhite, blue, kWhite, blue, kWhite, blue});
  c.Rectangle(0.0f, 0.0f, 0.37f, 0.555f, blue);
  c.Rectangle(0.0f, 0.222f, 0.37f, 0.333f, kWhite);
  c.Rectangle(0.148f, 0.0f, 0.222f, 0.555f, kWhite);
}
void IvoryCoast(Canvas& c) {
  c.VerticalBands({kOrange, kWhite, kGreen});
}
void Japan(Canvas& c) {
  c.Fill(kWhite);
  c.Disc(0.5f, 0.5f, 0.3f, Rgb{188, 0, 45});
}
void Uruguay(Canvas& c) {
  const Rgb blue{0, 56, 168};
  c.HorizontalBands({kWhite, blue, kWhite, blue, kWhite, blue, kWhite, blue, kWhite});
  c.Rectangle(0.0f, 0.0f, 0.37f, 0.555f, kWhite);
  c.Disc(0.185f, 0.277f, 0.16f, kGold);
  c.Disc(0.185f, 0.277f, 0.09f, Rgb{230, 160, 20});
}
void CostaRica(Canvas& c) {
  c.HorizontalBands({kNavy, kWhite, kRed, kWhite, kNavy}, {1, 1, 2, 1, 1});
  c.Disc(0.3f, 0.5f, 0.1f, kWhite);
}
void England(Canvas& c) {
  c.Fill(kWhite);
  c.Cross(0.5f, 0.5f, 0.2f, kRed);
}
void Italy(Canvas& c) {
  c.VerticalBands({kGreen, kWhite, kRed});
}
void Switzerland(Canvas& c) {
  c.Fill(kRed);
  c.Rectangle(0.43f, 0.2f, 0.57f, 0.8f, kWhite);
  c.Rectangle(0.3f, 0.4f, 0.7f, 0.6f, kWhite);
}
void Ecuador(Canvas& c) {
  c.HorizontalBands({kYellow, kBlue, kRed}, {2, 1, 1});
  c.Disc(0.5f, 0.5f, 0.16f, kBrown);
  c.Disc(0.5f, 0.48f, 0.1f, kSky);
}
void France(Canvas& c) {
  c.VerticalBands({Rgb{0, 35, 149}, kWhite, Rgb{237, 41, 57}});
}
void Honduras(Canvas& c) {
  const Rgb blue{0, 115, 207};
  c.HorizontalBands({blue, kWhite, blue});
  c.Star(0.5f, 0.5f, 0.07f, blue);
  c.Star(0.38f, 0.42f, 0.07f, blue);
  c.Star(0.62f, 0.42f, 0.07f, blue);
  c.Star(0.38f, 0.58f, 0.07f, blue);
  c.Star(0.62f, 0.58f, 0.07f, blue);
}
void Argentina(Canvas& c) {
  c.HorizontalBands({kSky, kWhite, kSky});
  c.Disc(0.5f, 0.5f, 0.1f, kGold);
}
void Bosnia(Canvas& c) {
  c.Fill(Rgb{0, 35, 149});
  c.Polygon({0.28f, 0.0f, 0.78f, 0.0f, 0.78f, 1.0f}, kGold);
  for (int i = 0; i < 7; ++i) c.Star(0.2f + i * 0.075f, 0.06f + i * 0.145f, 0.06f, kWhite);
}
void Iran(Canvas& c) {
  c.HorizontalBands({Rgb{35, 159, 64}, kWhite, Rgb{218, 0, 0}});
  c.Disc(0.5f, 0.5f, 0.1f, Rgb{218, 0, 0});
  c.Disc(0.5f, 0.5f, 0.06f, kWhite);
}
void Nigeria(Canvas& c) {
  c.VerticalBands({Rgb{0, 135, 81}, kWhite, Rgb{0, 135, 81}});
}
void Germany(Canvas& c) {
  c.HorizontalBands({kBlack, Rgb{221, 0, 0}, Rgb{255, 206, 0}});
}
void Portugal(Canvas& c) {
  c.VerticalBands({Rgb{0, 102, 0}, Rgb{255, 0, 0}}, {2, 3});
  c.Disc(0.4f, 0.5f, 0.2f, kYellow);
  c.Disc(0.4f, 0.5f, 0.12f, kRed);
  c.Disc(0.4f, 0.5f, 0.07f, kWhite);
}
void Ghana(Canvas& c) {
  c.HorizontalBands({kRed, kGold, Rgb{0, 107, 63}});
  c.Star(0.5f, 0.5f, 0.16f, kBlack);
}
void Usa(Canvas& c) {
  const Rgb red{178, 34, 52};
  c.HorizontalBands({red, kWhite, red, kWhite, red, kWhite, red, kWhite, red, kWhite, red, kWhite, red});
  c.Rectangle(0.0f, 0.0f, 0.4f, 0.538f, Rgb{60, 59, 110});
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 5; ++col) c.Star(0.05f + col * 0.075f, 0.08f + row * 0.125f, 0.045f, kWhite);
}
void Belgium(Canvas& c) {
  c.VerticalBands({kBlack, Rgb{253, 218, 36}, Rgb{239, 51, 64}});
}
void Algeria(Canvas& c) {
  c.VerticalBands({Rgb{0, 98, 51}, kWhite});
  c.Crescent(0.5f, 0.5f, 0.25f, 0.055f, 0.2f, kRed);
  c.Star(0.6f, 0.5f, 0.1f, kRed);
}
void Russia(Canvas& c) {
  c.HorizontalBands({kWhite, Rgb{0, 57, 166}, Rgb{213, 43, 30}});
}
void SouthKorea(Canvas& c) {
  c.Fill(kWhite);
  c.SplitDisc(0.5f, 0.5f, 0.25f, Rgb{205, 46, 58}, Rgb{0, 71, 160});
  c.Rectangle(0.1f, 0.12f, 0.22f, 0.2f, kBlack);
  c.Rectangle(0.78f, 0.12f, 0.9f, 0.2f, kBlack);
  c.Rectangle(0.1f, 0.8f, 0.22f, 0.88f, kBlack);
  c.Rectangle(0.78f, 0.8f, 0.9f, 0.88f, kBlack);
}

// Groups of a real world cup draw, in group order.
const std::array<TeamInfo, kTeamCount> kTeams = {{
    // Group A
    {"Brazil", kYellow, kBlue, KitPattern::Plain, Brazil},
    {"Croatia", kRed, kWhite, KitPattern::Checks, Croatia},
    {"Mexico", kDarkGreen, kWhite, KitPattern::Plain, Mexico},
    {"Cameroon", kGreen, kYellow, KitPattern::Plain, Cameroon},
    // Group B
    {"Spain", kRed, kYellow, KitPattern::Plain, Spain},
    {"Netherlands", kOrange, kWhite, KitPattern::Plain, Netherlands},
    {"Chile", kRed, kBlue, KitPattern::Plain, Chile},
    {"Australia", kGold, kDarkGreen, KitPattern::Plain, Australia},
    // Group C
    {"Colombia", kYellow, kNavy, KitPattern::Plain, Colombia},
    {"Greece", kWhite, kBlue, KitPattern::Plain, Greece},
    {"Ivory Coast", kOrange, kGreen, KitPattern::Plain, IvoryCoast},
    {"Japan", kNavy, kWhite, KitPattern::Plain, Japan},
    // Group D
    {"Uruguay", kSky, kBlack, KitPattern::Plain, Uruguay},
    {"Costa Rica", kRed, kNavy, KitPattern::Plain, CostaRica},
    {"England", kWhite, kNavy, KitPattern::Plain, England},
    {"Italy", kBlue, kWhite, KitPattern::Plain, Italy},
    // Group E
    {"Switzerland", kRed, kWhite, KitPattern::Plain, Switzerland},
    {"Ecuador", kYellow, kBlue, KitPattern::Plain, Ecuador},
    {"France", kNavy, kWhite, KitPattern::Plain, France},
    {"Honduras", kWhite, kSky, KitPattern::Plain, Honduras},
    // Group F
    {"Argentina", kSky, kWhite, KitPattern::Stripes, Argentina},
    {"Bosnia", kBlue, kGold, KitPattern::Plain, Bosnia},
    {"Iran", kWhite, kRed, KitPattern::Plain, Iran},
    {"Nigeria", kGreen, kWhite, KitPattern::Plain, Nigeria},
    // Group G
    {"Germany", kWhite, kBlack, KitPattern::Plain, Germany},
    {"Portugal", kDarkRed, kDarkGreen, KitPattern::Plain, Portugal},
    {"Ghana", kYellow, kGreen, KitPattern::Plain, Ghana},
    {"USA", kNavy, kRed, KitPattern::Plain, Usa},
    // Group H
    {"Belgium", kRed, kBlack, KitPattern::Plain, Belgium},
    {"Algeria", kGreen, kWhite, KitPattern::Plain, Algeria},
    {"Russia", kWhite, kBlue, KitPattern::Plain, Russia},
    {"South Korea", kRed, kBlue, KitPattern::Plain, SouthKorea},
}};
}  // namespace

const std::array<TeamInfo, kTeamCount>& Teams() {
  return kTeams;
}

std::string GroupLetter(int teamIndex) {
  if (teamIndex < 0 || teamIndex >= kTeamCount) return "";
  return std::string(1, static_cast<char>('A' + teamIndex / kTeamsPerGroup));
}

bool KitsClash(const TeamInfo& a, const TeamInfo& b) {
  return ColourDistance(a.shirt, b.shirt) < kClashDistance &&
         ColourDistance(a.second, b.second) < kClashDistance;
}

}  // namespace tl
