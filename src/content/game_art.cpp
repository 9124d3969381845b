#include "content/game_art.h"

#include <algorithm>
#include <cmath>

#include "content/lettering.h"

namespace tl {

namespace {
constexpr Rgb kWhite{255, 255, 255, 255};
constexpr Rgb kShadow{0, 0, 0, 110};
constexpr Rgb kButtonFace{28, 140, 62, 255};      // menu buttons: pitch green
constexpr Rgb kButtonPressed{240, 190, 20, 255};  // pressed: gold
constexpr Rgb kButtonEdge{12, 60, 28, 255};
constexpr Rgb kPanel{10, 24, 48, 215};
constexpr Rgb kPitchLight{54, 140, 60, 255};
constexpr Rgb kPitchDark{44, 120, 50, 255};
constexpr float kLabelFill = 0.82f;  // share of a button's width the label may take

Rgb Darker(Rgb c, float by) {
  const uint8_t alpha = c.a;
  Rgb out = Mix(c, Rgb{0, 0, 0, 255}, by);
  out.a = alpha;
  return out;
}

void Label(Canvas& canvas, const std::string& text, float maxWidth, float maxHeight, float cx, float cy,
           Rgb colour) {
  const Lettering& font = Lettering::Bold();
  const float size = font.FitHeight(text, maxWidth, maxHeight);
  font.DrawCentred(canvas, text, size, cx + size * 0.05f, cy + size * 0.06f, kShadow);
  font.DrawCentred(canvas, text, size, cx, cy, colour);
}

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

TexturePtr PaintBackground(const std::string& title) {
  Canvas c(480, 270);
  // Mown stripes of a pitch, a centre circle, and the title across the top.
  for (int i = 0; i < 12; ++i)
    c.Rectangle(i / 12.0f, 0.0f, (i + 1) / 12.0f, 1.0f, i % 2 == 0 ? kPitchLight : kPitchDark);
  c.Disc(0.5f, 0.55f, 0.32f, Rgb{255, 255, 255, 150});
  c.Disc(0.5f, 0.55f, 0.305f, kPitchLight);
  c.Rectangle(0.497f, 0.0f, 0.503f, 1.0f, Rgb{255, 255, 255, 150});
  c.Rectangle(0.0f, 0.0f, 1.0f, 0.2f, Rgb{8, 20, 40, 200});
  Label(c, title, 480 * 0.9f, 34.0f, 240.0f, 27.0f, kWhite);
  return c.ToTexture("background " + title);
}

TexturePtr PaintDialog(const std::string& title) {
  Canvas c(600, 400);
  c.RoundedRectangle(0.0f, 0.0f, 1.0f, 1.0f, 0.08f, Rgb{255, 255, 255, 230});
  c.RoundedRectangle(0.012f, 0.018f, 0.988f, 0.982f, 0.07f, kPanel);
  c.Rectangle(0.05f, 0.2f, 0.95f, 0.21f, Rgb{255, 255, 255, 160});
  Label(c, title, 540.0f, 48.0f, 300.0f, 44.0f, kWhite);
  return c.ToTexture("dialog " + title);
}

TexturePtr Icon(const std::string& name, const std::string& word, bool on) {
  Canvas c(128, 128);
  c.Disc(0.5f, 0.5f, 0.47f, Rgb{0, 0, 0, 140});
  c.Disc(0.5f, 0.5f, 0.43f, on ? Rgb{30, 150, 70, 255} : Rgb{150, 40, 40, 255});
  Label(c, word, 96.0f, 28.0f, 64.0f, 50.0f, kWhite);
  Label(c, on ? "ON" : "OFF", 96.0f, 30.0f, 64.0f, 84.0f, kWhite);
  if (!on) c.Polygon({0.2f, 0.25f, 0.25f, 0.2f, 0.8f, 0.75f, 0.75f, 0.8f}, Rgb{255, 255, 255, 200});
  return c.ToTexture(name);
}

TexturePtr Marker(const std::string& name, Rgb fill) {
  Canvas c(32, 32);
  c.Disc(0.5f, 0.5f, 0.48f, Rgb{0, 0, 0, 255});
  c.Disc(0.5f, 0.5f, 0.36f, fill);
  return c.ToTexture(name);
}
}  // namespace

Canvas PaintFlag(const TeamInfo& team, int width, int height) {
  Canvas c(width, height, Rgb{255, 255, 255, 255});
  team.paintFlag(c);
  return c;
}

Canvas PaintKit(const TeamInfo& team, int size) {
  // The figures' texture: the shirt over the top 60 %, shorts below. Sleeves and collar are in the
  // second colour so that even two teams with similar shirts differ at a glance.
  Canvas c(size, size, team.shirt);
  switch (team.pattern) {
    case KitPattern::Plain:
      break;
    case KitPattern::Stripes:
      for (int i = 1; i < 8; i += 2) c.Rectangle(i / 8.0f, 0.0f, (i + 1) / 8.0f, 0.6f, team.second);
      break;
    case KitPattern::Checks:
      c.Checks(0.0f, 0.0f, 1.0f, 0.6f, 6, team.shirt, team.second);
      break;
    case KitPattern::Sash:
      c.Polygon({0.0f, 0.1f, 0.2f, 0.0f, 1.0f, 0.45f, 1.0f, 0.6f, 0.85f, 0.6f, 0.0f, 0.25f}, team.second);
      break;
  }
  c.Rectangle(0.0f, 0.0f, 0.14f, 0.6f, team.second);  // sleeves
  c.Rectangle(0.86f, 0.0f, 1.0f, 0.6f, team.second);
  c.Rectangle(0.35f, 0.0f, 0.65f, 0.06f, team.second);  // collar
  c.Rectangle(0.0f, 0.6f, 1.0f, 1.0f, team.second);     // shorts
  c.Rectangle(0.0f, 0.6f, 1.0f, 0.63f, Darker(team.second, 0.4f));
  if (size >= 128) {
    // High detail: a shirt number and the fabric's fine weave.
    const Rgb number = ContrastRatio(team.shirt, kWhite) > 2.0f ? kWhite : Rgb{20, 20, 20, 255};
    Lettering::Bold().DrawCentred(c, "10", size * 0.25f, size * 0.5f, size * 0.3f, number);
    for (int y = 0; y < size; y += 4)
      for (int x = 0; x < size; ++x) c.Blend(x, y, Rgb{0, 0, 0, 255}, 0.06f);
  }
  return c;
}

Canvas PaintName(const std::string& name, const NameStyle& style, int width, int height) {
  Canvas c(width, height);
  c.RoundedRectangle(0.0f, 0.0f, 1.0f, 1.0f, 0.2f, style.edge);
  c.RoundedRectangle(0.02f, 0.08f, 0.98f, 0.92f, 0.16f, style.panel);
  Label(c, name, width * 0.9f, height * 0.62f, width * 0.5f, height * 0.5f, style.letters);
  return c;
}

Canvas PaintButton(const std::string& label, bool pressed, int width, int height) {
  Canvas c(width, height);
  const float sink = pressed ? 0.04f : 0.0f;  // the pressed look sits lower, without its shadow
  if (!pressed) c.RoundedRectangle(0.02f, 0.1f, 1.0f, 1.0f, 0.25f, Rgb{0, 0, 0, 110});
  c.RoundedRectangle(0.0f, sink, 0.98f, 0.92f + sink, 0.25f, kButtonEdge);
  c.RoundedRectangle(0.015f, sink + 0.05f, 0.965f, 0.87f + sink, 0.21f,
                     pressed ? kButtonPressed : kButtonFace);
  c.VerticalGradient(0.18f, -0.2f);
  Label(c, label, width * kLabelFill, height * 0.46f, width * 0.49f, height * (0.46f + sink),
        pressed ? Rgb{40, 30, 0, 255} : kWhite);
  return c;
}

const GameArt& GameArt::Get() {
  static const GameArt art;
  return art;
}

GameArt::GameArt() {
  for (int i = 0; i < kTeamCount; ++i) {
    const TeamInfo& team = Teams()[i];
    const std::string name = team.name;
    TeamArt& out = teams[i];
    out.flag = PaintFlag(team, kFlagWidth, kFlagHeight).ToTexture("flag " + name);
    out.kit = PaintKit(team, kKitSize).ToTexture("kit " + name);
    out.kitHD = PaintKit(team, kKitHDSize).ToTexture("kit HD " + name);
    out.nameUser = PaintName(name, kUserNameStyle, kNameWidth, kNameHeight).ToTexture("name " + name);
    out.nameOpponent =
        PaintName(name, kOpponentNameStyle, kNameWidth, kNameHeight).ToTexture("opponent name " + name);
  }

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

  Canvas spot(64, 64);
  spot.Disc(0.5f, 0.5f, 0.48f, Rgb{255, 230, 60, 200});
  spot.Disc(0.5f, 0.5f, 0.36f, Rgb{0, 0, 0, 0});
  highlight = spot.ToTexture("highlight");

  for (const char* label : {"PLAY", "QUICK MATCH", "INTERNATIONAL CUP", "BACK", "NEXT", "<", ">", "KICK OFF",
                            "MAIN MENU", "SECOND HALF", "REPLAY", "YES", "NO", "RESUME", "HOW TO PLAY",
                            "RATE US", "MORE GAMES", "SHARE", "CONTINUE"})
    Button(label);
}

const ButtonArt& GameArt::Button(const std::string& label) const {
  auto found = buttons_.find(label);
  if (found != buttons_.end()) return found->second;
  ButtonArt art{
      PaintButton(label, false, kButtonWidth, kButtonHeight).ToTexture("button " + label),
      PaintButton(label, true, kButtonWidth, kButtonHeight).ToTexture("button " + label + " pressed")};
  return buttons_.emplace(label, std::move(art)).first->second;
}

TexturePtr GameArt::Background(const std::string& title) const {
  TexturePtr& slot = backgrounds_[title];
  if (!slot) slot = PaintBackground(title);
  return slot;
}

TexturePtr GameArt::Dialog(const std::string& title) const {
  TexturePtr& slot = dialogs_[title];
  if (!slot) slot = PaintDialog(title);
  return slot;
}

}  // namespace tl
