#include "content/stats_panels.h"

#include <memory>
#include <string>

#include "content/game_art.h"
#include "content/screen_layout.h"
#include "frontend/stats_panel.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace tl {

namespace {
// Tints of the white bar (an image's colour is doubled when drawn): the user's side blue, the
// computer's red, as on the name plates and the radar; the track a dim slate.
constexpr Color kUserBar{0.12f, 0.32f, 0.85f, 0.5f};
constexpr Color kComputerBar{0.82f, 0.12f, 0.14f, 0.5f};
constexpr Color kTrack{0.17f, 0.21f, 0.29f, 0.5f};
constexpr Color kHeading{1.0f, 0.85f, 0.3f, 1.0f};
constexpr Color kRowTitle{0.72f, 0.78f, 0.88f, 1.0f};
constexpr Color kUserLegend{0.45f, 0.65f, 1.0f, 1.0f};
constexpr Color kComputerLegend{1.0f, 0.45f, 0.45f, 1.0f};

// Reference pixels, from the centre of what they stand in.
struct Shape {
  float width, height;       // the plate
  float headingY;            // the heading's line
  int columns;               // of rows, side by side
  float columnStep;          // between the columns' centres
  float firstRowY, rowStep;  // the top row's centre and the step down
  float numberX;             // the numbers either side of a row's centre
  float barWidth, barHeight;
  float titleRise, barDrop;  // a row's title above its centre, its bar below
  int headingFont, titleFont, numberFont;
  float legendX = 0.0f;  // above 0: "YOU" and "OPPONENTS" this far either side on the heading's line
};

// Beside the full-time dialog: one column of ten rows, as tall as the dialog.
constexpr Shape kMatchShape{500.0f, 600.0f, 262.0f, 1,      0.0f, 200.0f, 52.0f, 196.0f,
                            290.0f, 10.0f,  9.0f,   -14.0f, 34,   22,     30};
// On the bracket screen: two columns of five rows, under the bracket.
constexpr Shape kCupShape{1240.0f, 270.0f, 110.0f, 2,      610.0f, 60.0f, 42.0f, 196.0f,
                          260.0f,  8.0f,   8.0f,   -12.0f, 28,     19,    26,    520.0f};

// The dialog and the panel side by side: the dialog's centre moves this far left, and a little
// down, clear of the HUD's name plates under the score.
constexpr float kDialogHalfWidth = 450.0f;
constexpr float kGap = 20.0f;
constexpr float kDialogShift = (kMatchShape.width + kGap) / 2.0f;
constexpr float kDialogDrop = 40.0f;

GameObject& BuildPanel(Scene& scene, GameObject& plate, const Shape& shape, const std::string& heading,
                       StatsPanel::Source source) {
  const GameArt& art = GameArt::Get();
  Transform* in = &plate.transform();
  plate.GetComponent<ScreenImage>()->raycastTarget = false;
  StatsPanel& panel = plate.AddComponent<StatsPanel>();
  panel.source = source;
  GameObject& title = AddText(scene, "StatsHeading", Vector3(0.0f, 0.0f, 0.5f), heading, shape.headingFont,
                              kHeading, in, Fit{Vector2(0.0f, shape.headingY)});
  panel.caption = title.GetComponent<ScreenText>();
  if (shape.legendX > 0.0f) {
    // Whose numbers stand on which side, in the sides' colours, at the ends of the heading's line.
    AddText(scene, "StatsLegend user", Vector3(0.0f, 0.0f, 0.5f), "YOU", shape.titleFont, kUserLegend, in,
            Fit{Vector2(-shape.legendX, shape.headingY)});
    AddText(scene, "StatsLegend computer", Vector3(0.0f, 0.0f, 0.5f), "OPPONENTS", shape.titleFont,
            kComputerLegend, in, Fit{Vector2(shape.legendX, shape.headingY)});
  }

  const int perColumn = kStatRows / shape.columns;
  for (int i = 0; i < kStatRows; ++i) {
    const StatRow row = static_cast<StatRow>(i);
    const float x = (static_cast<float>(i / perColumn) - (static_cast<float>(shape.columns) - 1.0f) / 2.0f) *
                    shape.columnStep;
    const float y = shape.firstRowY - shape.rowStep * static_cast<float>(i % perColumn);
    const std::string name = std::string("Stat ") + StatTitle(row);
    AddText(scene, name, Vector3(0.0f, 0.0f, 0.5f), StatTitle(row), shape.titleFont, kRowTitle, in,
            Fit{Vector2(x, y + shape.titleRise)});
    StatsPanel::Row& shown = panel.rows[static_cast<size_t>(i)];
    shown.user = AddText(scene, name + " user", Vector3(0.0f, 0.0f, 0.5f), "0", shape.numberFont,
                         colors::white, in, Fit{Vector2(x - shape.numberX, y)})
                     .GetComponent<ScreenText>();
    shown.computer = AddText(scene, name + " computer", Vector3(0.0f, 0.0f, 0.5f), "0", shape.numberFont,
                             colors::white, in, Fit{Vector2(x + shape.numberX, y)})
                         .GetComponent<ScreenText>();
    const Vector2 barAt(x, y + shape.barDrop);
    AddImage(scene, name + " track", Vector3(0.0f, 0.0f, 0.2f), shape.barWidth, shape.barHeight, art.statsBar,
             in, Fit{barAt})
        .GetComponent<ScreenImage>()
        ->color = kTrack;
    for (const bool user : {true, false}) {
      GameObject& bar =
          AddImage(scene, name + (user ? " user bar" : " computer bar"), Vector3(0.0f, 0.0f, 0.4f),
                   shape.barWidth, shape.barHeight, art.statsBar, in, Fit{barAt});
      ScreenImage& image = *bar.GetComponent<ScreenImage>();
      image.color = user ? kUserBar : kComputerBar;
      image.raycastTarget = false;
      (user ? shown.userBar : shown.computerBar) = &image;
    }
  }
  // The panel sizes its bars itself, from their length on this screen.
  const Ref<StatsPanel> kept(&panel);
  ScreenFit::Of(scene).Keep([kept, shape](const Vector2& screen) {
    if (StatsPanel* p = kept.get()) {
      p->barWidth = shape.barWidth * LayoutScale(screen);
      p->barHeight = shape.barHeight * LayoutScale(screen);
    }
  });
  return plate;
}
}  // namespace

GameObject& AddMatchStatsPanel(Scene& scene, GameObject& dialog) {
  const Ref<GameObject> keptDialog(&dialog);
  const Vector3 dialogAt = dialog.transform().localPosition();
  ScreenFit::Of(scene).Keep([keptDialog, dialogAt](const Vector2& screen) {
    if (GameObject* d = keptDialog.get())
      d->transform().SetLocalPosition(dialogAt - Vector3(kDialogShift * LayoutScale(screen) / screen.x,
                                                         kDialogDrop * LayoutScale(screen) / screen.y, 0.0f));
  });
  GameObject& plate = AddImage(scene, "MatchStatsPanel", Vector3(0.0f, 0.0f, 0.5f), kMatchShape.width,
                               kMatchShape.height, GameArt::Get().statsPanel, &dialog.transform(),
                               Fit{Vector2(kDialogHalfWidth + kGap + kMatchShape.width / 2.0f, 0.0f)});
  return BuildPanel(scene, plate, kMatchShape, "MATCH STATS", StatsPanel::Source::Match);
}

GameObject& AddCupStatsPanel(Scene& scene, const Vector3& at) {
  GameObject& plate =
      AddImage(scene, "CupStatsPanel", at, kCupShape.width, kCupShape.height, GameArt::Get().cupStatsPanel);
  return BuildPanel(scene, plate, kCupShape, "", StatsPanel::Source::Cup);
}

}  // namespace tl
