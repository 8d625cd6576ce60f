#pragma once
// Registers the audio components and the clip loader (WAV and Ogg Vorbis).

namespace engine {

// Safe to call more than once.
void RegisterAudioTypes();

}  // namespace engine
