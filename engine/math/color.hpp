/*
 * A small value type for colours whose arithmetic works channel by channel, alpha included.
 * Nothing here clamps a channel; Lerp limits only its t before handing over to LerpUnclamped.
 */
#pragma once
// A colour with float channels, nominally 0..1 (values outside stay as written).

#include "engine/math/mathf.hpp"

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  // The default is transparent black, with alpha 0, whereas the three-channel constructor below
  // gives an opaque colour.
  constexpr Color() = default;
  constexpr Color(float r, float g, float b) : r(r), g(g), b(b), a(1.0f) {}
  constexpr Color(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}

  static constexpr Color red() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Color white() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // Perceived brightness of the colour channels; alpha plays no part.
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

  // A t outside 0..1 runs past the ends: from black to white, 1.5 gives 1.5 in r, g and b, while
  // alpha stays 1.
  static constexpr Color LerpUnclamped(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }
  static constexpr Color Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
  }

  friend constexpr Color operator+(Color p, Color q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
  friend constexpr Color operator-(Color p, Color q) { return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}; }
  // This is how a tint works: white leaves the other colour unchanged, and two alphas of 0.5 give
  // 0.25.
  friend constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
  friend constexpr Color operator*(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a * f}; }
  friend constexpr Color operator*(float f, Color c) { return c * f; }
  // The divisor is not checked, so zero gives infinite or NaN channels.
  friend constexpr Color operator/(Color c, float d) { return {c.r / d, c.g / d, c.b / d, c.a / d}; }
  // Channels are compared exactly, without tolerance, so colours that differ only by rounding are
  // unequal.
  friend constexpr bool operator==(Color p, Color q) = default;
};

}  // namespace engine
