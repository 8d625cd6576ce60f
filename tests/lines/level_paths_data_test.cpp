// The built-in lines as compiled into the game: each line's figures, what
// every line has in common, the demo line's bond to the first level and the
// lookup by level key. Everything is read from LevelPaths, never from a copy
// of the numbers, so regenerated data is held to the same figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/game_state.hpp"
#include "game/path_point.hpp"
#include "lines/level_paths.hpp"

namespace {

constexpr int kDemo = -1;

struct Pixel {
  int x, y;
};

// One line's figures; the demo line runs on the first level's course and laps.
struct Row {
  int entry;  // kDemo for the demo line
  int laps;
  int points;
  Pixel first, last;
  int xMin, xMax, yMin, yMax;
  int lowestSpeed;
  double lastToFirst;
};

const Row kRows[] = {
    {0, 2, 219, {131, 35}, {157, 41}, 36, 455, 34, 226, 16, 26.7},
    {1, 5, 518, {252, 257}, {291, 272}, 45, 453, 23, 288, 44, 41.8},
    {2, 2, 260, {104, 37}, {135, 41}, 42, 444, 23, 290, 38, 31.3},
    {3, 2, 228, {231, 19}, {263, 19}, 42, 418, 19, 277, 27, 32.0},
    {4, 2, 232, {255, 216}, {261, 243}, 22, 462, 57, 268, 44, 27.7},
    {5, 3, 315, {232, 97}, {237, 99}, 59, 433, 39, 281, 35, 5.4},
    {6, 2, 298, {303, 288}, {278, 292}, 28, 443, 36, 292, 53, 25.3},
    {7, 5, 528, {314, 257}, {280, 243}, 32, 458, 49, 276, 32, 36.8},
    {8, 2, 288, {327, 237}, {330, 229}, 26, 453, 33, 288, 0, 8.5},
    {9, 2, 299, {145, 53}, {136, 71}, 43, 436, 6, 270, 15, 20.1},
    {10, 3, 247, {284, 218}, {292, 211}, 72, 398, 86, 240, 33, 10.6},
    {11, 2, 205, {93, 224}, {107, 241}, 19, 416, 48, 256, 33, 22.0},
    {12, 2, 205, {202, 32}, {236, 19}, 57, 431, 18, 262, 44, 36.4},
    {13, 2, 233, {253, 277}, {226, 259}, 74, 417, 34, 285, 30, 32.4},
    {14, 2, 334, {222, 210}, {237, 204}, 82, 419, 28, 280, 33, 16.2},
    {15, 3, 295, {135, 159}, {111, 149}, 70, 413, 52, 266, 32, 26.0},
    {16, 2, 267, {234, 37}, {250, 20}, 86, 444, 19, 287, 23, 23.3},
    {17, 2, 308, {326, 28}, {311, 14}, 39, 428, 8, 282, 30, 20.5},
    {18, 2, 286, {312, 31}, {337, 29}, 49, 434, 19, 298, 27, 25.1},
    {19, 3, 388, {263, 274}, {246, 247}, 49, 461, 48, 283, 34, 31.9},
    {kDemo, 2, 207, {118, 42}, {160, 38}, 43, 450, 34, 216, 23, 42.2},
};

// The speed that a drawn line may change by from one point to the next.
constexpr int kSpeedStep = 25;
// A lap ends within this distance of the line's first point (all laps but the last).
constexpr double kLapEndReach = 30.0;
// Loose bands: where a lap ends is only found roughly.
constexpr double kShortestLap = 600.0, kLongestLap = 1700.0;
constexpr int kFewestLapPoints = 70, kMostLapPoints = 170;
// The start gate: across the way the line sets off (taken this far from the
// first point), as wide either side as the furthest a lap ends from it and then some.
constexpr double kSetOffDistance = 20.0;
constexpr double kStartGateHalfWidth = 45.0;
// How near one line keeps to another that runs the same course.
constexpr double kSameCourseReach = 33.0;

std::string NameOf(int entry) { return entry == kDemo ? "demo line" : "entry " + std::to_string(entry); }

// The line's points as the game decodes them: the level's own key for an
// entry. A missing or malformed line is reported and gives none.
std::optional<std::vector<PathPoint>> Decoded(int entry) {
  if (entry == kDemo) {
    if (LevelPaths::demoPath.size() % 3 != 0) {
      ADD_FAILURE() << "demo line: " << LevelPaths::demoPath.size() << " integers are not whole triplets";
      return std::nullopt;
    }
    return LevelPaths::GetDemoPath();
  }
  const auto index = static_cast<std::size_t>(entry);
  if (index >= LevelPaths::paths.size()) {
    ADD_FAILURE() << NameOf(entry) << ": missing, the data holds " << LevelPaths::paths.size() << " entries";
    return std::nullopt;
  }
  if (LevelPaths::paths[index].points.size() % 3 != 0) {
    ADD_FAILURE() << NameOf(entry) << ": " << LevelPaths::paths[index].points.size()
                  << " integers are not whole triplets";
    return std::nullopt;
  }
  const std::string& key = GameState::levels[index].key;
  std::optional<std::vector<PathPoint>> line = LevelPaths::GetPath(key);
  if (!line) ADD_FAILURE() << NameOf(entry) << ": no line is found for its level key " << key;
  return line;
}

double Distance(const PathPoint& a, const PathPoint& b) {
  return std::hypot(double{a.x} - b.x, double{a.y} - b.y);
}

double DistanceToSegment(const PathPoint& p, const PathPoint& a, const PathPoint& b) {
  const double dx = double{b.x} - a.x, dy = double{b.y} - a.y;
  const double squared = dx * dx + dy * dy;
  const double t =
      squared == 0.0 ? 0.0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The distance from p to the nearest place on the polyline through the line's points.
double DistanceToLine(const PathPoint& p, const std::vector<PathPoint>& line) {
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < line.size(); ++i) {
    nearest = std::min(nearest, DistanceToSegment(p, line[i - 1], line[i]));
  }
  return nearest;
}

struct Farthest {
  double distance = 0.0;
  std::size_t index = 0;
};

// The point of `from` that lies farthest from the polyline of `to`.
Farthest FarthestFrom(const std::vector<PathPoint>& from, const std::vector<PathPoint>& to) {
  Farthest farthest;
  for (std::size_t i = 0; i < from.size(); ++i) {
    const double d = DistanceToLine(from[i], to);
    if (d > farthest.distance) farthest = {d, i};
  }
  return farthest;
}

// The length of the line up to each of its points.
std::vector<double> LengthsAlong(const std::vector<PathPoint>& line) {
  std::vector<double> along(line.size(), 0.0);
  for (std::size_t i = 1; i < line.size(); ++i) along[i] = along[i - 1] + Distance(line[i - 1], line[i]);
  return along;
}

// Where each lap but the last ends: lap k ends at the point nearest the
// first point within half a mean lap of k mean laps along the line, that is
// where it comes back after going round. The last lap ends at the last point.
std::vector<std::size_t> LapEnds(const std::vector<PathPoint>& line, int laps) {
  const std::vector<double> along = LengthsAlong(line);
  const double lap = along.back() / laps;
  std::vector<std::size_t> ends;
  for (int k = 1; k < laps; ++k) {
    std::size_t best = line.size() - 1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (std::abs(along[i] - k * lap) > lap / 2) continue;
      const double d = Distance(line[i], line.front());
      if (d < bestDistance) {
        best = i;
        bestDistance = d;
      }
    }
    ends.push_back(best);
  }
  ends.push_back(line.size() - 1);
  return ends;
}

// A gate through the line's first point, square to the way the line sets off.
class StartGate {
 public:
  explicit StartGate(const std::vector<PathPoint>& line) : start_(line.front()) {
    const auto setOff = std::find_if(line.begin(), line.end() - 1, [&](const PathPoint& p) {
      return Distance(p, start_) >= kSetOffDistance;
    });
    const double length = std::max(Distance(*setOff, start_), 1.0);
    dx_ = (setOff->x - start_.x) / length;
    dy_ = (setOff->y - start_.y) / length;
  }
  // Positive ahead of the gate.
  double Along(const PathPoint& p) const { return (p.x - start_.x) * dx_ + (p.y - start_.y) * dy_; }
  double Across(const PathPoint& p) const { return (p.y - start_.y) * dx_ - (p.x - start_.x) * dy_; }

  // How often the line passes the gate going forward, near enough the first point.
  int Passes(const std::vector<PathPoint>& line) const {
    int passes = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
      const double a = Along(line[i - 1]), b = Along(line[i]);
      if (a >= 0.0 || b < 0.0) continue;
      const double t = -a / (b - a);
      const double side = Across(line[i - 1]) + t * (Across(line[i]) - Across(line[i - 1]));
      if (std::abs(side) <= kStartGateHalfWidth) ++passes;
    }
    return passes;
  }

 private:
  const PathPoint& start_;
  double dx_ = 0.0, dy_ = 0.0;
};

long Tenths(double value) { return std::lround(value * 10.0); }

void ExpectLaps(const std::string& name, const std::vector<PathPoint>& line, int laps) {
  // Each lap but the last passes the start; the last ends short of it or just past it.
  const StartGate gate(line);
  const int passes = laps - 1 + (gate.Along(line.back()) >= 0.0 ? 1 : 0);
  EXPECT_EQ(gate.Passes(line), passes) << name << ": passes of the start in " << laps << " laps";
  const std::vector<double> along = LengthsAlong(line);
  std::size_t start = 0;
  const std::vector<std::size_t> ends = LapEnds(line, laps);
  for (std::size_t k = 0; k < ends.size(); ++k) {
    const std::string lap = name + " lap " + std::to_string(k + 1) + " (points " + std::to_string(start) +
                            " to " + std::to_string(ends[k]) + ")";
    if (k + 1 < ends.size()) {
      EXPECT_LE(Distance(line[ends[k]], line.front()), kLapEndReach) << lap << ": end from the first point";
    }
    const double length = along[ends[k]] - along[start];
    EXPECT_GE(length, kShortestLap) << lap << ": length";
    EXPECT_LE(length, kLongestLap) << lap << ": length";
    const int points = static_cast<int>(ends[k] - start);
    EXPECT_GE(points, kFewestLapPoints) << lap << ": points";
    EXPECT_LE(points, kMostLapPoints) << lap << ": points";
    start = ends[k];
  }
}

void ExpectSpeeds(const std::string& name, const std::vector<PathPoint>& line, int lowest) {
  EXPECT_EQ(line.front().speed, 100) << name << ": first speed";
  EXPECT_EQ(line.back().speed, 100) << name << ": last speed";
  int lowestSeen = 100, highestSeen = 0;
  bool stepUp = false, stepDown = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    lowestSeen = std::min(lowestSeen, line[i].speed);
    highestSeen = std::max(highestSeen, line[i].speed);
    if (i == 0) continue;
    const int step = line[i].speed - line[i - 1].speed;
    EXPECT_LE(std::abs(step), kSpeedStep) << name << ": speed step into point " << i;
    stepUp = stepUp || step == kSpeedStep;
    stepDown = stepDown || step == -kSpeedStep;
  }
  EXPECT_EQ(lowestSeen, lowest) << name << ": lowest speed";
  EXPECT_LE(highestSeen, 100) << name << ": highest speed";
  EXPECT_TRUE(stepUp) << name << ": no step of exactly +" << kSpeedStep;
  EXPECT_TRUE(stepDown) << name << ": no step of exactly -" << kSpeedStep;
}

// Consecutive points 1 to 15 px apart, so none repeats the one before it.
void ExpectSpacing(const std::string& name, const std::vector<PathPoint>& line) {
  for (std::size_t i = 1; i < line.size(); ++i) {
    const double d = Distance(line[i - 1], line[i]);
    EXPECT_TRUE(d >= 1.0 && d <= 15.0)
        << name << ": point " << i << " lies " << d << " px from the one before";
  }
}

void ExpectRange(const std::string& name, const std::vector<PathPoint>& line, const Row& row) {
  const auto [xMin, xMax] =
      std::minmax_element(line.begin(), line.end(), [](auto& a, auto& b) { return a.x < b.x; });
  const auto [yMin, yMax] =
      std::minmax_element(line.begin(), line.end(), [](auto& a, auto& b) { return a.y < b.y; });
  EXPECT_EQ(xMin->x, row.xMin) << name << ": lowest x";
  EXPECT_EQ(xMax->x, row.xMax) << name << ": highest x";
  EXPECT_EQ(yMin->y, row.yMin) << name << ": lowest y";
  EXPECT_EQ(yMax->y, row.yMax) << name << ": highest y";
}

TEST(BuiltinLineData, EveryLineHasTheFiguresOfItsRow) {
  for (const Row& row : kRows) {
    const std::string name = NameOf(row.entry);
    const LevelData& level = GameState::levels[row.entry == kDemo ? 0 : static_cast<std::size_t>(row.entry)];
    EXPECT_EQ(level.laps, row.laps) << name << ": laps of level " << level.key;
    const std::optional<std::vector<PathPoint>> decoded = Decoded(row.entry);
    if (!decoded) continue;
    const std::vector<PathPoint>& line = *decoded;
    EXPECT_EQ(static_cast<int>(line.size()), row.points) << name << ": point count";
    if (line.size() < 2) continue;
    EXPECT_EQ(line.front().x, row.first.x) << name << ": first point x";
    EXPECT_EQ(line.front().y, row.first.y) << name << ": first point y";
    EXPECT_EQ(line.back().x, row.last.x) << name << ": last point x";
    EXPECT_EQ(line.back().y, row.last.y) << name << ": last point y";
    EXPECT_EQ(Tenths(Distance(line.back(), line.front())), Tenths(row.lastToFirst))
        << name << ": last to first";
    ExpectRange(name, line, row);
    ExpectSpeeds(name, line, row.lowestSpeed);
    ExpectSpacing(name, line);
    ExpectLaps(name, line, level.laps);
    for (std::size_t i = 0; i < line.size(); ++i) {
      const PathPoint& p = line[i];
      EXPECT_TRUE(p.lap == 0 && !p.drawn && p.worldPosition == engine::Vector3())
          << name << ": point " << i << " carries more than x, y and speed";
    }
  }
}

TEST(BuiltinLineData, TheLinesTogetherHaveTheirTotalsSpacingAndShareOfFullSpeed) {
  std::size_t levelIntegers = 0;
  for (const LevelPathEntry& entry : LevelPaths::paths) levelIntegers += entry.points.size();
  EXPECT_EQ(levelIntegers, 3u * 5953) << "integers of the level lines (5,953 points)";
  EXPECT_EQ(LevelPaths::demoPath.size(), 3u * 207) << "integers of the demo line (207 points)";
  EXPECT_EQ(levelIntegers + LevelPaths::demoPath.size(), 18480u) << "integers in all";

  int points = 0, fullSpeed = 0, segments = 0;
  double length = 0.0;
  float xMin = 480, xMax = 0, yMin = 320, yMax = 0;
  std::vector<std::string> stopped;
  for (const Row& row : kRows) {
    const std::optional<std::vector<PathPoint>> line = Decoded(row.entry);
    if (!line || line->empty()) continue;
    points += static_cast<int>(line->size());
    segments += static_cast<int>(line->size()) - 1;
    length += LengthsAlong(*line).back();
    for (std::size_t i = 0; i < line->size(); ++i) {
      const PathPoint& p = (*line)[i];
      if (p.speed == 100) ++fullSpeed;
      if (p.speed == 0) stopped.push_back(NameOf(row.entry) + " point " + std::to_string(i));
      xMin = std::min(xMin, p.x);
      xMax = std::max(xMax, p.x);
      yMin = std::min(yMin, p.y);
      yMax = std::max(yMax, p.y);
    }
  }
  ASSERT_GT(segments, 0) << "no built-in line holds any points";
  const double meanSpacing = length / segments;
  EXPECT_TRUE(meanSpacing >= 9.0 && meanSpacing <= 10.0)
      << "mean spacing of all points: " << meanSpacing << " px";
  const double fullShare = 100.0 * fullSpeed / points;
  EXPECT_TRUE(fullShare >= 70.5 && fullShare <= 71.5)
      << "share of points at speed 100: " << fullShare << " %";
  EXPECT_EQ(stopped, std::vector<std::string>{"entry 8 point 228"}) << "the points of speed 0";
  EXPECT_EQ(xMin, 19) << "lowest x of all lines";
  EXPECT_EQ(xMax, 462) << "highest x of all lines";
  EXPECT_EQ(yMin, 6) << "lowest y of all lines";
  EXPECT_EQ(yMax, 298) << "highest y of all lines";
}

// The larger of the two one-way distances: how far either line strays from the other's course.
double CourseDistance(const std::vector<PathPoint>& a, const std::vector<PathPoint>& b) {
  return std::max(FarthestFrom(a, b).distance, FarthestFrom(b, a).distance);
}

TEST(BuiltinLineData, NoTwoLinesAreEqualAndTheSameLengthDoesNotMeanTheSameCourse) {
  std::vector<std::vector<std::int32_t>> lines;
  for (const LevelPathEntry& entry : LevelPaths::paths) lines.push_back(entry.points);
  lines.emplace_back(LevelPaths::demoPath.begin(), LevelPaths::demoPath.end());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      const int b = j + 1 == lines.size() ? kDemo : static_cast<int>(j);
      EXPECT_NE(lines[i], lines[j]) << NameOf(static_cast<int>(i)) << " equals " << NameOf(b);
    }
  }
  const std::optional<std::vector<PathPoint>> eleven = Decoded(11), twelve = Decoded(12);
  if (!eleven || !twelve || eleven->size() < 2 || twelve->size() < 2) return;
  EXPECT_EQ(eleven->size(), twelve->size()) << "entries 11 and 12: point count";
  EXPECT_GT(CourseDistance(*eleven, *twelve), kSameCourseReach) << "entries 11 and 12 run the same course";
}

// Near means point to polyline, both ways: each demo point to entry 0's line and back.
TEST(BuiltinLineData, TheDemoLineRunsTheFirstLevelsCourse) {
  const std::optional<std::vector<PathPoint>> demo = Decoded(kDemo), first = Decoded(0);
  if (!demo || !first || demo->size() < 2 || first->size() < 2) return;
  const Farthest demoOff = FarthestFrom(*demo, *first);
  EXPECT_LE(demoOff.distance, kSameCourseReach) << "demo point " << demoOff.index << " from entry 0's line";
  const Farthest firstOff = FarthestFrom(*first, *demo);
  EXPECT_LE(firstOff.distance, kSameCourseReach)
      << "entry 0 point " << firstOff.index << " from the demo line";
  EXPECT_EQ(std::lround(Distance(demo->front(), first->front())), 15)
      << "demo start from entry 0's first point";
}

struct Triplet {
  int x, y, speed;
};

struct TellingRows {
  int entry;
  std::size_t from;
  std::vector<Triplet> points;
};

TEST(BuiltinLineData, TheTellingRowsHoldTheirValues) {
  const TellingRows cases[] = {
      {0,
       0,
       {{131, 35, 100},
        {123, 35, 100},
        {113, 35, 100},
        {105, 35, 100},
        {98, 35, 100},
        {90, 35, 77},
        {81, 37, 52},
        {74, 40, 28},
        {67, 45, 53},
        {61, 50, 57},
        {56, 57, 82},
        {50, 65, 100}}},
      {8,
       224,
       {{161, 57, 75},
        {159, 49, 50},
        {155, 45, 25},
        {149, 41, 1},
        {143, 38, 0},
        {136, 36, 18},
        {128, 37, 40},
        {120, 38, 51},
        {112, 40, 76},
        {104, 42, 76}}},
      {kDemo, 0, {{118, 42, 100}, {110, 42, 84}, {104, 43, 80}, {97, 46, 100}, {89, 48, 100}, {79, 51, 100}}},
  };
  for (const TellingRows& rows : cases) {
    const std::optional<std::vector<PathPoint>> line = Decoded(rows.entry);
    if (!line) continue;
    if (line->size() < rows.from + rows.points.size()) {
      ADD_FAILURE() << NameOf(rows.entry) << ": only " << line->size() << " points";
      continue;
    }
    for (std::size_t k = 0; k < rows.points.size(); ++k) {
      const PathPoint& p = (*line)[rows.from + k];
      const Triplet& want = rows.points[k];
      EXPECT_TRUE(p.x == want.x && p.y == want.y && p.speed == want.speed)
          << NameOf(rows.entry) << " point " << rows.from + k << ": (" << p.x << ", " << p.y << ", "
          << p.speed << "), expected (" << want.x << ", " << want.y << ", " << want.speed << ")";
    }
  }
}

TEST(BuiltinLineData, EachEntryBearsItsLevelsKey) {
  ASSERT_EQ(LevelPaths::paths.size(), GameState::levels.size()) << "entries, one per level";
  std::set<std::string> keys;
  for (std::size_t i = 0; i < LevelPaths::paths.size(); ++i) {
    const std::string& key = LevelPaths::paths[i].key;
    EXPECT_EQ(key, GameState::levels[i].key) << NameOf(static_cast<int>(i)) << ": key";
    EXPECT_TRUE(keys.insert(key).second) << NameOf(static_cast<int>(i)) << ": key " << key << " repeats";
  }
}

// Only the exact key finds a level's line, and each lookup gives points of its own.
TEST(BuiltinLineData, OnlyAnExactLevelKeyFindsALine) {
  for (const LevelData& level : GameState::levels) {
    std::string lower = level.key, upper = level.key;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    for (const std::string& other : {lower, upper, level.key + " "}) {
      EXPECT_FALSE(LevelPaths::GetPath(other)) << "a line for " << other;
    }
  }
  for (const char* key : {"", "Nowhere"}) {
    EXPECT_FALSE(LevelPaths::GetPath(key)) << "a line for '" << key << "'";
  }

  std::optional<std::vector<PathPoint>> changed = LevelPaths::GetPath(GameState::levels[0].key);
  ASSERT_TRUE(changed && !changed->empty()) << "entry 0: no points";
  changed->front().x = 0.0f;
  changed->front().speed = 0;
  const PathPoint again = LevelPaths::GetPath(GameState::levels[0].key)->front();
  EXPECT_EQ(again.x, kRows[0].first.x) << "a later lookup sees a change to an earlier one";
  EXPECT_EQ(again.speed, 100) << "a later lookup sees a change to an earlier one";
}

}  // namespace
