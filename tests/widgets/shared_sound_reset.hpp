#pragma once
// The shared sound player and its source pool are run-wide statics: each test
// starts without them, as a fresh run of the game does.

#include "widgets/audio_source_pool.hpp"
#include "widgets/general_sound_effects.hpp"

namespace ui_test {

inline void ResetSharedSoundPlayer() {
  GeneralSoundEffects::instance = nullptr;
  AudioSourcePool::size = 0;
  AudioSourcePool::next = 0;
  AudioSourcePool::objects.reset();
  AudioSourcePool::sources.clear();
}

}  // namespace ui_test
