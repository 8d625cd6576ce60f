#include "tools/coursegen/control_layout.hpp"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "tools/coursegen/course_art.hpp"

namespace coursegen {
namespace {

constexpr double kUnit = 32;
// Pixels of the surface map brighter than this are road (the antialiased edge included).
constexpr int kRoadLevel = 32;
constexpr double kMargin = 3;

struct Member {
  const char* id;
  double x;
  double y;
  double z;
  double turn;
};

struct Place {
  double dx;
  double dy;
};

// One way to lay a group out: its members at their places, the rectangle they cover there (reference px,
// y up) and the offsets (units) of the places it prefers.
struct Arrangement {
  std::vector<Member> members;
  Box covers;
  std::vector<Place> places;
};

// A group keeps its first arrangement at the prefab's place when that is clear. Otherwise it takes the
// first clear one of the places its arrangements prefer, and failing those the clear place nearest an
// arrangement's own on a half-unit grid over the screen.
struct Group {
  const char* name;
  std::vector<Arrangement> arrangements;
};

constexpr double kTopToBottom = -8.9;

std::vector<Group> Groups() {
  return {
      {"Restart and player-panel buttons",
       {{{{"drawRestart", -6.1, 4.45, 0, 0},
          {"raceRestart", -6.1, 4.45, 0, 0},
          {"playerPanelButton", -4.3, 4.45, 0, 0}},
         {8, 290, 116, 315},
         {{0, 0}, {0, kTopToBottom}}}}},
      {"lap texts",
       {{{{"lapCaption", -2.3, 4.45, -0.05, 0}, {"lapLabel", -1.3, 4.45, -0.05, 0}},
         {150, 292, 224, 313},
         {{0, 0}, {0, kTopToBottom}, {-1.5, 0}, {1.5, 0}, {-1.5, kTopToBottom}, {1.5, kTopToBottom}}}}},
      {"time texts",
       {{{{"timeCaption", 0.6, 4.45, -0.05, 0}, {"timeLabel", 1.8, 4.45, -0.05, 0}},
         {244, 292, 334, 313},
         {{0, 0}, {0, kTopToBottom}, {-1.5, 0}, {1.5, 0}, {-1.5, kTopToBottom}, {1.5, kTopToBottom}}}}},
      {"Menu button",
       {{{{"drawMenu", 6.1, 4.45, 0, 0}, {"raceMenu", 6.1, 4.45, 0, 0}},
         {395, 290, 475, 315},
         {{0, 0}, {0, kTopToBottom}}}}},
      // Upright along the left edge, or lying along the top or bottom, growing to the right.
      {"speed meter",
       {{{{"speedMeterFrame", -6.95, 0, 0, 0}, {"speedMeter", -6.95, -2, -0.02, 0}},
         {9, 93, 26, 227},
         {{0, 0}, {13.9, 0}, {0, 2}, {0, -2}, {13.9, 2}, {13.9, -2}}},
        {{{"speedMeterFrame", 0, 0, 0, -90}, {"speedMeter", -2, 0, -0.02, -90}},
         {173, 151, 307, 169},
         {{0, -4.5}, {0, 4.5}, {-3, -4.5}, {3, -4.5}, {-3, 4.5}, {3, 4.5}}}}},
  };
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

class RoadMap {
 public:
  RoadMap(const CourseLayout& layout, const ClosedCurve& road)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kScreenWidth, kScreenHeight)) {
    cairo_t* context = cairo_create(surface_.get());
    DrawSurface(context, kScreenWidth, kScreenHeight, layout, road);
    cairo_destroy(context);
    cairo_surface_flush(surface_.get());
  }

  // Any road in the rectangle (reference px, y up), or any of it off the screen.
  bool Covers(Box box) const {
    if (box.left < 0 || box.bottom < 0 || box.right > kScreenWidth || box.top > kScreenHeight) return true;
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    for (int y = static_cast<int>(std::floor(box.bottom)); y < static_cast<int>(std::ceil(box.top)); ++y) {
      const int row = kScreenHeight - 1 - y;
      for (int x = static_cast<int>(std::floor(box.left)); x < static_cast<int>(std::ceil(box.right)); ++x) {
        if (data[row * stride + 4 * x + 1] > kRoadLevel) return true;
      }
    }
    return false;
  }

 private:
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface_;
};

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

struct Candidate {
  const Arrangement* arrangement;
  Place place;
};

std::vector<Candidate> Candidates(const Group& group) {
  std::vector<Candidate> candidates;
  for (const Arrangement& arrangement : group.arrangements) {
    for (const Place& place : arrangement.places) candidates.push_back({&arrangement, place});
  }
  std::vector<Place> grid;
  for (double dx = -14; dx <= 14; dx += 0.5) {
    for (double dy = -9; dy <= 9; dy += 0.5) grid.push_back({dx, dy});
  }
  std::stable_sort(grid.begin(), grid.end(), [](const Place& a, const Place& b) {
    return a.dx * a.dx + a.dy * a.dy < b.dx * b.dx + b.dy * b.dy;
  });
  for (const Arrangement& arrangement : group.arrangements) {
    for (const Place& place : grid) candidates.push_back({&arrangement, place});
  }
  return candidates;
}

}  // namespace

std::vector<ControlMove> PlaceControls(const std::string& key, const CourseLayout& layout,
                                       const ClosedCurve& road) {
  const RoadMap map(layout, road);
  std::vector<ControlMove> moves;
  std::vector<Box> taken;
  for (const Group& group : Groups()) {
    bool placed = false;
    for (const Candidate& candidate : Candidates(group)) {
      const Box& covers = candidate.arrangement->covers;
      const Place& place = candidate.place;
      const Box box{covers.left + place.dx * kUnit - kMargin, covers.bottom + place.dy * kUnit - kMargin,
                    covers.right + place.dx * kUnit + kMargin, covers.top + place.dy * kUnit + kMargin};
      if (map.Covers(box) ||
          std::any_of(taken.begin(), taken.end(), [&](const Box& other) { return Overlap(box, other); })) {
        continue;
      }
      taken.push_back(box);
      const bool moved =
          candidate.arrangement != &group.arrangements.front() || place.dx != 0 || place.dy != 0;
      if (moved) {
        for (const Member& member : candidate.arrangement->members) {
          moves.push_back({member.id, member.x + place.dx, member.y + place.dy, member.z, member.turn});
        }
      }
      placed = true;
      break;
    }
    if (!placed)
      throw std::runtime_error(key + ": the " + std::string(group.name) + " find no place clear of road");
  }
  return moves;
}

}  // namespace coursegen
