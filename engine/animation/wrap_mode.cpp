/*
 * Maps seconds of playing to a time inside the clip, and tells when a clip that plays once is
 * over.
 */
#include "engine/animation/wrap_mode.hpp"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {
// Clip ends are compared with the tolerance the engine uses for due times.
constexpr double kEndTolerance = 1e-6;
}  // namespace

double WrapTime(WrapMode mode, double time, double length) {
  if (!(length > 0.0)) return 0.0;
  const double t = std::max(time, 0.0);
  switch (mode) {
    case WrapMode::Loop:
      return std::fmod(t, length);
    case WrapMode::PingPong: {
      // With length 2, a time of 5 gives phase 1 and samples at 1; a time of 3 gives phase 3 and
      // samples at 4 - 3 = 1, on the way back.
      const double phase = std::fmod(t, 2.0 * length);
      return phase <= length ? phase : 2.0 * length - phase;
    }
    case WrapMode::Default:
    case WrapMode::Once:
    case WrapMode::ClampForever:
      break;
  }
  return std::min(t, length);
}

bool WrapEnds(WrapMode mode, double time, double length) {
  const bool once = mode == WrapMode::Default || mode == WrapMode::Once;
  return once && time + kEndTolerance >= length;
}

}  // namespace engine::detail
