#pragma once
// The game's racing lines and their decoders. Each decoder turns one stored
// form of a line into new points, in line order: x and y whole numbers on the
// 480 x 320 reference screen and the speed in percent; the other fields keep
// their initial values (drawn false, a zero world position, lap 0).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/path_point.hpp"
#include "lines/level_path_entry.hpp"
#include "lines/level_paths_data.hpp"

class LevelPaths {
 public:
  LevelPaths() = delete;

  // The built-in lines, one entry per level in the order of the level table,
  // and the tutorial's demo line, which has no key. Both are set up before
  // main and never change.
  static inline std::span<const LevelPathEntry> paths = BuiltinLevelPaths();
  static inline std::span<const std::int32_t> demoPath = BuiltinDemoPath();

  // The points of the first entry whose key equals key (case-sensitive), as
  // new points; none when no entry matches.
  static std::optional<std::vector<PathPoint>> GetPath(std::string_view key);
  // The demo line's points, new on every call.
  static std::vector<PathPoint> GetDemoPath();

  // Written in front of the position of a text triplet that does not convert.
  static constexpr std::string_view kTextErrorText = "Racing line text is not whole numbers at value ";

  // Flat triplets x, y, speed. A length that is not a multiple of 3 is an
  // IndexError (the last triplet would be read past the end).
  static std::vector<PathPoint> PointsFromInts(std::span<const std::int32_t> values);
  // Base64 text of the 5-byte form, white space anywhere skipped (a trailing
  // line break, wrapped lines). Text that is otherwise not canonical Base64 is
  // a FormatError; bytes after the last whole point are ignored.
  static std::vector<PathPoint> PointsFromBase64(std::string_view text);
  // Decimal integers between PathPoint::kTextSeparator, in triplets. A piece
  // that is not a whole 32-bit number, an empty piece or a trailing partial
  // triplet logs kTextErrorText followed by 3 * k (k: the failing triplet's
  // first piece) as an error and gives nothing.
  static std::optional<std::vector<PathPoint>> PointsFromText(std::string_view text);
};
