/*
 * Holds the table of teams with their flag painters and kits, and decides which kits and keeper
 * colours can be told apart on the pitch. Colours go from sRGB to Lab and are compared with the
 * CIEDE2000 formula. ShirtDifference reduces two kits to one number, from which AwayKit picks the
 * visitors' kit and ChooseKeeperColours picks both keepers' shirts. The tables are constant and
 * the functions keep no state, but the keepers' choice needs the outfield kits settled first.
 */
#include "content/teams.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tl {

namespace {
// Colours of the flags and kits, close to the official ones.
constexpr Rgb kWhite{255, 255, 255};
// KeeperKit compares against this constant to spot the black keeper, so the palette must use the
// same value.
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
constexpr Rgb kTeal{0, 150, 150};

// Short names for the patterns, so that each kit in the table below stays on one line.
constexpr KitPattern Plain = KitPattern::Plain;
constexpr KitPattern Checks = KitPattern::Checks;
constexpr KitPattern Stripes = KitPattern::Stripes;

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
  // Painted after the larger disc, so that a brown ring stays visible around it.
  c.Disc(0.5f, 0.5f, 0.08f, kDarkGreen);
}
void Cameroon(Canvas& c) {
  c.VerticalBands({kDarkGreen, kRed, kYellow});
  c.Star(0.5f, 0.5f, 0.15f, kYellow);
}
void Spain(Canvas& c) {
  c.HorizontalBands({kRed, kYellow, kRed}, {1, 2, 1});
  // Lies inside the yellow band, which with weights 1, 2, 1 runs from 0.25 to 0.75 of the height.
  c.Rectangle(0.25f, 0.38f, 0.33f, 0.62f, kDarkRed);
}
void Netherlands(Canvas& c) {
  c.HorizontalBands({kRed, kWhite, kBlue});
}
void Chile(Canvas& c) {
  c.HorizontalBands({kWhite, kRed});
  c.Rectangle(0.0f, 0.0f, 0.333f, 0.5f, kBlue);
  // The centre of the blue corner: half of 0.333 across and half of 0.5 down.
  c.Star(0.1667f, 0.25f, 0.13f, kWhite);
}
void Australia(Canvas& c) {
  c.Fill(kNavy);
  c.Rectangle(0.0f, 0.0f, 0.5f, 0.5f, kWhite);
  // The middle third of the corner's height; the upright bar below takes the middle fifth of its
  // width, 0.2 to 0.3 of 0.5.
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
  // Five of the nine bands high (5/9 = 0.555) and square on a 3:2 picture, as 0.37 × 3 and 0.555 ×
  // 2 are both 1.11. The cross's arms are the third of those five bands and the middle fifth of
  // the width, 0.148 to 0.222.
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
  // Centred in the white corner, at half of 0.37 and half of 0.555.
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
  // Fractions are of different lengths on a 3:2 picture, so the two bars have different numbers
  // for equal arms: 0.6 of the height and 0.4 of the width are both 1.2 units long.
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
  // The stars step along the triangle's slanted edge, from (0.2, 0.06) to (0.65, 0.93), keeping
  // about 0.1 of the width away from it.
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
  // Centred on the seam of the two bands: weights 2 and 3 put it at 2/5 = 0.4.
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
  // Seven of the thirteen stripes high, 7/13 = 0.538, so its lower edge meets a stripe's edge.
  c.Rectangle(0.0f, 0.0f, 0.4f, 0.538f, Rgb{60, 59, 110});
  // A simplified grid of twenty stars, with centres from (0.05, 0.08) to (0.35, 0.455), which
  // keeps them inside the blue corner.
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

// Groups of a real world cup draw, in group order. Kits: shirt, trim, pattern, sleeves, shorts,
// socks; the first kit, then the second.
const std::array<TeamInfo, kTeamCount> kTeams = {{
    // Group A
    {"Brazil",
     {kYellow, kGreen, Plain, kYellow, kBlue, kWhite},
     {kBlue, kWhite, Plain, kBlue, kWhite, kBlue},
     Brazil},
    {"Croatia",
     {kRed, kWhite, Checks, kRed, kWhite, kBlue},
     {kNavy, kBlue, Checks, kNavy, kNavy, kNavy},
     Croatia},
    {"Mexico",
     {kDarkGreen, kWhite, Plain, kDarkGreen, kWhite, kRed},
     {kWhite, kDarkGreen, Plain, kWhite, kDarkGreen, kWhite},
     Mexico},
    {"Cameroon",
     {kGreen, kRed, Plain, kGreen, kRed, kYellow},
     {kYellow, kGreen, Plain, kYellow, kGreen, kYellow},
     Cameroon},
    // Group B
    {"Spain",
     {kRed, kYellow, Plain, kRed, kNavy, kNavy},
     {kYellow, kRed, Plain, kYellow, kNavy, kYellow},
     Spain},
    {"Netherlands",
     {kOrange, kWhite, Plain, kOrange, kWhite, kOrange},
     {kNavy, kOrange, Plain, kNavy, kNavy, kNavy},
     Netherlands},
    {"Chile",
     {kRed, kBlue, Plain, kRed, kBlue, kWhite},
     {kBlue, kWhite, Plain, kBlue, kWhite, kWhite},
     Chile},
    {"Australia",
     {kGold, kDarkGreen, Plain, kGold, kDarkGreen, kGold},
     {kDarkGreen, kGold, Plain, kDarkGreen, kDarkGreen, kGold},
     Australia},
    // Group C
    {"Colombia",
     {kYellow, kNavy, Plain, kYellow, kNavy, kWhite},
     {kNavy, kRed, Plain, kNavy, kNavy, kRed},
     Colombia},
    {"Greece",
     {kWhite, kBlue, Plain, kWhite, kBlue, kWhite},
     {kBlue, kWhite, Plain, kBlue, kWhite, kBlue},
     Greece},
    {"Ivory Coast",
     {kOrange, kGreen, Plain, kOrange, kWhite, kGreen},
     {kWhite, kOrange, Plain, kWhite, kOrange, kWhite},
     IvoryCoast},
    {"Japan",
     {kNavy, kWhite, Plain, kNavy, kWhite, kNavy},
     {kWhite, kNavy, Plain, kWhite, kNavy, kWhite},
     Japan},
    // Group D
    {"Uruguay",
     {kSky, kWhite, Plain, kSky, kBlack, kBlack},
     {kRed, kWhite, Plain, kRed, kBlack, kBlack},
     Uruguay},
    {"Costa Rica",
     {kRed, kNavy, Plain, kRed, kNavy, kWhite},
     {kNavy, kRed, Plain, kNavy, kNavy, kNavy},
     CostaRica},
    {"England",
     {kWhite, kNavy, Plain, kWhite, kNavy, kWhite},
     {kNavy, kRed, Plain, kNavy, kNavy, kNavy},
     England},
    {"Italy",
     {kBlue, kWhite, Plain, kBlue, kWhite, kBlue},
     {kWhite, kBlue, Plain, kWhite, kBlue, kWhite},
     Italy},
    // Group E
    {"Switzerland",
     {kRed, kWhite, Plain, kRed, kWhite, kRed},
     {kBlack, kRed, Plain, kBlack, kBlack, kBlack},
     Switzerland},
    {"Ecuador",
     {kYellow, kBlue, Plain, kYellow, kBlue, kRed},
     {kBlue, kYellow, Plain, kBlue, kBlue, kBlue},
     Ecuador},
    {"France",
     {kNavy, kWhite, Plain, kNavy, kWhite, kRed},
     {kWhite, kNavy, Plain, kWhite, kWhite, kWhite},
     France},
    {"Honduras",
     {kWhite, kSky, Plain, kWhite, kWhite, kWhite},
     {kNavy, kWhite, Plain, kNavy, kNavy, kNavy},
     Honduras},
    // Group F
    {"Argentina",
     {kSky, kWhite, Stripes, kSky, kBlack, kWhite},
     {kNavy, kSky, Plain, kNavy, kNavy, kNavy},
     Argentina},
    {"Bosnia",
     {kBlue, kGold, Plain, kBlue, kBlue, kWhite},
     {kWhite, kBlue, Plain, kWhite, kWhite, kWhite},
     Bosnia},
    {"Iran",
     {kWhite, kRed, Plain, kWhite, kWhite, kWhite},
     {kGreen, kWhite, Plain, kGreen, kWhite, kGreen},
     Iran},
    {"Nigeria",
     {kGreen, kWhite, Plain, kGreen, kGreen, kGreen},
     {kWhite, kGreen, Plain, kWhite, kGreen, kWhite},
     Nigeria},
    // Group G
    {"Germany",
     {kWhite, kBlack, Plain, kWhite, kBlack, kWhite},
     {kBlack, kWhite, Plain, kBlack, kBlack, kBlack},
     Germany},
    {"Portugal",
     {kDarkRed, kDarkGreen, Plain, kDarkRed, kDarkGreen, kDarkRed},
     {kTeal, kWhite, Plain, kTeal, kTeal, kTeal},
     Portugal},
    {"Ghana",
     {kYellow, kGreen, Plain, kYellow, kGreen, kYellow},
     {kWhite, kBlack, Plain, kWhite, kBlack, kWhite},
     Ghana},
    {"USA", {kNavy, kRed, Plain, kNavy, kNavy, kRed}, {kWhite, kNavy, Plain, kWhite, kNavy, kWhite}, Usa},
    // Group H
    {"Belgium",
     {kRed, kBlack, Plain, kRed, kBlack, kRed},
     {kYellow, kBlack, Plain, kYellow, kBlack, kYellow},
     Belgium},
    {"Algeria",
     {kGreen, kWhite, Plain, kGreen, kWhite, kGreen},
     {kWhite, kGreen, Plain, kWhite, kWhite, kGreen},
     Algeria},
    {"Russia",
     {kWhite, kBlue, Plain, kWhite, kBlue, kRed},
     {kBlue, kWhite, Plain, kBlue, kBlue, kBlue},
     Russia},
    {"South Korea",
     {kRed, kBlue, Plain, kRed, kBlue, kBlue},
     {kBlack, kRed, Plain, kBlack, kBlack, kBlack},
     SouthKorea},
}};

// The keepers' colours, far from every team's main colours: lime, pink, purple, cyan, orange, grey
// and black.
constexpr std::array<Rgb, kKeeperColourCount> kKeeperColours = {
    {{170, 230, 20}, {235, 60, 160}, {110, 40, 170}, {0, 200, 220}, kOrange, {128, 128, 128}, kBlack}};
}  // namespace

// Hands out the table itself, not a copy, so references to its teams stay valid while the program
// runs.
const std::array<TeamInfo, kTeamCount>& Teams() {
  return kTeams;
}

// Relies on the table's order, with the teams of a group side by side: index 5 is in the second
// group, so it gives "B". The range is tested first because integer division rounds towards zero
// and would put index -1 in group A.
std::string GroupLetter(int teamIndex) {
  if (teamIndex < 0 || teamIndex >= kTeamCount) return "";
  return std::string(1, static_cast<char>('A' + teamIndex / kTeamsPerGroup));
}

// Lab spaces colours roughly as the eye sees them, which plain RGB distances do not. White (255,
// 255, 255) comes out at about L 100, a 0, b 0, and pure black at L 0.
Lab ToLab(const Rgb& c) {
  const auto linear = [](uint8_t v) {
    const double u = v / 255.0;
    // Undoes the sRGB curve, since the matrix below holds only for linear light. The straight part
    // near black covers byte values up to 10, as 10/255 is 0.039 and 11/255 is 0.043.
    return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4);
  };
  const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
  // sRGB to XYZ, relative to the D65 white.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const auto f = [](double t) {
    constexpr double d = 6.0 / 29.0;
    // A straight line replaces the cube root near zero, where the root is too steep. The two meet
    // at t = d³, where both give 6/29, and f(0) = 4/29 makes L exactly 0.
    return t > d * d * d ? std::cbrt(t) : t / (3.0 * d * d) + 4.0 / 29.0;
  };
  const double fx = f(x), fy = f(y), fz = f(z);
  return {static_cast<float>(116.0 * fy - 16.0), static_cast<float>(500.0 * (fx - fy)),
          static_cast<float>(200.0 * (fy - fz))};
}

// The CIEDE2000 difference with its three weighting factors left at 1. It is 0 for equal colours
// and grows with the visible difference. Work is done in double and narrowed at the end.
float DeltaE2000(const Lab& x, const Lab& y) {
  constexpr double kPi = 3.14159265358979323846;
  const auto rad = [](double degrees) { return degrees * kPi / 180.0; };
  const auto pow7 = [](double v) { return v * v * v * v * v * v * v; };
  const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
  const double cMean = (c1 + c2) / 2.0;
  // Stretches the a axis for dull colours: g is 0.5 at zero chroma, about 0.15 at a mean chroma of
  // 25 and close to 0 for vivid colours. Chroma and hue are computed again from the stretched
  // values.
  const double g = 0.5 * (1.0 - std::sqrt(pow7(cMean) / (pow7(cMean) + pow7(25.0))));
  const double a1 = (1.0 + g) * x.a, a2 = (1.0 + g) * y.a;
  const double cp1 = std::hypot(a1, static_cast<double>(x.b)), cp2 = std::hypot(a2, static_cast<double>(y.b));
  // Hue in degrees from 0 up to 360. A pure grey has no hue and gets 0, which the mean hue below
  // relies on.
  const auto hue = [](double b, double a) {
    if (a == 0.0 && b == 0.0) return 0.0;
    const double h = std::atan2(b, a) * 180.0 / kPi;
    return h < 0.0 ? h + 360.0 : h;
  };
  const double h1 = hue(x.b, a1), h2 = hue(y.b, a2);
  const double dL = static_cast<double>(y.L) - x.L;
  const double dC = cp2 - cp1;
  double dh = 0.0;
  // Takes the short way round the circle: from 350 to 10 the plain difference is -340, which
  // becomes 20. With a grey on either side the hue difference stays 0.
  if (cp1 * cp2 != 0.0) {
    dh = h2 - h1;
    if (dh > 180.0) dh -= 360.0;
    if (dh < -180.0) dh += 360.0;
  }
  // Turns the angle into a distance on the scale of chroma, so the same angle counts for more
  // between vivid colours than between dull ones.
  const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2.0));
  const double lMean = (static_cast<double>(x.L) + y.L) / 2.0;
  const double cpMean = (cp1 + cp2) / 2.0;
  // If one colour is grey its hue is 0, so the sum is already the other colour's hue and must not
  // be halved.
  double hMean = h1 + h2;
  if (cp1 * cp2 != 0.0) {
    // The mean must lie on the short arc too: 350 and 10 give 0, not 180, and 300 and 20 give 340,
    // not 160.
    if (std::fabs(h1 - h2) <= 180.0)
      hMean = (h1 + h2) / 2.0;
    else
      hMean = h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
  }
  const double t = 1.0 - 0.17 * std::cos(rad(hMean - 30.0)) + 0.24 * std::cos(rad(2.0 * hMean)) +
                   0.32 * std::cos(rad(3.0 * hMean + 6.0)) - 0.20 * std::cos(rad(4.0 * hMean - 63.0));
  // Together with rC this corrects for blues: the angle peaks at 30 degrees at a mean hue of 275
  // and fades quickly on both sides, while rC nears 2 only for vivid colours.
  const double dTheta = 30.0 * std::exp(-((hMean - 275.0) / 25.0) * ((hMean - 275.0) / 25.0));
  const double rC = 2.0 * std::sqrt(pow7(cpMean) / (pow7(cpMean) + pow7(25.0)));
  // Lightness steps count in full around L 50 and for less towards black or white, where the
  // divisor reaches about 1.75. The next two divisors likewise shrink chroma and hue steps between
  // vivid colours.
  const double sL =
      1.0 + 0.015 * (lMean - 50.0) * (lMean - 50.0) / std::sqrt(20.0 + (lMean - 50.0) * (lMean - 50.0));
  const double sC = 1.0 + 0.045 * cpMean;
  const double sH = 1.0 + 0.015 * cpMean * t;
  const double rT = -std::sin(rad(2.0 * dTheta)) * rC;
  const double l = dL / sL, c = dC / sC, h = dH / sH;
  // The cross term can be negative, but rT stays between -1.74 and 0, so c² + h² outweighs it and
  // the root never gets a negative sum beyond rounding.
  return static_cast<float>(std::sqrt(l * l + c * c + h * h + rT * c * h));
}

float DeltaE2000(const Rgb& x, const Rgb& y) {
  return DeltaE2000(ToLab(x), ToLab(y));
}

// Fills in the colours that cover much of the shirt and returns how many there are. out[1] is
// written only when the result is 2, so callers must read no further than the count. A plain
// shirt's trim is left out: Spain's first kit counts as red alone, Croatia's as red and white.
int ShirtColours(const Kit& kit, Rgb out[2]) {
  out[0] = kit.shirt;
  const bool halfTrim = kit.pattern == KitPattern::Stripes || kit.pattern == KitPattern::Hoops ||
                        kit.pattern == KitPattern::Checks;
  if (!halfTrim) return 1;
  out[1] = kit.trim;
  return 2;
}

// Compares each colour of one shirt with each of the other and keeps the closest pair, so one
// shared colour is enough for 0: Croatia's red and white checks against England's white. There is
// at least one pair, so the starting maximum is always replaced.
float ShirtDifference(const Kit& a, const Kit& b) {
  Rgb ca[2], cb[2];
  const int na = ShirtColours(a, ca), nb = ShirtColours(b, cb);
  float smallest = std::numeric_limits<float>::max();
  for (int i = 0; i < na; ++i)
    for (int j = 0; j < nb; ++j) smallest = std::min(smallest, DeltaE2000(ca[i], cb[j]));
  return smallest;
}

// A difference exactly at the limit does not count as a clash.
bool KitsClash(const Kit& a, const Kit& b) {
  return ShirtDifference(a, b) < kKitClashDifference;
}

// Assumes the home side plays in its first kit. Brazil and Colombia share the same yellow, a
// difference of 0, so as visitors Colombia change to navy. The result refers into `away`, which
// must outlive it; do not pass a temporary team.
const Kit& AwayKit(const TeamInfo& home, const TeamInfo& away) {
  return KitsClash(home.first, away.first) ? away.second : away.first;
}

// A number outside the palette is clamped to its nearest end, so -3 gives lime and 99 gives black.
// Trim, sleeves and socks repeat the shirt's colour; the shorts are black, or grey under the black
// shirt so they still stand out.
Kit KeeperKit(int colour) {
  const Rgb c = kKeeperColours[static_cast<size_t>(std::clamp(colour, 0, kKeeperColourCount - 1))];
  const Rgb shorts = c == kBlack ? Rgb{90, 90, 90} : kBlack;
  return {c, c, KitPattern::Plain, c, shorts, c};
}

// Gives palette numbers for KeeperKit. The home keeper is chosen first against both teams' shirts,
// then the away keeper against those and the home keeper as well, so the order of the two steps
// matters.
KeeperColours ChooseKeeperColours(const Kit& home, const Kit& away) {
  // The colour whose smallest difference from the given shirts is largest; the first on a tie.
  const auto best = [](auto smallestDifference) {
    int chosen = 0;
    // Differences are never negative, so starting at -1 lets the first colour in even if it scores
    // 0.
    float widest = -1.0f;
    for (int i = 0; i < kKeeperColourCount; ++i)
      if (const float d = smallestDifference(KeeperKit(i)); d > widest) {
        widest = d;
        chosen = i;
      }
    return chosen;
  };
  KeeperColours colours;
  // A colour is worth only its closest match: with the Netherlands in orange, the orange keeper
  // scores 0 however far it is from the other team.
  colours.home =
      best([&](const Kit& k) { return std::min(ShirtDifference(k, home), ShirtDifference(k, away)); });
  const Kit homeKeeper = KeeperKit(colours.home);
  // Repeating the home keeper's colour scores 0 here, so it loses to a colour that differs from
  // all three shirts.
  colours.away = best([&](const Kit& k) {
    return std::min({ShirtDifference(k, home), ShirtDifference(k, away), ShirtDifference(k, homeKeeper)});
  });
  return colours;
}

}  // namespace tl
