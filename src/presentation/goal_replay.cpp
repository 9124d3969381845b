#include "presentation/goal_replay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "match/game_manager.h"
#include "match/game_options.h"
#include "match/match_clock.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/texture.h"

namespace tl {

namespace {
constexpr float kReferenceHeight = 640.0f;  // pixels: the screen the badge's sizes are given for
constexpr float kBadgeMargin = 24.0f;       // pixels from the top right corner
constexpr float kBadgeWidth = 190.0f;       // pixels
constexpr float kBadgeHeight = 54.0f;       // pixels
constexpr int kBadgeFont = 34;              // pixels
constexpr int kHintFont = 20;               // pixels
constexpr float kHintWidth = 640.0f;        // pixels, right-aligned under the badge
constexpr float kHintHeight = 30.0f;        // pixels
constexpr float kSlowWithoutShot = 1.0f;    // seconds before the goal slowed when no kick is seen
const Color kBadgeColor{0.78f, 0.08f, 0.1f, 0.92f};

TexturePtr BadgeTexture() {
  static const TexturePtr kTexture = Texture::Solid("replay badge", 4, 4, colors::white);
  return kTexture;
}

float BallSpeed(const Footage& f, int frame) {
  if (frame <= 0) return 0.0f;
  const float dt = f.frames[frame].time - f.frames[frame - 1].time;
  if (dt <= 0.0f) return 0.0f;
  return glm::length(f.At(frame)[0].position - f.At(frame - 1)[0].position) / dt;
}
}  // namespace

GoalReplay* GoalReplay::InScene(const Scene& scene) {
  return scene.FindObjectOfType<GoalReplay>();
}

float GoalReplay::SlowFrom(const Footage& f) {
  if (f.count == 0) return 0.0f;
  for (int i = f.count - 1; i >= 2; --i) {
    if (f.frames[i].time > f.goalTime) continue;
    if (BallSpeed(f, i) - BallSpeed(f, i - 1) > kShotSpeedJump) return f.frames[i - 1].time - kSlowBefore;
  }
  return f.goalTime - kSlowWithoutShot;
}

void GoalReplay::Start() {
  goalsSeen_ = MatchRecorder::goalsCounted();
}

void GoalReplay::Update() {
  // The replay decided to end in the last frame's GUI pass; it ends as this frame begins, so the
  // rest of the frame (every LateUpdate and GUI pass, with no game time gone) shows the match as
  // it stands and reads no touch of the replay's.
  if (!ending_) return;
  ending_ = false;
  End();
}

void GoalReplay::OnGUI() {
  if (showing()) {
    Play();
    return;
  }
  // A goal just counted: shown again, unless the half is over (the dialog's moment) or the
  // player does not want replays.
  const int counted = MatchRecorder::goalsCounted();
  if (counted == goalsSeen_) return;
  goalsSeen_ = counted;
  if (!GameOptions::current().replay || HalfIsOver(GameManager::SharedObject())) return;
  Begin(Kind::GoalReplay, MatchRecorder::LastGoal());
  if (showing()) Play();  // this very frame is the replay's first
}

bool GoalReplay::WatchHighlights() {
  if (MatchRecorder::goalsKept() == 0) return false;
  highlight_ = 0;
  Begin(Kind::Highlights, MatchRecorder::KeptGoal(0));
  return showing();
}

void GoalReplay::Begin(Kind kind, const Footage& footage) {
  if (footage.count < 2 || !show) return;
  kind_ = kind;
  footage_ = footage;
  // The goal replay starts a little into its footage; a kept goal from its start.
  playhead_ = footage.frames[0].time;
  slowFrom_ = SlowFrom(footage);
  slowTo_ = footage.goalTime + kSlowAfter;
  firstFrame_ = true;
  beganFrame_ = time().frameCount;
  // The footage shows from this frame's GUI pass on (the highlights' button is pressed earlier in
  // the frame, and is held from there).
  engine().Hold(*this);
}

void GoalReplay::Finish() {
  // The picture stays as it was, under the badge: whoever looks at this frame still sees a replay.
  ending_ = true;
  DrawBadge();
}

void GoalReplay::End() {
  if (kind_ == Kind::None) return;
  kind_ = Kind::None;
  if (leave) leave();
  engine().Release(*this);
}

void GoalReplay::Play() {
  // A tap (a finger lifted while the replay shows) skips; the back key leaves the highlights. The
  // tap that pressed WATCH GOALS ends in the highlights' first frame: it is not one more.
  const bool fresh = time().frameCount == beganFrame_;
  bool tapped = false;
  for (const Touch& touch : engine().input().touches())
    tapped = tapped || (touch.phase == TouchPhase::Ended && !fresh);
  const bool back = engine().input().GetKeyDown(KeyCode::Escape);
  const bool lastFrame = playhead_ >= footage_.frames[footage_.count - 1].time;
  if (back || ((tapped || lastFrame) && kind_ == Kind::GoalReplay)) {
    Finish();
    return;
  }
  if (tapped || lastFrame) {
    // The next kept goal, or back to the dialog after the last.
    if (++highlight_ >= MatchRecorder::goalsKept()) {
      Finish();
      return;
    }
    footage_ = MatchRecorder::KeptGoal(highlight_);
    playhead_ = footage_.frames[0].time;
    slowFrom_ = SlowFrom(footage_);
    slowTo_ = footage_.goalTime + kSlowAfter;
    firstFrame_ = true;
  }

  // The frame at the playhead and how far on to the next.
  int frame = 0;
  while (frame + 1 < footage_.count && footage_.frames[frame + 1].time <= playhead_) ++frame;
  float fraction = 0.0f;
  if (frame + 1 < footage_.count) {
    const float span = footage_.frames[frame + 1].time - footage_.frames[frame].time;
    fraction = span > 0.0f ? std::clamp((playhead_ - footage_.frames[frame].time) / span, 0.0f, 1.0f) : 0.0f;
  }
  const bool slow = playhead_ >= slowFrom_ && playhead_ <= slowTo_;
  const float step = firstFrame_ ? 0.0f : time().unscaledDeltaTime * (slow ? kSlowMotion : 1.0f);
  show(footage_, frame, fraction, step);
  firstFrame_ = false;
  playhead_ += time().unscaledDeltaTime * (slow ? kSlowMotion : 1.0f);
  DrawBadge();
}

void GoalReplay::DrawBadge() {
  // In the top right corner, clear of the scoreboard (top left) and the pause button (top middle).
  Gui& gui = engine().gui();
  const float u = static_cast<float>(engine().screen().height()) / kReferenceHeight;
  const float right = static_cast<float>(engine().screen().width()) - kBadgeMargin * u;
  const Rect badge{right - kBadgeWidth * u, kBadgeMargin * u, kBadgeWidth * u, kBadgeHeight * u};
  gui.color = kBadgeColor;
  gui.DrawTexture(badge, BadgeTexture());
  gui.color = colors::white;
  GuiStyle text;
  text.fontSize = static_cast<int>(kBadgeFont * u);
  gui.Label(badge, kBadge, text);
  GuiStyle hint;
  hint.fontSize = static_cast<int>(kHintFont * u);
  hint.alignment = TextAnchor::MiddleRight;
  std::string line = kSkipHint;
  if (kind_ == Kind::Highlights)
    line = "GOAL " + std::to_string(highlight_ + 1) + " OF " + std::to_string(MatchRecorder::goalsKept()) +
           "   " + kSkipHint + "   BACK TO RETURN";
  const float width = kHintWidth * u;
  gui.Label(Rect{right - width, badge.y + badge.height + 4.0f * u, width, kHintHeight * u}, line, hint);
}

void GoalReplay::OnDestroy() {
  // Not End(): the scene the stage would put back is going.
  kind_ = Kind::None;
  ending_ = false;
  engine().Release(*this);
}

}  // namespace tl
