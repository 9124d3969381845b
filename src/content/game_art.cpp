/*
 * Pictures are built by laying shapes over one another on a canvas, so the order of the drawing
 * calls decides what covers what. Shape coordinates are fractions of the canvas, while lettering
 * sizes and positions are in pixels. The constructor behind GameArt::Get runs the painters and
 * turns their canvases into textures, but hands the teams' pictures over as functions to be run
 * later. Button, Background and Dialog look a picture up by its text and paint it the first time
 * that text is asked for, so these const methods do change the maps they keep.
 */
#include "content/game_art.h"

#include <algorithm>
#include <cmath>

#include "content/kit_materials.h"
#include "content/lettering.h"

namespace tl {

namespace {
constexpr Rgb kWhite{255, 255, 255, 255};
constexpr Rgb kShadow{0, 0, 0, 110};
constexpr Rgb kButtonFace{28, 140, 62, 255};  // menu buttons: pitch green
constexpr Rgb kButtonEdge{12, 60, 28, 255};
constexpr Rgb kPanel{10, 24, 48, 215};
constexpr Rgb kDialogPanel{14, 30, 58, 255};     // dialogs are opaque
constexpr Rgb kBackdropLine{255, 255, 255, 28};  // the menus' pitch lines, faint behind the words
// On a menu button 96 pixels high this moves the face and its label down by 5.76 pixels.
constexpr float kPressedSink = 0.06f;            // of the button's height: how far a press pushes it in
constexpr float kPressedDarkening = 0.4f;        // towards black, of the pressed face
constexpr Rgb kPitchLight{54, 140, 60, 255};
constexpr Rgb kPitchDark{44, 120, 50, 255};
// At the menu button's 320 pixels this leaves 262.4 for the words; a longer label gets smaller
// lettering instead of running over the rim.
constexpr float kLabelFill = 0.82f;  // share of a button's width the label may take

// The alpha is put back after the mix, so a translucent colour stays as translucent as it was and
// only its shade changes.
Rgb Darker(Rgb c, float by) {
  const uint8_t alpha = c.a;
  Rgb out = Mix(c, Rgb{0, 0, 0, 255}, by);
  out.a = alpha;
  return out;
}

// Fits the text into a box of maxWidth by maxHeight pixels and centres it on (cx, cy), also in
// pixels. The shadow is drawn first so that the letters cover it, and its offset follows the
// fitted size: lettering of size 40 throws it 2 pixels right and 2.4 down.
void Label(Canvas& canvas, const std::string& text, float maxWidth, float maxHeight, float cx, float cy,
           Rgb colour) {
  const Lettering& font = Lettering::Bold();
  const float size = font.FitHeight(text, maxWidth, maxHeight);
  font.DrawCentred(canvas, text, size, cx + size * 0.05f, cy + size * 0.06f, kShadow);
  font.DrawCentred(canvas, text, size, cx, cy, colour);
}

// The pressed look keeps the same outline and label position, so nothing shifts when the two
// pictures are swapped; only the face darkens and the gloss on its upper half fades from alpha 45
// to 20.
Canvas PaintRoundButton(const std::string& label, Rgb face, bool pressed) {
  const int s = GameArt::kRoundButtonSize;
  Canvas c(s, s);
  const float aspect = 1.0f;
  c.Disc(0.5f, 0.5f, 0.48f * aspect, Rgb{0, 0, 0, 120});
  c.Disc(0.5f, 0.5f, 0.44f, pressed ? Darker(face, 0.35f) : face);
  c.Disc(0.5f, 0.42f, 0.3f, Rgb{255, 255, 255, static_cast<uint8_t>(pressed ? 20 : 45)});
  Label(c, label, s * 0.72f, s * 0.24f, s * 0.5f, s * 0.5f, kWhite);
  return c;
}

TexturePtr Icon(const std::string& name, const std::string& word, bool on) {
  Canvas c(128, 128);
  c.Disc(0.5f, 0.5f, 0.47f, Rgb{0, 0, 0, 140});
  c.Disc(0.5f, 0.5f, 0.43f, on ? Rgb{30, 150, 70, 255} : Rgb{150, 40, 40, 255});
  Label(c, word, 96.0f, 28.0f, 64.0f, 50.0f, kWhite);
  Label(c, on ? "ON" : "OFF", 96.0f, 30.0f, 64.0f, 84.0f, kWhite);
  // The bar runs from upper left to lower right and is drawn after both words, so it strikes them
  // through. Its points are x, y pairs.
  if (!on) c.Polygon({0.2f, 0.25f, 0.25f, 0.2f, 0.8f, 0.75f, 0.75f, 0.8f}, Rgb{255, 255, 255, 200});
  return c.ToTexture(name);
}

// The options screen's button: a grey gear of eight teeth on the dark disc the sound toggles stand
// on, brighter while pressed.
TexturePtr Gear(const std::string& name, bool pressed) {
  Canvas c(128, 128);
  c.Disc(0.5f, 0.5f, 0.47f, Rgb{0, 0, 0, 140});
  c.Disc(0.5f, 0.5f, 0.43f, pressed ? Rgb{70, 90, 130, 255} : Rgb{40, 55, 85, 255});
  const Rgb metal = pressed ? Rgb{255, 255, 255, 255} : Rgb{215, 220, 230, 255};
  constexpr int kTeeth = 8;
  constexpr float kPi = 3.14159265f;
  for (int i = 0; i < kTeeth; ++i) {
    // Each tooth a quadrilateral from the wheel's rim outwards, a little narrower at its tip.
    const float a = 2.0f * kPi * static_cast<float>(i) / kTeeth;
    // The tooth points along (ca, sa), and (-sa, ca) is the direction across it, so base and tip
    // are half widths. For i = 0 the corners are (0.7, 0.57), (0.84, 0.55), (0.84, 0.45) and (0.7,
    // 0.43).
    const float ca = std::cos(a), sa = std::sin(a), inner = 0.2f, outer = 0.34f, base = 0.07f, tip = 0.05f;
    c.Polygon({0.5f + ca * inner - sa * base, 0.5f + sa * inner + ca * base, 0.5f + ca * outer - sa * tip,
               0.5f + sa * outer + ca * tip, 0.5f + ca * outer + sa * tip, 0.5f + sa * outer - ca * tip,
               0.5f + ca * inner + sa * base, 0.5f + sa * inner - ca * base},
              metal);
  }
  // The wheel's radius of 0.25 reaches past the inner corners of the teeth, which lie about 0.21
  // from the centre, so no gap shows where they join.
  c.Disc(0.5f, 0.5f, 0.25f, metal);
  // The hole is painted in the colour of the disc behind the gear; the two colour choices must
  // change together or it stops looking like a hole.
  c.Disc(0.5f, 0.5f, 0.1f, pressed ? Rgb{70, 90, 130, 255} : Rgb{40, 55, 85, 255});
  return c.ToTexture(name);
}

// The black disc under the fill leaves a dark rim, which keeps the marker apart from whatever
// colour it is drawn over.
TexturePtr Marker(const std::string& name, Rgb fill) {
  Canvas c(32, 32);
  c.Disc(0.5f, 0.5f, 0.48f, Rgb{0, 0, 0, 255});
  c.Disc(0.5f, 0.5f, 0.36f, fill);
  return c.ToTexture(name);
}
}  // namespace

// The canvas starts opaque white, so a team's flag function need not paint its white parts. That
// function must be set for every team whose flag is painted.
Canvas PaintFlag(const TeamInfo& team, int width, int height) {
  Canvas c(width, height, Rgb{255, 255, 255, 255});
  team.paintFlag(c);
  return c;
}

Canvas PaintName(const std::string& name, const NameStyle& style, int width, int height) {
  Canvas c(width, height);
  c.RoundedRectangle(0.0f, 0.0f, 1.0f, 1.0f, 0.2f, style.edge);
  // The insets differ because the name pictures are four times as wide as high: 0.02 of 256 and
  // 0.08 of 64 are both 5.12 pixels, an even edge all round. Another shape of picture would need
  // other fractions.
  c.RoundedRectangle(0.02f, 0.08f, 0.98f, 0.92f, 0.16f, style.panel);
  Label(c, name, width * 0.9f, height * 0.62f, width * 0.5f, height * 0.5f, style.letters);
  return c;
}

Canvas PaintButton(const std::string& label, bool pressed, int width, int height) {
  Canvas c(width, height);
  // At rest the button stands up from its shadow; pressed it sits down in its place, darker, with
  // the shade of the rim across its top edge and no shadow of its own.
  const float sink = pressed ? kPressedSink : 0.0f;
  if (!pressed) c.RoundedRectangle(0.02f, 0.1f, 1.0f, 1.0f, 0.25f, Rgb{0, 0, 0, 110});
  // The rim is 0.92 of the height, so at full sink it ends at 0.98, still inside the picture. A
  // sink above 0.08 would push its bottom edge off the canvas.
  c.RoundedRectangle(0.0f, sink, 0.98f, 0.92f + sink, 0.25f, kButtonEdge);
  c.RoundedRectangle(0.015f, sink + 0.05f, 0.965f, 0.87f + sink, 0.21f,
                     pressed ? Darker(kButtonFace, kPressedDarkening) : kButtonFace);
  if (pressed) {
    // The gradient goes on before the label in both states so that the letters keep their flat
    // colour. Its two values change sign between the states, which turns the shading upside down.
    c.VerticalGradient(-0.25f, 0.05f);
    c.Rectangle(0.06f, sink + 0.05f, 0.92f, sink + 0.13f, Rgb{0, 0, 0, 90});
  } else {
    c.VerticalGradient(0.18f, -0.2f);
  }
  // The words are centred on the rim, which spans 0 to 0.98 across and 0 to 0.92 down, not on the
  // whole canvas. Adding the sink moves them with the face: from 44.16 to 49.92 pixels down on a
  // 96-pixel button.
  Label(c, label, width * kLabelFill, height * 0.46f, width * 0.49f, height * (0.46f + sink),
        pressed ? Rgb{215, 225, 215, 255} : kWhite);
  return c;
}

Canvas PaintDialog(const std::string& title) {
  Canvas c(600, 400);
  // Opaque to its rounded corners: nothing of the screen behind shows through a dialog.
  c.RoundedRectangle(0.0f, 0.0f, 1.0f, 1.0f, 0.08f, Rgb{235, 240, 250, 255});
  // Both insets come to 7.2 pixels, 0.012 of 600 and 0.018 of 400, so the light frame is equally
  // thick on all sides.
  c.RoundedRectangle(0.012f, 0.018f, 0.988f, 0.982f, 0.07f, kDialogPanel);
  c.Rectangle(0.05f, 0.2f, 0.95f, 0.21f, Rgb{120, 140, 170, 255});
  // The title has to stay above the rule, which begins 80 pixels down; at most 48 high and centred
  // at 44, it ends by about 68.
  Label(c, title, 540.0f, 48.0f, 300.0f, 44.0f, kWhite);
  return c;
}

// Measures given in pixels are divided by the panel's size, so the frame keeps its thickness
// whatever shape is asked for. Width and height must be above zero.
Canvas PaintStatsPanel(int width, int height, int rule) {
  Canvas c(width, height);
  // The dialogs' frame (a 3-pixel edge, corners 18 pixels round) and their face.
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  c.RoundedRectangle(0.0f, 0.0f, 1.0f, 1.0f, 18.0f / h, Rgb{235, 240, 250, 255});
  c.RoundedRectangle(3.0f / w, 3.0f / h, 1.0f - 3.0f / w, 1.0f - 3.0f / h, 16.0f / h, kDialogPanel);
  // The rule is two pixels thick: with rule 32 on a panel 300 high it covers rows 32 and 33.
  c.Rectangle(0.05f, static_cast<float>(rule) / h, 0.95f, static_cast<float>(rule + 2) / h,
              Rgb{120, 140, 170, 255});
  return c;
}

Canvas PaintBackground(const std::string& title) {
  Canvas c(480, 270);
  // Mown stripes of a pitch, a faint centre circle and halfway line (the menus' words stand over
  // them), and the title across the top.
  for (int i = 0; i < 12; ++i)
    c.Rectangle(i / 12.0f, 0.0f, (i + 1) / 12.0f, 1.0f, i % 2 == 0 ? kPitchLight : kPitchDark);
  c.Disc(0.5f, 0.55f, 0.32f, kBackdropLine);
  // The circle's line is what remains of the larger disc around this one, which also covers the
  // stripes inside it. The halfway line has to come afterwards, or this disc would hide its
  // middle.
  c.Disc(0.5f, 0.55f, 0.305f, kPitchLight);
  c.Rectangle(0.497f, 0.0f, 0.503f, 1.0f, kBackdropLine);
  // The band is 54 pixels high, which is why the title is centred at 27.
  c.Rectangle(0.0f, 0.0f, 1.0f, 0.2f, Rgb{8, 20, 40, 200});
  Label(c, title, 480 * 0.9f, 34.0f, 240.0f, 27.0f, kWhite);
  return c;
}

Canvas PaintTrophy(int size) {
  Canvas c(size, size);
  const Rgb gold{240, 190, 40, 255}, light{255, 230, 120, 255}, deep{170, 120, 20, 255};
  // Handles: rings either side of the bowl, open in the middle.
  for (const float side : {0.24f, 0.76f})
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Half a pixel is added to measure from the pixel's centre, which keeps both handles even.
        // Pixels between 0.085 and 0.13 from the ring's centre are coloured, about 22 to 33 pixels
        // at size 256, and the bowl painted next covers the inward part of each ring.
        const float d = std::hypot((x + 0.5f) / size - side, (y + 0.5f) / size - 0.33f);
        if (d > 0.085f && d < 0.13f) c.Set(x, y, deep);
      }
  c.Polygon({0.26f, 0.14f, 0.74f, 0.14f, 0.7f, 0.42f, 0.58f, 0.56f, 0.42f, 0.56f, 0.3f, 0.42f}, gold);
  c.Polygon({0.32f, 0.17f, 0.42f, 0.17f, 0.4f, 0.45f, 0.34f, 0.4f}, light);  // the shine on the bowl
  c.Rectangle(0.46f, 0.56f, 0.54f, 0.72f, gold);                             // stem
  c.Polygon({0.36f, 0.72f, 0.64f, 0.72f, 0.7f, 0.8f, 0.3f, 0.8f}, deep);     // foot
  c.Rectangle(0.26f, 0.8f, 0.74f, 0.92f, Rgb{90, 50, 20, 255});              // plinth
  c.Rectangle(0.36f, 0.83f, 0.64f, 0.89f, light);                            // its plate
  c.Star(0.5f, 0.3f, 0.08f, light);
  return c;
}

Canvas PaintConsolation(int size) {
  // A ball at rest on the grass: the cup comes round again.
  Canvas c(size, size);
  // The grass comes first because the ball reaches down to 0.82, past the strip's top at 0.78, and
  // so appears to stand in front of it.
  c.RoundedRectangle(0.1f, 0.78f, 0.9f, 0.9f, 0.04f, Rgb{44, 120, 50, 255});
  c.Disc(0.5f, 0.5f, 0.32f, Rgb{30, 30, 30, 255});
  c.Disc(0.5f, 0.5f, 0.3f, Rgb{245, 245, 245, 255});
  c.Star(0.5f, 0.5f, 0.1f, Rgb{30, 30, 30, 255});
  for (int i = 0; i < 5; ++i) {
    // Y grows downwards, so -90 degrees puts the first spot at the top, at (0.5, 0.28), and the
    // others follow 72 degrees apart. Their outer edge is 0.27 from the centre, inside the ball's
    // 0.3.
    const float a = kDegToRad * (-90.0f + 72.0f * static_cast<float>(i));
    c.Disc(0.5f + 0.22f * std::cos(a), 0.5f + 0.22f * std::sin(a), 0.05f, Rgb{30, 30, 30, 255});
  }
  return c;
}

// The language builds a local static once, on the first call, even when several threads arrive
// together. The constructor must therefore not call Get itself, directly or through a painter,
// since it would re-enter an unfinished initialisation.
const GameArt& GameArt::Get() {
  static const GameArt art;
  return art;
}

GameArt::GameArt() {
  for (int i = 0; i < kTeamCount; ++i) {
    const TeamInfo& team = Teams()[i];
    const std::string name = team.name;
    TeamArt& out = teams[i];
    // Painted when first shown: a match shows the art of two teams of the 32.
    out.flag = Canvas::Later("flag " + name, kFlagWidth, kFlagHeight,
                             [&team] { return PaintFlag(team, kFlagWidth, kFlagHeight); });
    out.kit =
        Canvas::Later("kit " + name, kKitSize, kKitSize, [&team] { return PaintKit(team.first, kKitSize); });
    out.kitHD = Canvas::Later("kit HD " + name, kKitHDSize, kKitHDSize,
                              [&team] { return PaintKit(team.first, kKitHDSize); });
    out.secondKit = Canvas::Later("second kit " + name, kKitSize, kKitSize,
                                  [&team] { return PaintKit(team.second, kKitSize); });
    out.secondKitHD = Canvas::Later("second kit HD " + name, kKitHDSize, kKitHDSize,
                                    [&team] { return PaintKit(team.second, kKitHDSize); });
    // The name is captured by value because the local string is gone at the end of this turn of
    // the loop, long before the painting may run.
    out.nameUser = Canvas::Later("name " + name, kNameWidth, kNameHeight,
                                 [name] { return PaintName(name, kUserNameStyle, kNameWidth, kNameHeight); });
    out.nameOpponent = Canvas::Later("opponent name " + name, kNameWidth, kNameHeight, [name] {
      return PaintName(name, kOpponentNameStyle, kNameWidth, kNameHeight);
    });
  }

  // Unlike the teams' kits these are painted straight away, in normal detail only, one for each
  // keeper colour and in the order of KeeperKit's index.
  for (int i = 0; i < kKeeperColourCount; ++i)
    keeperKits[static_cast<size_t>(i)] = PaintKit(KeeperKit(i), kKitSize).ToTexture("keeper kit");

  // Made the same size as a real flag, so it can stand in a flag's place without a layout of its
  // own.
  Canvas unknown(kFlagWidth, kFlagHeight, Rgb{70, 80, 95, 255});
  unknown.Border(3, Rgb{200, 200, 210, 255});
  Label(unknown, "?", kFlagWidth * 0.5f, kFlagHeight * 0.7f, kFlagWidth * 0.5f, kFlagHeight * 0.5f, kWhite);
  unknownFlag = unknown.ToTexture("flag unknown");

  Canvas title(512, 128);
  Label(title, "TOUCHLINE", 490.0f, 86.0f, 256.0f, 56.0f, kWhite);
  Label(title, "INTERNATIONAL FOOTBALL", 400.0f, 26.0f, 256.0f, 110.0f, Rgb{250, 210, 60, 255});
  logo = title.ToTexture("logo");

  auto round = [](const std::string& label, Rgb face) {
    return ButtonArt{PaintRoundButton(label, face, false).ToTexture("button " + label),
                     PaintRoundButton(label, face, true).ToTexture("button " + label + " pressed")};
  };
  sprint = round("SPRINT", Rgb{230, 140, 20, 255});
  pass = round("PASS", Rgb{30, 110, 200, 255});
  shoot = round("SHOOT", Rgb{200, 40, 40, 255});
  tackle = round("TACKLE", Rgb{110, 60, 170, 255});
  kickOff = round("KICK", Rgb{30, 150, 70, 255});
  switchPlayer = round("SWITCH", Rgb{20, 150, 160, 255});
  pauseButton = round("II", Rgb{60, 70, 90, 255});

  Canvas bar(32, 128);
  for (int y = 0; y < 128; ++y) {
    // Dividing by 127 rather than 128 makes the last row reach exactly 1, so the bar runs from
    // full red at the top to full yellow at the bottom.
    const Rgb hot = Mix(Rgb{255, 40, 30, 255}, Rgb{255, 230, 40, 255}, y / 127.0f);
    for (int x = 0; x < 32; ++x) bar.Set(x, y, hot);
  }
  bar.Border(2, Rgb{255, 255, 255, 255});
  powerBar = bar.ToTexture("power bar");

  auto stick = [](const std::string& name, bool dragged) {
    Canvas c(128, 128);
    c.Disc(0.5f, 0.5f, 0.46f, Rgb{0, 0, 0, 120});
    c.Disc(0.5f, 0.5f, 0.4f, dragged ? Rgb{250, 200, 40, 255} : Rgb{230, 230, 235, 255});
    c.Disc(0.45f, 0.42f, 0.18f, Rgb{255, 255, 255, 120});
    return c.ToTexture(name);
  };
  auto ring = [](const std::string& name, bool dragged) {
    Canvas c(256, 256);
    c.Disc(0.5f, 0.5f, 0.49f, Rgb{255, 255, 255, static_cast<uint8_t>(dragged ? 150 : 90)});
    c.Disc(0.5f, 0.5f, 0.44f, Rgb{20, 30, 50, static_cast<uint8_t>(dragged ? 150 : 100)});
    // Four arrowheads point up, down, left and right, each with its tip 0.1 from the edge of the
    // picture.
    c.Polygon({0.5f, 0.1f, 0.55f, 0.17f, 0.45f, 0.17f}, kWhite);
    c.Polygon({0.5f, 0.9f, 0.55f, 0.83f, 0.45f, 0.83f}, kWhite);
    c.Polygon({0.1f, 0.5f, 0.17f, 0.45f, 0.17f, 0.55f}, kWhite);
    c.Polygon({0.9f, 0.5f, 0.83f, 0.45f, 0.83f, 0.55f}, kWhite);
    return c.ToTexture(name);
  };
  joystick = {stick("joystick stick", false), ring("joystick ring", false),
              stick("joystick stick dragged", true), ring("joystick ring dragged", true)};

  musicOn = Icon("music on", "MUSIC", true);
  musicOff = Icon("music off", "MUSIC", false);
  sfxOn = Icon("sound on", "SOUND", true);
  sfxOff = Icon("sound off", "SOUND", false);
  gear = ButtonArt{Gear("gear", false), Gear("gear pressed", true)};
  // The picture is one even colour, so four pixels a side are enough however far it is stretched.
  Canvas dim(4, 4, Rgb{0, 0, 0, 150});
  shade = dim.ToTexture("shade");
  auto arrowButton = [](const std::string& name, const std::string& label) {
    // The height is that of the menu buttons, so the rim, the sink and the room for the label's
    // height come out the same and only the width differs.
    constexpr int kWidth = 120, kHeight = 96;
    return ButtonArt{PaintButton(label, false, kWidth, kHeight).ToTexture(name),
                     PaintButton(label, true, kWidth, kHeight).ToTexture(name + " pressed")};
  };
  optionLess = arrowButton("option less", "<");
  optionMore = arrowButton("option more", ">");

  Canvas score(300, 60);
  score.RoundedRectangle(0.0f, 0.0f, 1.0f, 1.0f, 0.3f, kPanel);
  scorePanel = score.ToTexture("score panel");
  Canvas clock(160, 60);
  clock.RoundedRectangle(0.0f, 0.0f, 1.0f, 1.0f, 0.3f, Rgb{0, 0, 0, 190});
  clockPanel = clock.ToTexture("clock panel");
  // Drawn 11:1 on the screen: a plate of that shape keeps its corners round.
  Canvas notice(660, 60);
  notice.RoundedRectangle(0.0f, 0.0f, 1.0f, 1.0f, 0.3f, Rgb{0, 0, 0, 170});
  noticePanel = notice.ToTexture("notice panel");

  // The radar's map: the pitch from above, 110 × 74 units drawn 220 × 148 pixels.
  Canvas map(220, 150, Rgb{40, 120, 50, 200});
  map.Border(2, kWhite);
  map.Rectangle(0.497f, 0.0f, 0.503f, 1.0f, kWhite);
  // The left penalty area is three thin bars, 33 pixels deep on the 220-pixel map. The right one
  // mirrors it by taking each x from 1: its upright at 0.845 to 0.852 answers the left one's 0.148
  // to 0.155. Change both together.
  map.Rectangle(0.0f, 0.3f, 0.15f, 0.31f, kWhite);
  map.Rectangle(0.0f, 0.69f, 0.15f, 0.7f, kWhite);
  map.Rectangle(0.148f, 0.3f, 0.155f, 0.7f, kWhite);
  map.Rectangle(0.85f, 0.3f, 1.0f, 0.31f, kWhite);
  map.Rectangle(0.85f, 0.69f, 1.0f, 0.7f, kWhite);
  map.Rectangle(0.845f, 0.3f, 0.852f, 0.7f, kWhite);
  radarMap = map.ToTexture("radar map");
  Canvas frame(64, 64);
  frame.Border(2, Rgb{255, 255, 255, 160});
  radarFrame = frame.ToTexture("radar frame");
  markerUser = Marker("marker user", Rgb{60, 140, 255, 255});
  markerComputer = Marker("marker computer", Rgb{240, 50, 50, 255});
  markerBall = Marker("marker ball", kWhite);
  markerKeeper = Marker("marker keeper", Rgb{250, 220, 40, 255});

  trophy = PaintTrophy(256).ToTexture("trophy");
  consolation = PaintConsolation(256).ToTexture("consolation ball");
  Canvas plate(600, 200);
  plate.RoundedRectangle(0.0f, 0.0f, 1.0f, 1.0f, 0.16f, Rgb{6, 14, 30, 225});
  messagePanel = plate.ToTexture("message panel");
  // Half the size they are drawn on the reference screen.
  statsPanel = PaintStatsPanel(250, 300, 32).ToTexture("stats panel");
  cupStatsPanel = PaintStatsPanel(620, 135, 23).ToTexture("cup stats panel");
  Canvas statBar(64, 16);
  statBar.Fill(kWhite);
  statsBar = statBar.ToTexture("stats bar");

  Canvas spot(64, 64);
  spot.Disc(0.5f, 0.5f, 0.48f, Rgb{255, 230, 60, 200});
  spot.Disc(0.5f, 0.5f, 0.36f, Rgb{0, 0, 0, 0});
  highlight = spot.ToTexture("highlight");

  Canvas arrow(64, 64);
  // The larger dark shape is painted first and shows as an outline around the yellow one. The
  // fourth point, set in from the back edge, makes the notch of the tail, so the shape is not
  // convex.
  arrow.Polygon({0.06f, 0.1f, 0.96f, 0.5f, 0.06f, 0.9f, 0.3f, 0.5f}, Rgb{20, 20, 30, 200});
  arrow.Polygon({0.14f, 0.2f, 0.84f, 0.5f, 0.14f, 0.8f, 0.34f, 0.5f}, Rgb{255, 230, 60, 255});
  passArrow = arrow.ToTexture("pass arrow");

  // The returned art is ignored: the calls are made to fill the map now, so these buttons cost no
  // painting in the middle of play. The spelling must match what the screens ask for, because a
  // label that differs in any character is painted as a separate button.
  for (const char* label : {"PLAY", "QUICK MATCH", "INTERNATIONAL CUP", "BACK", "NEXT", "<", ">", "KICK OFF",
                            "MAIN MENU", "SECOND HALF", "REPLAY", "YES", "NO", "RESUME", "HOW TO PLAY",
                            "RATE US", "MORE GAMES", "SHARE", "CONTINUE"})
    Button(label);
}

// The reference returned stays good as long as the GameArt does: a std::map does not move its
// entries when others are added, and no method here removes one.
const ButtonArt& GameArt::Button(const std::string& label) const {
  auto found = buttons_.find(label);
  if (found != buttons_.end()) return found->second;
  ButtonArt art{
      PaintButton(label, false, kButtonWidth, kButtonHeight).ToTexture("button " + label),
      PaintButton(label, true, kButtonWidth, kButtonHeight).ToTexture("button " + label + " pressed")};
  return buttons_.emplace(label, std::move(art)).first->second;
}

TexturePtr GameArt::Background(const std::string& title) const {
  // Indexing creates an empty slot for a new title, and the reference to it lets the next line
  // fill it without a second search. If the painting throws, the slot stays empty and the next
  // call tries again.
  TexturePtr& slot = backgrounds_[title];
  if (!slot) slot = PaintBackground(title).ToTexture("background " + title);
  return slot;
}

TexturePtr GameArt::Dialog(const std::string& title) const {
  // Dialogs have a map of their own, so a dialog and a background may carry the same title without
  // one being returned for the other.
  TexturePtr& slot = dialogs_[title];
  if (!slot) slot = PaintDialog(title).ToTexture("dialog " + title);
  return slot;
}

}  // namespace tl
