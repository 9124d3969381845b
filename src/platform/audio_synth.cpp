// The clips of a game made from its recipes. A recipe's generator writes the samples; here a loop's
// end is crossfaded into its start so that it repeats without a click, and every clip is levelled
// to the loudness its recipe asks for, its peak kept under the ceiling. The long clips are made off the first
// frame: on a worker thread at a lower priority, or without one a slice at a time from the engine's frame.
#include "platform/audio_synth.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace tl {

namespace {

constexpr float kPeak = 0.9f;              // loudest sample after levelling; headroom for the mixer
constexpr float kLoopSeamSeconds = 0.25f;  // crossfade that joins a loop's end to its start

// The worker makes a clip in slices this long, so that the game's exit need not wait for a clip.
constexpr size_t kWorkerSlice = 16384;  // samples

size_t Count(float seconds) {
  return static_cast<size_t>(seconds * synth::kRate + 0.5f);
}

// The recipes the game added, for every engine of the process. Written at start-up, read whenever a
// clip is first asked for, from any thread.
struct Recipes {
  std::mutex guard;
  std::map<std::string, ClipRecipe> byName;
};

Recipes& AllRecipes() {
  static Recipes recipes;
  return recipes;
}

// A copy of the recipe of clip `name`, or none.
std::optional<ClipRecipe> FindRecipe(const std::string& name) {
  Recipes& recipes = AllRecipes();
  std::lock_guard<std::mutex> lock(recipes.guard);
  auto it = recipes.byName.find(name);
  if (it == recipes.byName.end()) return std::nullopt;
  return it->second;
}

}  // namespace

// ---- ClipSynthesis ----------------------------------------------------------------

std::unique_ptr<ClipSynthesis> ClipSynthesis::Begin(const std::string& name) {
  const std::optional<ClipRecipe> found = FindRecipe(name);
  if (!found) return nullptr;
  const ClipRecipe& recipe = *found;
  std::unique_ptr<ClipSynthesis> s(new ClipSynthesis());
  s->length_ = Count(recipe.seconds);
  s->seam_ = recipe.crossfade ? Count(kLoopSeamSeconds) : 0;
  s->background_ = recipe.background;
  s->levelDb_ = recipe.levelDb;
  s->generator_ = recipe.make();
  s->work_ = (s->length_ + s->seam_) + s->seam_ + 2 * s->length_;  // made, crossfaded, measured, levelled
  s->clip_ = AudioClip::Pending(name, AudioSynth::kSampleRate, s->length_);
  return s;
}

ClipSynthesis::~ClipSynthesis() = default;

size_t ClipSynthesis::StageLength() const {
  switch (stage_) {
    case Stage::Generate:
      return length_ + seam_;  // a loop is made on for the length of its seam
    case Stage::Seam:
      return seam_;
    case Stage::Peak:
    case Stage::Level:
      return length_;
    case Stage::Done:
      break;
  }
  return 0;
}

bool ClipSynthesis::Advance(size_t samples) {
  // The buffer is taken by the first slice, so that a clip asked for on the first frame costs that
  // frame nothing but its bookkeeping.
  if (stage_ == Stage::Generate && out_.empty()) out_.resize(length_ + seam_);
  while (stage_ != Stage::Done) {
    const size_t stageLength = StageLength();
    if (cursor_ == stageLength) {
      cursor_ = 0;
      switch (stage_) {
        case Stage::Generate:
          stage_ = Stage::Seam;
          break;
        case Stage::Seam:
          out_.resize(length_);  // the tail is in the start now
          stage_ = Stage::Peak;
          break;
        case Stage::Peak:
          stage_ = Stage::Level;
          break;
        case Stage::Level:
        case Stage::Done:
          stage_ = Stage::Done;
          clip_->Publish(std::move(out_));
          break;
      }
      continue;
    }
    if (samples == 0) break;
    const size_t from = cursor_;
    const size_t to = from + std::min(samples, stageLength - from);
    switch (stage_) {
      case Stage::Generate:
        generator_->Fill(out_.data() + from, to - from);
        break;
      case Stage::Seam:
        // The loop's start fades in over its own continuation past the end, at equal power: the two
        // are as unlike as two stretches of a crowd's noise, so a straight fade would dip between them.
        for (size_t i = from; i < to; ++i) {
          const float fade = static_cast<float>(i) / static_cast<float>(seam_);
          const float in = std::sin(fade * 1.57079633f);
          const float out = std::cos(fade * 1.57079633f);
          out_[i] = out_[i] * in + out_[length_ + i] * out;
        }
        break;
      case Stage::Peak: {
        float peak = peak_;
        double energy = energy_;
        for (size_t i = from; i < to; ++i) {
          peak = std::max(peak, std::fabs(out_[i]));
          energy += static_cast<double>(out_[i]) * out_[i];
        }
        peak_ = peak;
        energy_ = energy;
        break;
      }
      case Stage::Level:
        // The clip's RMS becomes its level, or without one its loudest sample kPeak; no sample goes
        // above kPeak either way (silence stays silent).
        if (peak_ > 0.0f) {
          float gain = kPeak / peak_;
          if (levelDb_) {
            const double rms = std::sqrt(energy_ / static_cast<double>(length_));
            gain = std::min(gain, static_cast<float>(std::pow(10.0, *levelDb_ / 20.0) / rms));
          }
          for (size_t i = from; i < to; ++i) out_[i] *= gain;
        }
        break;
      case Stage::Done:
        break;
    }
    samples -= to - from;
    done_ += to - from;
    cursor_ = to;
  }
  return stage_ == Stage::Done;
}

// ---- ClipMaker ----------------------------------------------------------------------

// The worker thread touches nothing but this state and the clip it has in hand.
struct ClipMaker::State {
  explicit State(bool withWorker) : worker(withWorker) {}
  const bool worker;
  std::mutex guard;
  std::condition_variable wake;  // a clip was queued, or the worker is to stop
  std::condition_variable idle;  // nothing queued and nothing in hand
  std::map<std::string, AudioClipPtr> made;
  std::deque<std::unique_ptr<ClipSynthesis>> pending;
  size_t inHand = 0;  // clips taken from the queue and being advanced
  bool stopping = false;
  std::atomic<bool> abandon{false};  // the maker is going: drop the clip in hand
  std::thread thread;
};

ClipMaker::ClipMaker(bool worker) : state_(std::make_unique<State>(worker)) {}

ClipMaker::~ClipMaker() {
  StopWorker(/*abandon=*/true);
}

namespace {
std::atomic<bool> sMakingSamples{true};
}

AudioClipPtr ClipMaker::Get(const std::string& name) {
  State& s = *state_;
  std::lock_guard<std::mutex> lock(s.guard);
  if (auto it = s.made.find(name); it != s.made.end()) return it->second;
  std::unique_ptr<ClipSynthesis> synthesis = ClipSynthesis::Begin(name);
  if (!synthesis) return nullptr;
  if (!sMakingSamples.load(std::memory_order_relaxed)) {
    AudioClipPtr unheard =
        AudioClip::Unheard(name, synthesis->clip()->sampleRate(), synthesis->clip()->sampleCount());
    s.made.emplace(name, unheard);
    return unheard;
  }
  AudioClipPtr clip = synthesis->clip();
  s.made.emplace(name, clip);
  if (!synthesis->background()) {
    synthesis->Advance(std::numeric_limits<size_t>::max());
    return clip;
  }
  s.pending.push_back(std::move(synthesis));
  if (s.worker) {
    if (!s.thread.joinable()) s.thread = std::thread([this] { Work(); });
    s.wake.notify_one();
  }
  return clip;
}

void ClipMaker::Advance(size_t samples) {
  while (samples > 0) {
    std::unique_ptr<ClipSynthesis> job = Take();
    if (!job) return;
    const size_t slice = std::min(samples, job->remaining());
    job->Advance(slice);
    samples -= slice;
    Return(std::move(job));
  }
}

void ClipMaker::Finish() {
  State& s = *state_;
  if (!s.worker) {
    Advance(std::numeric_limits<size_t>::max());
    return;
  }
  std::unique_lock<std::mutex> lock(s.guard);
  s.idle.wait(lock, [&s] { return s.pending.empty() && s.inHand == 0; });
}

void ClipMaker::Forget() {
  Finish();
  StopWorker(/*abandon=*/false);
  std::lock_guard<std::mutex> lock(state_->guard);
  state_->made.clear();
}

std::unique_ptr<ClipSynthesis> ClipMaker::Take() {
  State& s = *state_;
  std::lock_guard<std::mutex> lock(s.guard);
  if (s.pending.empty()) return nullptr;
  std::unique_ptr<ClipSynthesis> job = std::move(s.pending.front());
  s.pending.pop_front();
  ++s.inHand;
  return job;
}

// An unfinished clip goes back to the front of the queue; the last one done wakes the waiters.
void ClipMaker::Return(std::unique_ptr<ClipSynthesis> job) {
  State& s = *state_;
  std::lock_guard<std::mutex> lock(s.guard);
  --s.inHand;
  if (!job->done()) s.pending.push_front(std::move(job));
  if (s.pending.empty() && s.inHand == 0) s.idle.notify_all();
}

void ClipMaker::Work() {
  State& s = *state_;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // A lower priority than the game's frames, which come first where the game has a single core;
  // not the idle class, which a busy machine could starve of time altogether.
  constexpr int kWorkerNice = 10;  // about a tenth of a busy core
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNice);
#endif
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(s.guard);
      s.wake.wait(lock, [&s] { return s.stopping || !s.pending.empty(); });
      if (s.stopping) return;
    }
    std::unique_ptr<ClipSynthesis> job = Take();
    if (!job) continue;
    while (!job->Advance(kWorkerSlice))
      if (s.abandon.load(std::memory_order_relaxed)) break;
    Return(std::move(job));
  }
}

void ClipMaker::StopWorker(bool abandon) {
  State& s = *state_;
  s.abandon.store(abandon, std::memory_order_relaxed);
  {
    std::lock_guard<std::mutex> lock(s.guard);
    s.stopping = true;
  }
  s.wake.notify_all();
  if (s.thread.joinable()) s.thread.join();
  std::lock_guard<std::mutex> lock(s.guard);
  s.stopping = false;
  s.abandon.store(false, std::memory_order_relaxed);
}

namespace {

// One for the process. Clips never change once made, so one copy serves every engine: a test suite
// or a restarted app pays for the synthesis once. Destroyed at exit, which joins its worker.
ClipMaker& Clips() {
  static ClipMaker clips(AudioSynth::kHasWorker);
  return clips;
}

}  // namespace

// ---- AudioSynth ------------------------------------------------------------------

void AudioSynth::AddRecipe(const std::string& name, const ClipRecipe& recipe) {
  assert(recipe.make != nullptr && recipe.seconds > 0.0f && "a clip's recipe needs a length and a generator");
  Recipes& recipes = AllRecipes();
  std::lock_guard<std::mutex> lock(recipes.guard);
  const auto [it, added] = recipes.byName.emplace(name, recipe);
  // The clips made from a recipe are shared by the whole process, so a name keeps the recipe it has.
  assert((added || it->second == recipe) && "a clip's name is given to one recipe; choose another name");
  (void)it;
  (void)added;
}

std::vector<std::string> AudioSynth::ClipNames() {
  Recipes& recipes = AllRecipes();
  std::lock_guard<std::mutex> lock(recipes.guard);
  std::vector<std::string> names;
  for (const auto& [name, recipe] : recipes.byName) names.push_back(name);
  return names;
}

bool AudioSynth::Knows(const std::string& name) {
  return FindRecipe(name).has_value();
}

std::shared_ptr<AudioClip> AudioSynth::Make(const std::string& name) {
  std::unique_ptr<ClipSynthesis> synthesis = ClipSynthesis::Begin(name);
  if (!synthesis) return nullptr;
  synthesis->Advance(std::numeric_limits<size_t>::max());
  return synthesis->clip();
}

AudioClipPtr AudioSynth::Shared(const std::string& name) {
  return Clips().Get(name);
}

void AudioSynth::AdvancePending(size_t samples) {
  Clips().Advance(samples);
}

void AudioSynth::FinishPending() {
  Clips().Finish();
}

void AudioSynth::SetMakingSamples(bool making) {
  sMakingSamples.store(making, std::memory_order_relaxed);
}

void AudioSynth::ForgetSharedClips() {
  Clips().Forget();
}

}  // namespace tl
