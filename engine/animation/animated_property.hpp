#pragma once
// What a clip's curve drives, named in clip files as "<property>.<component>":
// localPosition.x/y/z, localEulerAngles.x/y/z (rotation as Euler degrees,
// the engine's z-x-y order), localScale.x/y/z and color.r/g/b/a (the colour of
// the object's own renderer material, a copy for that renderer).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class AnimatedProperty {
  PositionX,
  PositionY,
  PositionZ,
  EulerX,
  EulerY,
  EulerZ,
  ScaleX,
  ScaleY,
  ScaleZ,
  ColorR,
  ColorG,
  ColorB,
  ColorA,
};

inline constexpr std::size_t kAnimatedPropertyCount = 13;
static_assert(static_cast<std::size_t>(AnimatedProperty::ColorA) + 1 == kAnimatedPropertyCount);

namespace detail {

std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name);
std::string AnimatedPropertyName(AnimatedProperty property);

}  // namespace detail
}  // namespace engine
