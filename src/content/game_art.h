// Every picture the game shows, painted by code once at start (the first Get) and kept for the run:
// the 32 teams' flags, kits (normal and HD) and name images in the two styles, the menu buttons in
// their normal and pressed looks with their labels, screen backgrounds, dialogs, the joystick, the
// sound toggles, the match's action buttons, the HUD panels and the radar's map and markers.
// The shell only uploads and draws these; nothing else makes pictures.
#pragma once

#include <array>
#include <map>
#include <string>

#include "content/canvas.h"
#include "content/teams.h"
#include "platform/texture.h"

namespace tl {

struct TeamArt {
  TexturePtr flag;       // 3:2 flag
  TexturePtr kit;        // the first kit's picture (content/kit_materials.h), normal detail
  TexturePtr kitHD;      // the same kit, high detail
  TexturePtr secondKit;  // the second kit, normal and high detail
  TexturePtr secondKitHD;
  TexturePtr nameUser;      // the name in the style of the user's side
  TexturePtr nameOpponent;  // the name in the style of the computer's side
};

struct ButtonArt {
  TexturePtr normal;
  TexturePtr pressed;
};

// Name-image styles: the user's side on blue, the computer's on red, both in white lettering.
struct NameStyle {
  Rgb panel;
  Rgb edge;
  Rgb letters;
};
inline constexpr NameStyle kUserNameStyle{{18, 52, 140, 255}, {120, 170, 255, 255}, {255, 255, 255, 255}};
inline constexpr NameStyle kOpponentNameStyle{{150, 20, 30, 255}, {255, 140, 140, 255}, {255, 255, 255, 255}};

class GameArt {
 public:
  // Pixel sizes of the generated pictures.
  static constexpr int kFlagWidth = 96, kFlagHeight = 64;
  static constexpr int kKitSize = 64, kKitHDSize = 256;
  static constexpr int kNameWidth = 256, kNameHeight = 64;
  static constexpr int kButtonWidth = 320, kButtonHeight = 96;
  static constexpr int kRoundButtonSize = 128;

  // The one set of pictures, painted on first use.
  static const GameArt& Get();

  std::array<TeamArt, kTeamCount> teams;
  std::array<TexturePtr, kKeeperColourCount> keeperKits;  // a keeper's kit in each keeper colour

  // Menu and dialog buttons by label ("PLAY", "NEXT", ...); an unknown label is painted on demand.
  const ButtonArt& Button(const std::string& label) const;
  // Backgrounds of the screens by title, painted on demand and kept.
  TexturePtr Background(const std::string& title) const;
  // A dialog panel with its title.
  TexturePtr Dialog(const std::string& title) const;

  TexturePtr unknownFlag;  // bracket slots of matches not drawn yet
  TexturePtr logo;         // the splash screen's title
  TexturePtr noticePanel;  // the dark plate behind a screen's notice text
  // The cup's final screen: the trophy of a cup won, the ball of one lost, the plate of its words.
  TexturePtr trophy, consolation, messagePanel;
  // The panels of the match's numbers (framed as the dialogs are): the full-time dialog's, the
  // bracket screen's wider one of the cup's totals; and the white bar their rows are drawn with,
  // tinted in each side's colour.
  TexturePtr statsPanel, cupStatsPanel, statsBar;

  // The match's touch buttons and the shot-power bar.
  ButtonArt sprint, pass, shoot, tackle, kickOff;
  ButtonArt switchPlayer;  // SWITCH, of manual switching
  TexturePtr powerBar;
  // The joystick: [0] stick at rest, [1] background at rest, [2] stick dragged, [3] background dragged.
  std::array<TexturePtr, 4> joystick;
  // The sound toggles.
  TexturePtr musicOn, musicOff, sfxOn, sfxOff;
  // The gear that opens the options screen, the shade laid over the screen under it, and the
  // arrows of its rows (small buttons, near square, so the arrow is not squeezed).
  ButtonArt gear;
  TexturePtr shade;
  ButtonArt optionLess, optionMore;
  // HUD panels behind the clock and score, and the pause button.
  TexturePtr scorePanel, clockPanel;
  ButtonArt pauseButton;
  // The radar: the pitch map, its frame, and markers for each side and the ball.
  TexturePtr radarMap, radarFrame, markerUser, markerComputer, markerBall, markerKeeper;
  // The marker under the controllable player.
  TexturePtr highlight;
  // The arrow at the screen's edge towards the team-mate a pass would go to, pointing right.
  TexturePtr passArrow;

 private:
  GameArt();
  mutable std::map<std::string, ButtonArt> buttons_;
  mutable std::map<std::string, TexturePtr> backgrounds_;
  mutable std::map<std::string, TexturePtr> dialogs_;
};

// The painters, for the tests (which read the pixels) and for the art above.
Canvas PaintFlag(const TeamInfo& team, int width, int height);
Canvas PaintName(const std::string& name, const NameStyle& style, int width, int height);
Canvas PaintButton(const std::string& label, bool pressed, int width, int height);
Canvas PaintDialog(const std::string& title);
// A panel `width` × `height` pixels with the rule under its heading `rule` pixels from the top.
Canvas PaintStatsPanel(int width, int height, int rule);
Canvas PaintBackground(const std::string& title);
Canvas PaintTrophy(int size);
Canvas PaintConsolation(int size);

}  // namespace tl
