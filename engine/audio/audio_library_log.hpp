#pragma once
// Keeps the sound libraries' own diagnostics off the terminal. Without a
// sound device OpenAL Soft and ALSA each print a screenful of lines while
// looking for one; the engine's one warning says what a player needs to know.

namespace engine::detail {

// Silences OpenAL Soft's log (unless ALSOFT_LOGLEVEL is set, which a
// developer hunting a sound problem keeps) and ALSA's error printing. Call
// before the first OpenAL call of the process; calling it again changes nothing.
void QuietenAudioLibraries();

}  // namespace engine::detail
