/*
 * Builds the options dialog as images and texts parented to one panel, and ties them to a single
 * OptionsScreen behaviour. Taps reach that behaviour two ways: the row buttons carry a slot number
 * and a step, while the bottom buttons name an operation as a string. In return the behaviour is
 * handed pointers to the slots, the page button, the page text and the panel. Offsets are in
 * reference pixels from the panel's centre, y upwards, and ScreenFit turns them into screen places
 * now and after each change of screen size.
 */
#include "content/options_panel.h"

#include <string>

#include "content/game_art.h"
#include "content/screen_layout.h"
#include "frontend/operation_button.h"
#include "frontend/options_screen.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace tl {

namespace {
// The panel, in reference pixels: a dialog as wide as a 4:3 screen allows, its title in the top
// fifth, seven rows under it and the row of BACK and MORE at the bottom.
constexpr float kPanelWidth = 1360.0f, kPanelHeight = 960.0f;
constexpr int kRowsPerPage = 7;
// Row s is centred at 250 - 80 * s, so the seventh is at -230. The bottom row's buttons reach up
// to -385 + 50 = -335, which leaves a gap below the last row; an eighth row at -310 would run into
// them.
constexpr float kFirstRowY = 250.0f, kRowPitch = 80.0f;
constexpr float kLabelX = -600.0f;  // the labels' left edge
constexpr float kLessX = 130.0f, kValueX = 330.0f, kMoreX = 530.0f;
constexpr float kArrowWidth = 96.0f, kArrowHeight = 72.0f;
// Centred on kValueX, this button spans 130 to 530 and so overlaps both arrows as well as the
// value.
constexpr float kEditWidth = 400.0f, kEditHeight = 76.0f;
constexpr int kRowFont = 44;
constexpr float kBottomRowY = -385.0f;
constexpr float kBackX = -430.0f, kPageX = 430.0f;
constexpr float kBottomWidth = 300.0f, kBottomHeight = 100.0f;
constexpr int kPageFont = 36;
const Color kValueColour{1.0f, 0.85f, 0.3f, 1.0f};

// The step is -1 for the left arrow, 1 for the right one and 0 for the layout editor's button; the
// slot is the row's place on the page, not the number of an option.
GameObject& AddRowButton(Scene& scene, Transform* panel, const std::string& name, const ButtonArt& look,
                         const Vector2& offset, float width, float height, OptionsScreen& screen, int slot,
                         int step) {
  GameObject& button =
      AddImage(scene, name, Vector3(0.0f, 0.0f, 1.0f), width, height, look.normal, panel, Fit{offset});
  OptionsRowButton& tap = button.AddComponent<OptionsRowButton>();
  tap.screen = &screen;
  tap.slot = slot;
  tap.step = step;
  tap.normalTexture = look.normal;
  tap.pressedTexture = look.pressed;
  return button;
}

// The operation is passed as plain text, so the compiler does not catch a name that the screen
// does not answer to.
GameObject& AddBoundButton(Scene& scene, Transform* panel, const std::string& label, const Vector2& offset,
                           OptionsScreen& screen, const char* operation) {
  const ButtonArt& look = GameArt::Get().Button(label);
  GameObject& button = AddImage(scene, "Options " + label, Vector3(0.0f, 0.0f, 1.0f), kBottomWidth,
                                kBottomHeight, look.normal, panel, Fit{offset});
  OptionsRowButton& pressed = button.AddComponent<OptionsRowButton>();  // only its pressed look
  pressed.normalTexture = look.normal;
  pressed.pressedTexture = look.pressed;
  OperationButton& link = button.AddComponent<OperationButton>();
  link.target = &screen;
  link.operation = operation;
  return button;
}
}  // namespace

OptionsScreen& AddOptionsScreen(Scene& scene, float depth) {
  const GameArt& art = GameArt::Get();
  // The behaviour sits on an object of its own because the panel is switched off below, which
  // would take a behaviour on the panel with it.
  GameObject& holder = scene.CreateObject("Options");
  OptionsScreen& screen = holder.AddComponent<OptionsScreen>();

  GameObject& panel = AddImage(scene, "OptionsPanel", Vector3(0.5f, 0.5f, depth), kPanelWidth, kPanelHeight,
                               art.Dialog("OPTIONS"));
  Transform* in = &panel.transform();
  // The shade over the whole screen under the panel takes every touch that misses the panel.
  GameObject& shade = scene.CreateObject("OptionsShade", in);
  // Larger depths are drawn later: at -0.5 the shade is behind the panel, whose texts and buttons
  // stand at +1.
  shade.transform().SetLocalPosition(Vector3(0.0f, 0.0f, -0.5f));
  ScreenImage& dim = shade.AddComponent<ScreenImage>();
  dim.texture = art.shade;
  Ref<ScreenImage> kept(&dim);
  // The shade hangs on the panel's centre, so it reaches a whole screen each way: at 1920 by 1080
  // it runs from -1920 to 1920 and from -1080 to 1080.
  ScreenFit::Of(scene).Keep([kept](const Vector2& size) {
    if (ScreenImage* image = kept.get())
      image->pixelInset = Rect{-size.x, -size.y, 2.0f * size.x, 2.0f * size.y};
  });

  for (int s = 0; s < kRowsPerPage; ++s) {
    const float y = kFirstRowY - kRowPitch * static_cast<float>(s);
    const std::string n = std::to_string(s);
    OptionsScreen::Slot slot;
    GameObject& label = AddText(scene, "OptionLabel" + n, Vector3(0.0f, 0.0f, 1.0f), "", kRowFont,
                                colors::white, in, Fit{Vector2(kLabelX, y)});
    // AddText centres its words; anchored on the left instead, labels of different lengths all
    // begin at kLabelX.
    ScreenText& words = *label.GetComponent<ScreenText>();
    words.anchor = TextAnchor::MiddleLeft;
    words.alignment = TextAlignment::Left;
    slot.label = &words;
    slot.value = AddText(scene, "OptionValue" + n, Vector3(0.0f, 0.0f, 1.0f), "", kRowFont, kValueColour, in,
                         Fit{Vector2(kValueX, y)})
                     .GetComponent<ScreenText>();
    slot.less = &AddRowButton(scene, in, "OptionLess" + n, art.optionLess, Vector2(kLessX, y), kArrowWidth,
                              kArrowHeight, screen, s, -1);
    slot.more = &AddRowButton(scene, in, "OptionMore" + n, art.optionMore, Vector2(kMoreX, y), kArrowWidth,
                              kArrowHeight, screen, s, 1);
    slot.editLayout = &AddRowButton(scene, in, "OptionEditLayout" + n, art.Button("EDIT LAYOUT"),
                                    Vector2(kValueX, y), kEditWidth, kEditHeight, screen, s, 0);
    // The list takes a copy, so the slot's pointers must be set before this. Pushing in row order
    // keeps the index in slots equal to the slot number given to the row's buttons.
    screen.slots.push_back(slot);
  }
  AddBoundButton(scene, in, "BACK", Vector2(kBackX, kBottomRowY), screen, "Back");
  screen.pageButton = &AddBoundButton(scene, in, "MORE", Vector2(kPageX, kBottomRowY), screen, "NextPage");
  screen.pageText = AddText(scene, "OptionsPage", Vector3(0.0f, 0.0f, 1.0f), "", kPageFont, colors::white, in,
                            Fit{Vector2(0.0f, kBottomRowY)})
                        .GetComponent<ScreenText>();
  screen.panel = &panel;
  // Closing the panel hides its children too. Their layouts belong to the ScreenFit object, so
  // they do not depend on the panel being open.
  panel.SetActive(false);
  return screen;
}

}  // namespace tl
