// The game's sounds made from code: short mono buffers at 44.1 kHz, the same samples on every run.
// The AudioSystem asks for a clip by name the first time it is wanted; the shell mixes the result.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace tl {

class AudioSynth {
 public:
  static constexpr int kSampleRate = 44100;  // samples per second

  // "kick", "click", "whistle_short", "whistle_long", "whistle_final", "crowd" (loops), "goal_roar",
  // "miss", "menu_music" (loops).
  static const std::vector<std::string>& ClipNames();
  static bool Knows(const std::string& name);
  // A new clip of that name, or nullptr for a name it cannot make.
  static std::shared_ptr<AudioClip> Make(const std::string& name);
  // The clip of that name made once for the whole process and shared (nullptr for an unknown name).
  static AudioClipPtr Shared(const std::string& name);
};

}  // namespace tl
