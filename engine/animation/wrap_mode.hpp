#pragma once
// What a clip does beyond its end, with the engine's numeric values (scene
// files give them as integers).
//   Default       the clip's own mode; a clip whose mode is Default plays Once
//   Once          plays to the end, shows its last frame and stops
//   Loop          starts again from the beginning
//   PingPong      plays forwards, then backwards, and so on
//   ClampForever  holds its last frame and goes on playing

namespace engine {

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

namespace detail {

// The time within a clip of that length at which it is sampled after
// `time` seconds of playing in that mode (Default counts as Once). A length
// of 0 always samples at 0.
double WrapTime(WrapMode mode, double time, double length);

// Whether a clip played in that mode has ended after `time` seconds.
bool WrapEnds(WrapMode mode, double time, double length);

}  // namespace detail
}  // namespace engine
