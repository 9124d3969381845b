// Immediate-mode GUI: textures, labels, boxes and buttons drawn in pixels from the top left of the
// screen, in one pass per frame (every OnGUI). Each pass produces a display list that the renderer
// draws and tests and the virtual user read; a button reads the frame's touches.
// Every OnGUI call starts with a fresh state: white colour, identity matrix, depth 0, no group.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "platform/screen.h"
#include "platform/texture.h"

namespace tl {

class Behaviour;
class Engine;

// A 2D affine map of GUI pixels (column vectors, the third row is 0 0 1).
using GuiMatrix = glm::mat3;

struct GuiStyle {
  TexturePtr normal;  // background shown at rest
  TexturePtr active;  // background shown while a finger holds the button; normal when unset
  int fontSize = 0;   // pixels; 0 uses ScreenText::kDefaultFontSize
  Color textColor = colors::white;
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

enum class GuiCommandKind {
  Texture,  // DrawTexture
  Label,    // text only
  Box,      // a background and an optional text
  Button,   // a background and an optional text; `pressed` says which look
};

// One thing to draw. Rectangles are GUI pixels of the whole screen (origin top left).
struct GuiCommand {
  GuiCommandKind kind = GuiCommandKind::Texture;
  // The drawn rectangle after group offsets and the matrix. With a rotation it is the rectangle
  // before turning, centred where the turned one is: the renderer turns it by `rotation` about its
  // centre.
  Rect rect;
  // Nothing outside this is drawn (the innermost group; the screen outside any group). Under a
  // rotated matrix this is the bounding box of the turned clip.
  Rect clip;
  TexturePtr texture;           // may be empty for a label or a box without a background
  Color color = colors::white;  // GUI colour at the time of the call; tints texture and text
  std::string text;
  int fontSize = 0;
  Color textColor = colors::white;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float rotation = 0.0f;   // degrees, clockwise on the screen
  GuiMatrix matrix{1.0f};  // the full GUI matrix of the call
  int depth = 0;           // GUI depth of the call; lower draws on top
  bool pressed = false;    // a button held down by a finger that went down on it
  bool partlyClipped = false;
  // The behaviour whose OnGUI made the command, for the virtual user and for messages.
  std::string owner;
};

class Gui {
 public:
  explicit Gui(Engine& engine);

  // ---- state of the current OnGUI call ----
  // Tint of later draws (multiplied with the texture and the style's text colour).
  Color color = colors::white;
  // Ordering between OnGUI calls: the display list is sorted by depth, highest first, so a lower
  // depth draws on top. Within one depth, calls keep their order.
  int depth = 0;

  const GuiMatrix& matrix() const { return matrix_; }
  void SetMatrix(const GuiMatrix& m) {
    matrix_ = m;
    identity_ = m == GuiMatrix(1.0f);
  }
  void ResetMatrix() { SetMatrix(GuiMatrix(1.0f)); }
  // Turns all later drawing by `degrees` (clockwise on the screen) about `pivot`, a point in the
  // coordinates of the current group; composed before the current matrix.
  void RotateAroundPivot(float degrees, const Vector2& pivot);
  void ScaleAroundPivot(const Vector2& scale, const Vector2& pivot);

  // ---- drawing; coordinates are relative to the innermost group ----
  // A null texture draws nothing.
  void DrawTexture(const Rect& rect, const TexturePtr& texture);
  void Label(const Rect& rect, const std::string& text, const GuiStyle& style = {});
  void Box(const Rect& rect, const std::string& text = {}, const GuiStyle& style = {});
  void Box(const Rect& rect, const TexturePtr& texture);
  // True in the frame in which a touch that went down inside the rectangle ends inside it (both
  // inside the visible part). Drawn with the style's active look while such a touch is held over it.
  bool Button(const Rect& rect, const GuiStyle& style, const std::string& text = {});
  bool Button(const Rect& rect, const TexturePtr& texture);
  bool Button(const Rect& rect, const std::string& text);
  // Clips to `rect` and makes its top left the origin of what follows, until EndGroup.
  void BeginGroup(const Rect& rect);
  void EndGroup();

  // ---- the pass (driven by the engine) ----
  void BeginPass();
  // Around each OnGUI: resets the state; afterwards closes groups left open, with a warning.
  void BeginCall(const Behaviour& owner);
  void EndCall();
  void EndPass();
  bool inPass() const { return inPass_; }

  // The last finished pass, in drawing order (back to front). Valid until the next EndPass.
  const std::vector<GuiCommand>& displayList() const { return displayList_; }
  // Draw calls of the last pass that were wholly clipped away and left out of the list.
  int clippedCount() const { return clippedCount_; }

 private:
  struct Group {
    Vector2 origin{0.0f};  // top left of the group before the matrix, in screen pixels
    Rect clip;             // before the matrix, in screen pixels
  };
  // How a draw call looks, beside where it is: what Emit writes into the command besides geometry.
  struct Look {
    GuiCommandKind kind = GuiCommandKind::Texture;
    const TexturePtr* texture = nullptr;  // none when null or empty
    const std::string* text = nullptr;    // none when null
    int fontSize = 0;
    Color textColor = colors::white;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool pressed = false;
  };
  static Look LookOf(GuiCommandKind kind, const GuiStyle& style, const TexturePtr* texture,
                     const std::string* text);
  void ResetCallState();
  // Records a command for a rectangle of the current group unless it is wholly clipped away (false
  // then). It is written straight into a slot of an earlier pass, whose strings and texture are
  // kept when they already hold the same: a steady frame draws the same commands again and
  // neither allocates nor touches a texture's count of owners.
  bool Emit(const Rect& local, const Look& look);
  // Whether a point in GUI pixels of the screen lies in a local rectangle of the current group
  // and in its visible part.
  bool Hits(const Rect& local, const Vector2& guiPoint) const;
  Vector2 ToScreen(const Vector2& local) const;
  void AssertInPass() const;

  Engine& engine_;
  GuiMatrix matrix_{1.0f};
  bool identity_ = true;  // matrix_ is the identity: draws need no turning
  std::vector<Group> groups_;
  const Behaviour* owner_ = nullptr;  // whose OnGUI runs; valid during the call
  bool inPass_ = false;
  std::vector<GuiCommand> building_;  // slots of the pass being drawn; the first buildCount_ are this pass's
  size_t buildCount_ = 0;
  std::vector<GuiCommand> displayList_;
  int clippedCount_ = 0;
  int clippedBuilding_ = 0;
  std::set<std::string> warnedOpenGroups_;  // objects already told about unclosed groups
};

}  // namespace tl
