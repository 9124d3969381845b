#include "content/screen_layout.h"

#include <cmath>

#include "content/game_art.h"
#include "frontend/notice_box.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace tl {

float Scaled(const Scene& scene, float referencePixels) {
  return referencePixels * static_cast<float>(scene.engine().screen().height()) / kReferenceHeight;
}

GameObject& AddImage(Scene& scene, const std::string& name, const Vector3& at, float width, float height,
                     const TexturePtr& texture, Transform* parent) {
  GameObject& object = scene.CreateObject(name, parent);
  object.transform().SetLocalPosition(at);
  ScreenImage& image = object.AddComponent<ScreenImage>();
  image.texture = texture;
  const float w = Scaled(scene, width), h = Scaled(scene, height);
  image.pixelInset = Rect{-w / 2.0f, -h / 2.0f, w, h};
  return object;
}

GameObject& AddBackground(Scene& scene, const std::string& name, const TexturePtr& texture) {
  GameObject& object = scene.CreateObject(name);
  object.transform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
  ScreenImage& image = object.AddComponent<ScreenImage>();
  image.texture = texture;
  image.raycastTarget = false;
  const Vector2 size = scene.engine().screen().size();
  image.pixelInset = Rect{0.0f, 0.0f, size.x, size.y};
  return object;
}

GameObject& AddText(Scene& scene, const std::string& name, const Vector3& at, const std::string& text,
                    int fontSize, Color colour, Transform* parent) {
  GameObject& object = scene.CreateObject(name, parent);
  object.transform().SetLocalPosition(at);
  ScreenText& label = object.AddComponent<ScreenText>();
  label.text = text;
  label.fontSize = static_cast<int>(std::lround(Scaled(scene, static_cast<float>(fontSize))));
  label.color = colour;
  label.anchor = TextAnchor::MiddleCenter;
  label.alignment = TextAlignment::Center;
  label.raycastTarget = false;
  return object;
}

GameObject& AddStoreNotice(Scene& scene, const Vector3& at) {
  // Three lines of notices and the hint to close, on the dark panel notices have.
  GameObject& panel = AddImage(scene, "StoreNotice", at, 1000.0f, 150.0f, GameArt::Get().noticePanel);
  GameObject& text = AddText(scene, "StoreNoticeText", Vector3(0.0f, 0.0f, 0.5f), "", 28,
                             Color(1.0f, 0.85f, 0.3f, 1.0f), &panel.transform());
  panel.AddComponent<NoticeBox>().label = &text;
  return panel;
}

}  // namespace tl
