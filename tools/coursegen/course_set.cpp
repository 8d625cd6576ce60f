/*
 * Turns the course descriptions under a root folder into generated sources, scenes, materials and
 * pictures, or reports which figures they miss. MakeAll loads the shared inputs, makes the lines
 * and gathers missed figures as text in a CourseSet, so that one miss does not hide the next.
 * Report prints that text, while Files throws if there is any, so Write and Check, which both go
 * through Files, only work from a set without misses. Objects are placed on the road after that,
 * course by course, and that step can still throw.
 */
#include "tools/coursegen/course_set.hpp"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/artgen/art_folder.hpp"
#include "tools/artgen/picture.hpp"
#include "tools/coursegen/control_layout.hpp"
#include "tools/coursegen/course.hpp"
#include "tools/coursegen/course_art.hpp"
#include "tools/coursegen/course_layout.hpp"
#include "tools/coursegen/level_order.hpp"
#include "tools/coursegen/level_table_file.hpp"
#include "tools/coursegen/line_check.hpp"
#include "tools/coursegen/line_data_file.hpp"
#include "tools/coursegen/line_maker.hpp"
#include "tools/coursegen/scene_file.hpp"
#include "tools/coursegen/scene_registry.hpp"
#include "tools/coursegen/screen_prefab.hpp"
#include "tools/coursegen/world_frame.hpp"

namespace coursegen {
namespace {

// These bounds are themselves accepted. They apply to all lines pooled, the demo included, so a
// single line may lie outside them without a miss here.
constexpr double kLeastMeanSpacing = 9.0;
constexpr double kMostMeanSpacing = 10.0;
constexpr double kLeastFullSpeedShare = 0.705;
constexpr double kMostFullSpeedShare = 0.715;
constexpr double kDemoReach = 33.0;
// Compared after rounding to a whole pixel, so 14.5 up to just under 15.5 passes.
constexpr double kDemoStartDistance = 15.0;
// The pictures cover the 480 x 320 screen area, stretched.
constexpr int kPictureSize = 512;

struct MadeCourse {
  Course course;
  MadeLine line;
  std::vector<std::string> misses;
};

// The courses and levelKeys run in the same order, one entry each. The demo line is kept apart
// because it is no level of its own, though its description comes from a course.
struct CourseSet {
  WorldFrame frame;
  ScreenPrefab screen;
  // In level order.
  std::vector<MadeCourse> courses;
  std::vector<std::string> levelKeys;
  // The registry's scenes that the tool does not make.
  std::vector<std::string> handMadeScenes;
  std::vector<LinePoint> demo;
  std::vector<std::string> demoMisses;
  // Figures of all lines together.
  std::vector<std::string> misses;
};

std::filesystem::path CourseFile(const std::filesystem::path& root, const std::string& key) {
  return root / "assets" / "courses" / (key + ".json");
}

std::filesystem::path RegistryFile(const std::filesystem::path& root) {
  return root / "assets" / "scenes" / "registry.json";
}

// Needs at least one course and a demo line with points, as it takes the front of both. MakeAll
// ensures this by throwing on an empty demo, which can only be filled from a course.
void CheckTogether(CourseSet& set) {
  std::vector<std::vector<LinePoint>> lines;
  for (const MadeCourse& made : set.courses) lines.push_back(made.line.points);
  lines.push_back(set.demo);
  double length = 0;
  std::size_t steps = 0;
  std::size_t full = 0;
  std::size_t points = 0;
  for (const std::vector<LinePoint>& line : lines) {
    const LineFigures figures = Measure(line);
    // Weights each mean by its number of gaps, so long lines count for more. Lines of 101 points
    // at 9 px and 301 points at 10 px give (900 + 3000) / 400 = 9.75, not 9.5.
    length += figures.meanSpacing * static_cast<double>(line.size() - 1);
    steps += line.size() - 1;
    // Turns the share back into a whole count of points. Rounding matters because the product can
    // fall just below the integer, and a bare cast would then lose a point.
    full += static_cast<std::size_t>(std::lround(figures.fullSpeedShare * static_cast<double>(line.size())));
    points += line.size();
  }
  const double spacing = length / static_cast<double>(steps);
  const double share = static_cast<double>(full) / static_cast<double>(points);
  if (spacing < kLeastMeanSpacing || spacing > kMostMeanSpacing) {
    set.misses.push_back("mean spacing of all lines " + std::to_string(spacing) + " px");
  }
  if (share < kLeastFullSpeedShare || share > kMostFullSpeedShare) {
    set.misses.push_back("full-speed share of all lines " + std::to_string(share));
  }
  // The numbers in the message count from 0 in level order, and the demo, added last, has the
  // number of courses as its index.
  for (std::size_t a = 0; a < lines.size(); ++a) {
    for (std::size_t b = a + 1; b < lines.size(); ++b) {
      if (lines[a] == lines[b])
        set.misses.push_back("lines " + std::to_string(a) + " and " + std::to_string(b) + " are equal");
    }
  }
  const std::vector<LinePoint>& first = set.courses.front().line.points;
  double farthest = 0;
  for (const LinePoint& p : set.demo)
    farthest = std::max(farthest, DistanceToLine({1.0 * p.x, 1.0 * p.y}, first));
  // Measured the other way round as well: a demo covering only half the lap could lie wholly on
  // the first line, and only that line's own points would show the gap.
  for (const LinePoint& p : first)
    farthest = std::max(farthest, DistanceToLine({1.0 * p.x, 1.0 * p.y}, set.demo));
  if (farthest > kDemoReach)
    set.misses.push_back("the demo line strays " + std::to_string(farthest) + " px from the first level's");
  const double start = Distance({1.0 * set.demo.front().x, 1.0 * set.demo.front().y},
                                {1.0 * first.front().x, 1.0 * first.front().y});
  if (std::lround(start) != kDemoStartDistance)
    set.misses.push_back("the demo line starts " + std::to_string(start) + " px from the first level's");
}

CourseSet MakeAll(const std::filesystem::path& root) {
  CourseSet set;
  set.frame = ReadWorldFrame(root);
  set.screen = ReadScreenPrefab(root);
  set.levelKeys = ReadLevelOrder(root / "assets" / "courses" / "levels.json");
  // Read from the same registry that Files later regenerates, so these entries are carried over
  // into the new one.
  set.handMadeScenes = HandMadeScenes(RegistryFile(root), set.levelKeys);
  for (const std::string& key : set.levelKeys) {
    Course course = ReadCourse(CourseFile(root, key));
    // The key inside the file names the outputs and seeds the scenery, while the level order goes
    // by the listed key, so the two must agree.
    if (course.key != key)
      throw std::runtime_error(CourseFile(root, key).string() + " describes \"" + course.key + "\"");
    MadeLine line = MakeLine(course.line);
    // Must come before the push_back below, which moves the course and its line away.
    std::vector<std::string> misses = CheckLine(course.line, line.points);
    // If several courses describe a demo, the last in level order is kept.
    if (course.demo) {
      set.demo = MakeLine(*course.demo).points;
      set.demoMisses = CheckLine(*course.demo, set.demo);
    }
    set.courses.push_back({std::move(course), std::move(line), std::move(misses)});
  }
  if (set.demo.empty()) throw std::runtime_error("no course describes the demo line");
  CheckTogether(set);
  return set;
}

// A course's own misses come first, then the demo's, then those of the whole set. Files quotes
// only the first, so this order decides which one its error shows.
std::vector<std::string> AllMisses(const CourseSet& set) {
  std::vector<std::string> misses;
  for (const MadeCourse& made : set.courses) {
    for (const std::string& miss : made.misses) misses.push_back(made.course.key + ": " + miss);
  }
  for (const std::string& miss : set.demoMisses) misses.push_back("demo: " + miss);
  misses.insert(misses.end(), set.misses.begin(), set.misses.end());
  return misses;
}

// The course's layout with the race screen's controls placed on it and the scenery round them. The first
// level has the tutorial, whose hints show too.
struct PlacedCourse {
  CourseLayout layout;
  ControlPlacement controls;
};

// The order is fixed by what each step reads: the controls are placed against the finished road
// objects, and the scenery then avoids the boxes the controls take up.
PlacedCourse Place(const CourseSet& set, const MadeCourse& made) {
  PlacedCourse placed{LayOut(made.course, set.frame, made.line), {}};
  const bool showsHints = made.course.key == set.levelKeys.front();
  placed.controls =
      PlaceControls(made.course.key, set.screen, set.frame, placed.layout, made.line.curve, showsHints);
  LayScenery(made.course, placed.layout, made.line.curve, placed.controls.boxes);
  return placed;
}

// Sets the precision before each kind of number because it stays on the stream, unlike the name's
// width. A share of 0.7083 prints as 70.8 %.
void PrintFigures(std::ostream& out, const std::string& name, std::span<const LinePoint> points) {
  const LineFigures figures = Measure(points);
  out << std::left << std::setw(12) << name << std::right << std::fixed << std::setprecision(2) << " spacing "
      << figures.meanSpacing << "  full " << std::setprecision(1) << 100 * figures.fullSpeedShare
      << " %  laps";
  for (std::size_t lap = 0; lap < figures.lapPoints.size(); ++lap) {
    out << " " << figures.lapPoints[lap] << "/" << std::setprecision(0) << figures.lapLengths[lap];
  }
  out << "\n";
}

std::vector<artgen::GeneratedFile> Files(const CourseSet& set) {
  const std::vector<std::string> misses = AllMisses(set);
  // Stops before anything is drawn. With three misses the message is the first one followed by
  // "(and 2 more)".
  if (!misses.empty())
    throw std::runtime_error(
        misses.front() + (misses.size() > 1 ? " (and " + std::to_string(misses.size() - 1) + " more)" : ""));
  std::vector<KeyedLine> lines;
  std::vector<const Course*> levels;
  for (const MadeCourse& made : set.courses) {
    lines.push_back({made.course.key, made.line.points});
    levels.push_back(&made.course);
  }
  std::vector<artgen::GeneratedFile> files;
  auto text = [&files](std::string name, const std::string& source) {
    files.push_back({std::move(name), {source.begin(), source.end()}});
  };
  text("game/level_table_data.cpp", LevelTableSource(levels));
  text("lines/level_paths_data.cpp", LineDataSource(lines, set.demo));
  text("assets/scenes/registry.json", RegistrySource(set.handMadeScenes, set.levelKeys));
  for (const MadeCourse& made : set.courses) {
    const std::string& key = made.course.key;
    // Must outlive both drawings below, which reach the layout through a reference into it.
    const PlacedCourse placed = Place(set, made);
    const CourseLayout& layout = placed.layout;
    const ClosedCurve& road = made.line.curve;
    text("assets/scenes/" + key + ".json", SceneSource(key, set.frame, layout, placed.controls.moves));
    text("assets/" + TrackMaterialName(key), TrackMaterialSource(key));
    const std::string track = TrackPictureName(key);
    files.push_back({"assets/" + track,
                     artgen::RenderDrawing(track, kPictureSize, kPictureSize,
                                           [&](cairo_t* context, double width, double height) {
                                             DrawTrack(context, width, height, made.course, layout, road);
                                           })});
    const std::string surface = SurfaceMapName(key);
    files.push_back(
        {"assets/" + surface, artgen::RenderDrawing(surface, kPictureSize, kPictureSize,
                                                    [&](cairo_t* context, double width, double height) {
                                                      DrawSurface(context, width, height, layout, road);
                                                    })});
  }
  return files;
}

}  // namespace

bool Report(const std::filesystem::path& root, std::ostream& out) {
  const CourseSet set = MakeAll(root);
  for (const MadeCourse& made : set.courses) PrintFigures(out, made.course.key, made.line.points);
  PrintFigures(out, "demo", set.demo);
  std::vector<std::string> misses = AllMisses(set);
  for (const MadeCourse& made : set.courses) {
    // Places the objects only to learn whether it fails; the result is dropped. Catching inside
    // the loop lets the remaining courses be tried, and a failure here makes Report return false
    // like any other miss.
    try {
      Place(set, made);
    } catch (const std::runtime_error& error) {
      misses.push_back(error.what());
    }
  }
  for (const std::string& miss : misses) out << "  misses: " << miss << "\n";
  return misses.empty();
}

// The whole list of files is built before the first is written, so a miss or a failed placement
// leaves the folder as it was.
void Write(const std::filesystem::path& root) { artgen::WriteFiles(Files(MakeAll(root)), root); }

// Makes everything afresh in memory and compares it with the folder, without writing. A missed
// figure throws, as in Write, rather than returning false.
bool Check(const std::filesystem::path& root, std::ostream& out) {
  const std::vector<artgen::Difference> differences = artgen::FindDifferences(Files(MakeAll(root)), root);
  for (const artgen::Difference& difference : differences) {
    out << "slipmark_coursegen: " << (root / difference.fileName).string()
        << (difference.missing ? " is missing\n" : " differs from a fresh run\n");
  }
  if (!differences.empty())
    out << "slipmark_coursegen: out of date; run slipmark_coursegen " << root.string() << "\n";
  return differences.empty();
}

}  // namespace coursegen
