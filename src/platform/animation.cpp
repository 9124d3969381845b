// The legacy animation player: clip states advance by game time; once clips stop and rewind at
// their end, loops play on (their pose wraps), clamped clips hold their last pose; queued clips start when
// the rest end.
#include "platform/animation.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace tl {

namespace {
// A clip shorter than this counts as one frame long, so that dividing by its length is safe.
constexpr float kShortestClip = 1e-4f;  // seconds
}  // namespace

// ---- AnimationState ------------------------------------------------------------

float AnimationState::normalizedTime() const {
  return time / std::max(length_, kShortestClip);
}

void AnimationState::SetNormalizedTime(float fraction) {
  time = fraction * std::max(length_, kShortestClip);
}

// ---- Animation -----------------------------------------------------------------

void Animation::AddClip(const std::string& name, float length, WrapMode wrapMode) {
  assert(length >= 0.0f && "AddClip takes a clip length in seconds, not below 0");
  auto [it, added] = states_.try_emplace(name, name, length, wrapMode);
  // Made again at once, while the scene is being built, rather than at the first play in a match.
  if (added) Reflatten();
  if (!added) {
    it->second.length_ = length;
    it->second.wrapMode = wrapMode;
  }
}

void Animation::Reflatten() const {
  flat_.clear();
  std::fill(std::begin(hints_), std::end(hints_), nullptr);
  // The map's nodes belong to this player and are not const: it is only read through a const path here.
  for (const auto& [name, state] : states_) flat_.push_back(const_cast<AnimationState*>(&state));
  // A copy goes on with the clips its original was playing; the one started last is still shown.
  playing_.clear();
  playing_.reserve(flat_.size());  // playing clips are added to it without allocating
  for (AnimationState* state : flat_)
    if (state->enabled) playing_.push_back(state);
  std::sort(playing_.begin(), playing_.end(), [](const AnimationState* a, const AnimationState* b) {
    return a->startedOrder_ < b->startedOrder_;
  });
  flatFor_ = this;
}

std::vector<AnimationState*>& Animation::Playing() const {
  Flat();
  return playing_;
}

AnimationState* Animation::Known(std::string_view name) {
  if (AnimationState* s = state(name)) return s;
  // A missing clip is a content mistake; say so once rather than every frame it is asked for.
  if (unknownLogged_.insert(std::string(name)).second)
    engine().log().Warning("Animation on '" + gameObject().name() + "' has no clip '" + std::string(name) +
                           "'");
  return nullptr;
}

void Animation::Start(AnimationState& state) {
  std::vector<AnimationState*>& playing = Playing();
  playing.erase(std::remove(playing.begin(), playing.end(), &state), playing.end());
  playing.push_back(&state);
  state.enabled = true;
  state.startedOrder_ = ++startCounter_;
}

void Animation::Halt(AnimationState& state) {
  std::vector<AnimationState*>& playing = Playing();
  playing.erase(std::remove(playing.begin(), playing.end(), &state), playing.end());
  state.enabled = false;
  state.time = 0.0f;
}

bool Animation::Play(std::string_view name) {
  AnimationState* wanted = Known(name);
  if (wanted == nullptr) return false;
  std::vector<AnimationState*>& playing = Playing();
  for (AnimationState* state : playing)
    if (state != wanted) {
      state->enabled = false;
      state->time = 0.0f;
    }
  playing.clear();
  if (wanted->enabled) playing.push_back(wanted);
  queued_ = 0;
  if (!wanted->enabled) {
    // A stopped clip was rewound when it stopped; keep a time the game set before playing it.
    Start(*wanted);
  }
  return true;
}

bool Animation::PlayQueued(std::string_view name) {
  if (Known(name) == nullptr) return false;
  if (queued_ == queue_.size())
    queue_.emplace_back(name);
  else
    queue_[queued_].assign(name);
  ++queued_;
  if (!isPlaying()) StartNextQueued();
  return true;
}

void Animation::StartNextQueued() {
  if (queued_ == 0) return;
  AnimationState& next = *state(queue_.front());  // known: PlayQueued only queues known clips
  // The first goes to the back, its memory kept; the rest move up.
  std::rotate(queue_.begin(), queue_.begin() + 1, queue_.begin() + static_cast<std::ptrdiff_t>(queued_));
  --queued_;
  next.time = 0.0f;
  Start(next);
}

void Animation::Stop() {
  for (auto& [name, state] : states_) {
    state.enabled = false;
    state.time = 0.0f;
  }
  Playing().clear();
  queued_ = 0;
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* state = Known(name)) Halt(*state);
}

void Animation::Rewind() {
  for (auto& [name, state] : states_) state.time = 0.0f;
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* state = Known(name)) state->time = 0.0f;
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = state(name);
  return s != nullptr && s->enabled;
}

bool Animation::isPlaying() const {
  return !Playing().empty();
}

AnimationState& Animation::operator[](std::string_view name) {
  if (AnimationState* s = Known(name)) return *s;
  scratch_ = AnimationState(std::string(name), 0.0f, WrapMode::Once);
  return scratch_;
}

size_t Animation::HintSlot(std::string_view name) {
  return ((reinterpret_cast<uintptr_t>(name.data()) >> 3) ^ name.size()) % kHints;
}

AnimationState* Animation::Lookup(std::string_view name) const {
  const std::vector<AnimationState*>& flat = Flat();  // first: a list made again drops the hints
  AnimationState*& hint = hints_[HintSlot(name)];
  if (hint != nullptr && hint->name_ == name) return hint;
  for (AnimationState* s : flat)
    if (s->name_ == name) {
      hint = s;
      return s;
    }
  return nullptr;
}

AnimationState* Animation::state(std::string_view name) {
  return Lookup(name);
}

const AnimationState* Animation::state(std::string_view name) const {
  return Lookup(name);
}

std::optional<AnimationPose> Animation::CurrentPose() const {
  const AnimationState* latest = CurrentState();
  if (latest == nullptr) return std::nullopt;
  return AnimationPose{latest->name(), ShownTime(*latest)};
}

const AnimationState* Animation::CurrentState() const {
  const std::vector<AnimationState*>& playing = Playing();
  return playing.empty() ? nullptr : playing.back();
}

float Animation::ShownTime(const AnimationState& state) {
  float shown = state.normalizedTime();
  if (state.wrapMode == WrapMode::Loop) {
    shown -= std::floor(shown);  // the place within the current loop
  }
  return std::clamp(shown, 0.0f, 1.0f);
}

void Animation::Advance(float dt) {
  // Only the playing clips move; a clip that ends leaves the list, the rest keep their order.
  std::vector<AnimationState*>& playing = Playing();
  for (size_t i = 0; i < playing.size();) {
    AnimationState& state = *playing[i++];
    state.time += dt * state.speed;
    const float length = std::max(state.length(), kShortestClip);
    const bool pastEnd = state.speed >= 0.0f ? state.time >= length : state.time <= 0.0f;
    if (!pastEnd) continue;
    switch (state.wrapMode) {
      case WrapMode::Once:
        state.enabled = false;
        state.time = 0.0f;
        playing.erase(playing.begin() + static_cast<std::ptrdiff_t>(--i));
        break;
      case WrapMode::Loop:
        // The time keeps counting the loops (2.5 after two and a half); only the pose wraps.
        break;
      case WrapMode::ClampForever:
        state.time = std::clamp(state.time, 0.0f, length);
        break;
    }
  }
  // The next queued clip begins in the frame the last playing one ended (or was stopped).
  if (queued_ > 0 && playing.empty()) StartNextQueued();
}

void Animation::OnAttach() {
  engine().animation().Register(*this);
}

void Animation::OnDetach() {
  engine().animation().Unregister(*this);
}

// ---- AnimationSystem -----------------------------------------------------------

void AnimationSystem::Register(Animation& animation) {
  assert(!advancing_ && "an Animation was added while clips advance; add it from a behaviour instead");
  players_.push_back(&animation);
}

void AnimationSystem::Unregister(Animation& animation) {
  assert(!advancing_ && "an Animation was removed while clips advance");
  players_.erase(std::remove(players_.begin(), players_.end(), &animation), players_.end());
}

void AnimationSystem::Advance(float dt) {
  advancing_ = true;
  // Figures on inactive objects (a hidden celebration figure) keep their clips where they were.
  for (Animation* animation : players_)
    if (!animation->destroyRequested() && animation->gameObject().activeInHierarchy()) animation->Advance(dt);
  advancing_ = false;
}

std::optional<AnimationPose> AnimationSystem::PoseOf(const GameObject& object) {
  const Animation* animation = object.GetComponent<Animation>();
  return animation == nullptr ? std::nullopt : animation->CurrentPose();
}

}  // namespace tl
