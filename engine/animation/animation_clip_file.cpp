/*
 * Turns the JSON text of a clip file into an AnimationClip, or throws FormatError. The document is
 * checked from the outside in: syntax, top-level keys, then each curve, whose position in the file
 * is carried along as a "where" string for messages. Curves are read before the length because the
 * clip's length grows with each curve, and the stated length is compared with the result.
 */
#include "engine/animation/animation_clip_file.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/errors.hpp"

namespace engine::detail {

namespace {

using nlohmann::json;

// With an empty where, used for faults of the whole document, the message has no prefix.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw FormatError(where.empty() ? what : where + ": " + what);
}

// Rejecting unknown keys keeps a misspelt optional key, such as "interpolaton", from silently
// falling back to its default.
void CheckKeys(const json& object, std::initializer_list<std::string_view> allowed,
               const std::string& where) {
  for (const auto& item : object.items()) {
    if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
      Fail(where, "unknown key \"" + item.key() + "\"");
    }
  }
}

float ReadFloat(const json& value, const std::string& where) {
  if (!value.is_number()) Fail(where, "expected a number");
  // Read as double so that the range can be tested before narrowing: 1e39 is a valid double but
  // exceeds the largest float, about 3.4e38.
  const double number = value.get<double>();
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
    Fail(where, "the number is out of range");
  }
  return static_cast<float>(number);
}

WrapMode ReadWrapMode(const json& value) {
  constexpr std::pair<const char*, WrapMode> kModes[] = {{"Default", WrapMode::Default},
                                                         {"Once", WrapMode::Once},
                                                         {"Loop", WrapMode::Loop},
                                                         {"PingPong", WrapMode::PingPong},
                                                         {"ClampForever", WrapMode::ClampForever}};
  for (const auto& [name, mode] : kModes) {
    // The type is tested before get, because get on a value of another type throws the library's
    // own exception instead of FormatError. A fraction such as 2.0 is not an integer to the
    // library and is refused.
    if ((value.is_string() && value.get<std::string>() == name) ||
        (value.is_number_integer() && value.get<long long>() == static_cast<long long>(mode))) {
      return mode;
    }
  }
  Fail("wrapMode", "expected Default, Once, Loop, PingPong or ClampForever");
}

// Checks one entry completely before SetCurve touches the clip. A second entry with the same path
// and property replaces the first, though the length keeps the longer of the two.
void ReadCurve(const json& entry, const std::string& where, AnimationClip& clip) {
  if (!entry.is_object()) Fail(where, "expected an object");
  CheckKeys(entry, {"path", "property", "interpolation", "keys"}, where);
  std::string path;
  if (auto found = entry.find("path"); found != entry.end()) {
    if (!found->is_string()) Fail(where + ".path", "expected a string");
    path = found->get<std::string>();
  }
  const auto property = entry.find("property");
  if (property == entry.end() || !property->is_string())
    Fail(where, "\"property\" must name what is animated");
  const auto animated = ParseAnimatedProperty(property->get<std::string>());
  if (!animated) Fail(where, "cannot animate \"" + property->get<std::string>() + "\"");

  CurveInterpolation interpolation = CurveInterpolation::Linear;
  if (auto found = entry.find("interpolation"); found != entry.end()) {
    if (*found == "smooth") {
      // A value that is not a string equals neither name, so it ends in the failure below without
      // a type test of its own.
      interpolation = CurveInterpolation::Smooth;
    } else if (*found != "linear") {
      Fail(where + ".interpolation", "expected \"linear\" or \"smooth\"");
    }
  }
  const auto keys = entry.find("keys");
  if (keys == entry.end() || !keys->is_array() || keys->empty())
    Fail(where, "\"keys\" must list [time, value] pairs");
  std::vector<Keyframe> frames;
  for (std::size_t i = 0; i < keys->size(); ++i) {
    // Names the exact pair, for example "curves[0].keys[2]".
    const std::string at = where + ".keys[" + std::to_string(i) + "]";
    const json& key = (*keys)[i];
    if (!key.is_array() || key.size() != 2) Fail(at, "expected [time, value]");
    frames.push_back({ReadFloat(key[0], at), ReadFloat(key[1], at)});
  }
  // The curve's constructor checks that the times ascend. Its ArgumentError is rethrown as
  // FormatError, which adds the curve's position and keeps to the one exception type callers
  // expect.
  try {
    clip.SetCurve(path, *animated, AnimationCurve(std::move(frames), interpolation));
  } catch (const ArgumentError& error) {
    Fail(where, error.what());
  }
}

}  // namespace

std::unique_ptr<AnimationClip> ReadAnimationClip(const std::string& text) {
  json document;
  try {
    document = json::parse(text);
  } catch (const json::exception& error) {
    throw FormatError(std::string("not valid JSON: ") + error.what());
  }
  if (!document.is_object()) Fail("", "a clip file holds one object");
  CheckKeys(document, {"length", "wrapMode", "curves"}, "");
  auto clip = std::make_unique<AnimationClip>();
  const auto curves = document.find("curves");
  // The list is required but may be empty, which gives a clip of length 0.
  if (curves == document.end() || !curves->is_array()) Fail("", "\"curves\" must list the clip's curves");
  for (std::size_t i = 0; i < curves->size(); ++i)
    ReadCurve((*curves)[i], "curves[" + std::to_string(i) + "]", *clip);
  if (auto found = document.find("wrapMode"); found != document.end())
    clip->set_wrapMode(ReadWrapMode(*found));
  if (auto found = document.find("length"); found != document.end()) {
    const float length = ReadFloat(*found, "length");
    // With a last key at 2, a length of 1.5 fails and 3 is accepted. The clip's length is never
    // below 0 at this point, so negative values fail here too and set_length has nothing left to
    // reject.
    if (length < clip->length()) Fail("length", "shorter than the clip's last key");
    clip->set_length(length);
  }
  return clip;
}

}  // namespace engine::detail
