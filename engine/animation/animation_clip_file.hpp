#pragma once
// The clip file format (clips/*.json):
//
//   {
//     "length": 2,                 optional; at least the last key's time (the default)
//     "wrapMode": "Loop",          optional: Default (the default), Once, Loop, PingPong,
//                                  ClampForever, or the engine's number for one of them
//     "curves": [
//       {"path": "",               optional; "" is the animated object, "Child/Grandchild" below it
//        "property": "localPosition.x",   see animated_property.hpp
//        "interpolation": "linear",        optional: linear (the default) or smooth
//        "keys": [[0, -1.5], [2, 1.5]]}    [time, value] pairs, times strictly ascending
//     ]
//   }
//
// Every key is checked; a bad file fails with a message naming the curve.

#include <memory>
#include <string>

#include "engine/animation/animation_clip.hpp"

namespace engine::detail {

// Throws FormatError.
std::unique_ptr<AnimationClip> ReadAnimationClip(const std::string& text);

}  // namespace engine::detail
