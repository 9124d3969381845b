// Sprites and 3D texts show through the screen image or text on their object: picture, colour in
// the image's convention, words and size, and hidden while the component is disabled.
#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/screen.h"
#include "platform/sprite_renderer.h"
#include "platform/text_mesh.h"

namespace tl {
namespace {

// Each test puts a drawing component and its screen counterpart on one object, sets values on the
// first, runs a frame and reads the second. The values cross during the frame, so the checks on
// picture, words and colour come after Step. Hiding is checked straight after SetEnabled, with no
// frame between.
TEST(SpriteRenderer, ShowsItsPictureAndTintThroughTheImageAndHidesItWhenDisabled) {
  HeadlessRunner runner;
  SpriteRenderer* sprite = nullptr;
  ScreenImage* image = nullptr;
  const TexturePtr star = Texture::Make("star", 16, 16);
  runner.scene().Build([&] {
    GameObject& o = runner.scene().CreateObject("Star");
    sprite = &o.AddComponent<SpriteRenderer>();
    image = &o.AddComponent<ScreenImage>();
    sprite->sprite = star;
  });
  // The image is expected to hold half of each channel, alpha included: 1.0, 0.5, 0.0, 0.8 becomes
  // 0.5, 0.25, 0.0, 0.4.
  sprite->color = Color(1.0f, 0.5f, 0.0f, 0.8f);
  runner.Step();
  EXPECT_EQ(image->texture, star);
  EXPECT_EQ(image->color, Color(0.5f, 0.25f, 0.0f, 0.4f));
  sprite->SetEnabled(false);
  EXPECT_FALSE(image->visible());
  sprite->SetEnabled(true);
  EXPECT_TRUE(image->visible());
}

TEST(TextMesh, ShowsItsWordsThroughTheScreenTextAndHidesThemWhenDisabled) {
  HeadlessRunner runner;
  TextMesh* mesh = nullptr;
  ScreenText* text = nullptr;
  runner.scene().Build([&] {
    GameObject& o = runner.scene().CreateObject("Label");
    text = &o.AddComponent<ScreenText>();
    mesh = &o.AddComponent<TextMesh>();
  });
  mesh->text = "GOAL";
  mesh->color = Color(1.0f, 1.0f, 0.0f, 0.5f);
  mesh->fontSize = 40;
  mesh->anchor = TextAnchor::MiddleCenter;
  runner.Step();
  EXPECT_EQ(text->text, "GOAL");
  // Unlike the sprite's tint, a text colour arrives unchanged, so alpha 0.5 stays 0.5.
  EXPECT_EQ(text->color, Color(1.0f, 1.0f, 0.0f, 0.5f));
  EXPECT_EQ(text->fontSize, 40);
  EXPECT_EQ(text->anchor, TextAnchor::MiddleCenter);
  mesh->SetEnabled(false);
  EXPECT_FALSE(text->visible());
}

}  // namespace
}  // namespace tl
