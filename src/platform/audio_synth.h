// The engine's synthesiser: clips made from code by the recipes a game registers at start-up, short
// mono buffers at 44.1 kHz, the same samples on every run. The AudioSystem asks for a clip by name the
// first time it is wanted; the short ones are made on the spot, the long loops in the background (a
// worker thread, or a slice per frame without one). A recipe's generator builds its samples from the
// parts in platform/synth.h; the engine joins a loop's end to its start and levels every clip to the
// loudness its recipe gives.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/synth.h"

namespace tl {

// How a clip of a game is made: its length, how it loops, where it is made and what makes its samples.
struct ClipRecipe {
  float seconds = 0.0f;     // the clip's length
  bool crossfade = false;   // a loop whose end is faded into its start (a loop whose end meets its start
                            // by itself, as bars of music do, needs none)
  bool background = false;  // too long to make where it is asked for
  std::unique_ptr<ClipGenerator> (*make)() = nullptr;  // a generator at the clip's first sample
  // The clip's loudness in the game's mix: its RMS over its whole length, in dB full scale, so that
  // each sound sits at its own level (a quiet bed, a loud roar). None levels the loudest sample to
  // the clip's ceiling instead. Either way no sample goes above that ceiling.
  std::optional<float> levelDb;

  bool operator==(const ClipRecipe&) const = default;
};

// The making of one clip, resumable: each Advance makes a bounded number of samples more, and the
// clip's samples are handed over once the whole clip is made.
class ClipSynthesis {
 public:
  // The making of clip `name` from its first sample, or nullptr for a name no recipe was added for.
  static std::unique_ptr<ClipSynthesis> Begin(const std::string& name);
  ~ClipSynthesis();
  ClipSynthesis(const ClipSynthesis&) = delete;
  ClipSynthesis& operator=(const ClipSynthesis&) = delete;

  // The clip being made: its length is known from the start, its samples once done() is true.
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Makes at most `samples` more samples' worth of the clip (a sample generated, crossfaded or
  // levelled counts as one) and publishes the clip once it is complete. True once it is.
  bool Advance(size_t samples);
  bool done() const { return stage_ == Stage::Done; }
  // The samples' worth of work left: Advance(remaining()) finishes the clip.
  size_t remaining() const { return work_ - done_; }
  // The long clips are made in the background; the short ones where they are asked for.
  bool background() const { return background_; }

 private:
  enum class Stage { Generate, Seam, Peak, Level, Done };
  ClipSynthesis() = default;
  size_t StageLength() const;

  std::shared_ptr<AudioClip> clip_;
  std::unique_ptr<ClipGenerator> generator_;  // the clip's oscillators and noise, kept between slices
  std::vector<float> out_;                    // the clip, plus the loop's tail while the seam is still open
  size_t length_ = 0;                         // samples in the finished clip
  size_t seam_ = 0;  // samples of the start crossfaded with the tail (0 unless it loops)
  Stage stage_ = Stage::Generate;
  size_t cursor_ = 0;  // progress within the stage
  size_t work_ = 0;    // samples' worth of work in the whole clip
  size_t done_ = 0;
  float peak_ = 0.0f;
  double energy_ = 0.0;  // the sum of the samples' squares
  std::optional<float> levelDb_;
  bool background_ = false;
};

class AudioSynth;

// Makes and keeps the synthesised clips by name: the short ones on the spot, the long ones in the
// background, on its own worker thread or, without one, a slice at a time from Advance. The process
// has one (AudioSynth::Shared); a test may make its own.
class ClipMaker {
 public:
  explicit ClipMaker(bool worker);
  ~ClipMaker();  // a clip still being made is dropped and the worker joined
  ClipMaker(const ClipMaker&) = delete;
  ClipMaker& operator=(const ClipMaker&) = delete;

  // The clip of that name, the same one every time (nullptr for an unknown name). A long clip comes
  // back at once, still being made: it knows its length, and is ready() once made.
  AudioClipPtr Get(const std::string& name);
  // Makes at most `samples` samples of the pending clips, in the order they were asked for.
  void Advance(size_t samples);
  // Blocks until every clip asked for so far is made.
  void Finish();
  // Finishes the pending clips, stops the worker and forgets every clip made.
  void Forget();

 private:
  std::unique_ptr<ClipSynthesis> Take();
  void Return(std::unique_ptr<ClipSynthesis> job);
  void Work();
  void StopWorker(bool abandon);

  struct State;
  std::unique_ptr<State> state_;
};

class AudioSynth {
 public:
  static constexpr int kSampleRate = synth::kSampleRate;  // samples per second
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  static constexpr bool kHasWorker = false;  // the em++ (WebAssembly) build runs on one thread
#else
  static constexpr bool kHasWorker = true;
#endif
  // Without a worker, the engine's frame makes this many samples of the clips still pending:
  // about a fifth of a second of sound a frame, so the long clips are ready within seconds.
  static constexpr size_t kSamplesPerFrame = 8192;

  // Adds the recipe of clip `name` for every engine of the process. The game adds its recipes once at
  // start-up, before anything asks for its clips; adding the same recipe again changes nothing.
  static void AddRecipe(const std::string& name, const ClipRecipe& recipe);
  // The names of the clips there are recipes for, in alphabetical order.
  static std::vector<std::string> ClipNames();
  static bool Knows(const std::string& name);
  // A new clip of that name, complete, or nullptr for a name it cannot make.
  static std::shared_ptr<AudioClip> Make(const std::string& name);
  // The clip of that name made once for the whole process and shared (nullptr for an unknown name).
  // A long clip comes back still being made: it knows its length, and is ready() once made.
  static AudioClipPtr Shared(const std::string& name);

  // Makes at most `samples` samples of the shared clips still pending, in the order they were
  // asked for. The engine's frame calls it where there is no worker thread.
  static void AdvancePending(size_t samples);
  // Blocks until every shared clip asked for so far is made.
  static void FinishPending();
  // Whether the shared clips are made with their samples (the default). A run that plays no sound
  // (headless, not recording) turns it off before anything asks for a clip: its clips then know
  // their names and lengths, and hold no samples.
  static void SetMakingSamples(bool making);
  // For the start-up benchmark: finishes the pending clips, stops the worker and forgets every
  // shared clip, so that the next ask pays for them again as a freshly started process does.
  static void ForgetSharedClips();
};

}  // namespace tl
