// Helpers the scene builders use to lay out screen elements: an image or a text at a viewport
// position (x, y fractions of the screen from the bottom left, z the drawing order), sized in pixels
// of a 1080-pixel-high reference screen and scaled to the real one, so every screen keeps its look
// on any phone.
#pragma once

#include <string>

#include "platform/screen.h"
#include "platform/texture.h"

namespace tl {

class GameObject;
class Scene;
class Transform;

inline constexpr float kReferenceHeight = 1080.0f;  // pixels of the screen the layouts are drawn for

// Pixels on this screen for a length given on the reference screen.
float Scaled(const Scene& scene, float referencePixels);

// An object with an image centred on its viewport position, `width` × `height` reference pixels.
// With a parent, `at` is relative to the parent's position (dialog contents move with the dialog).
GameObject& AddImage(Scene& scene, const std::string& name, const Vector3& at, float width, float height,
                     const TexturePtr& texture, Transform* parent = nullptr);
// A full-screen picture behind everything else.
GameObject& AddBackground(Scene& scene, const std::string& name, const TexturePtr& texture);
// A text centred on its viewport position, in reference pixels of font size.
GameObject& AddText(Scene& scene, const std::string& name, const Vector3& at, const std::string& text,
                    int fontSize, Color colour = colors::white, Transform* parent = nullptr);

// The panel that tells the player of store trouble (a NoticeBox), hidden until there is some.
GameObject& AddStoreNotice(Scene& scene, const Vector3& at);

}  // namespace tl
