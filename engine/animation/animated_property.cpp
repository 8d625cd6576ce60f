/*
 * Translates between animated properties and the names used for them in clip files. Both
 * directions share one table in which a name's index is the numeric value of its enumerator, so
 * neither needs a switch.
 */
#include "engine/animation/animated_property.hpp"

#include <array>

namespace engine::detail {

namespace {

// The order must match the enumerators of AnimatedProperty: index 3, for instance, is both
// "localEulerAngles.x" and EulerX. A swapped pair would still compile and drive the wrong
// component.
constexpr std::array<std::string_view, kAnimatedPropertyCount> kNames = {"localPosition.x",
                                                                         "localPosition.y",
                                                                         "localPosition.z",
                                                                         "localEulerAngles.x",
                                                                         "localEulerAngles.y",
                                                                         "localEulerAngles.z",
                                                                         "localScale.x",
                                                                         "localScale.y",
                                                                         "localScale.z",
                                                                         "color.r",
                                                                         "color.g",
                                                                         "color.b",
                                                                         "color.a"};

}  // namespace

// The match is exact, including case: "color.r" is found at index 9 and becomes ColorR, while
// "Color.r" gives nullopt.
std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<AnimatedProperty>(i);
  }
  return std::nullopt;
}

// The value indexes the table directly, so it must be one of the declared enumerators.
std::string AnimatedPropertyName(AnimatedProperty property) {
  return std::string(kNames[static_cast<std::size_t>(property)]);
}

}  // namespace engine::detail
