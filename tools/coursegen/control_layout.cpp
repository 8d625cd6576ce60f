#include "tools/coursegen/control_layout.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "tools/coursegen/course_art.hpp"

namespace coursegen {
namespace {

// Reference pixels between a control and the screen's edge, a course object, a panel, another control.
constexpr double kScreenEdge = 4.0;
constexpr double kObjectGap = 4.0;
constexpr double kPanelGap = 4.0;
constexpr double kControlGap = 4.0;
// How much further a group would rather stand than take its next arrangement, in reference pixels.
constexpr double kArrangementCost = 24.0;
// How much further a group's part would rather stand beside the part placed before than at its own homes.
constexpr double kApartCost = 64.0;
// How much further a group would rather stand whole than stand in parts.
constexpr double kSplitCost = 96.0;
// The surface map's antialiased rim reaches this far beyond the road's edge (reference pixels).
constexpr double kRoadRim = 1.5;
// The one turn an arrangement may give its members: lying, a quarter clockwise.
constexpr double kLying = -90.0;
// The objects that hold every panel, which move together where the controls need the panels' place, in
// steps of this many reference pixels.
constexpr const char* kPanelHolders[] = {"popups", "goPopup"};
constexpr double kPanelStep = 16.0;
constexpr double kFarthestPanelShift = 96.0;
// The grid of places a group may take, in reference pixels.
constexpr double kPlaceStep = 2.0;

struct Placement {
  std::string id;
  Vec at;
  double turn = 0;
};

// Where a group would rather stand: its centre there, and how much further it would rather stand than
// stand there (reference pixels).
struct Home {
  Vec at;
  double cost = 0;
};

// One way to lay a group out: its members' places and its homes.
struct Arrangement {
  std::vector<Placement> members;
  std::vector<Home> homes;
};

// A group that finds no place in any of its arrangements stands in its parts, each placed on its own.
struct Group {
  std::string name;
  std::vector<Arrangement> arrangements;
  std::vector<Group> parts;
};

// The rectangle a lying member covers, from its upright one around its place.
Box Turned(const Box& box, double turn) {
  if (turn == 0) return box;
  return {box.bottom, -box.right, box.top, -box.left};
}

class Screen {
 public:
  Screen(const ScreenPrefab& prefab, const WorldFrame& frame) : prefab_(prefab), frame_(frame) {}

  Vec Pixels(Vec units) const {
    return {(units.x + frame_.halfWidth) * frame_.unit, (units.y + frame_.halfHeight) * frame_.unit};
  }
  Box Pixels(const Box& units) const {
    const Vec low = Pixels(Vec{units.left, units.bottom});
    const Vec high = Pixels(Vec{units.right, units.top});
    return {low.x, low.y, high.x, high.y};
  }
  double Units(double pixels) const { return pixels / frame_.unit; }

  // The members as the prefab places them.
  std::vector<Placement> AsPlaced(std::initializer_list<const char*> ids) const {
    std::vector<Placement> members;
    for (const char* id : ids) members.push_back({id, prefab_.Object(id).at, 0});
    return members;
  }

  // What the members cover, in reference pixels.
  Box Covers(const std::vector<Placement>& members) const {
    std::optional<Box> box;
    for (const Placement& member : members) {
      const ScreenObject& object = prefab_.Object(member.id);
      if (!object.covers) continue;
      box = Union(box, Pixels(Shifted(Turned(object.box, member.turn), member.at)));
    }
    if (!box) throw std::runtime_error("a group of the race screen's controls covers nothing");
    return *box;
  }

  const ScreenPrefab& prefab() const { return prefab_; }

 private:
  const ScreenPrefab& prefab_;
  const WorldFrame& frame_;
};

// Where a rectangle of the given size stands against the top and the bottom edge, at that x.
std::vector<Home> TopAndBottom(double x, const Box& box) {
  const double half = (box.top - box.bottom) / 2;
  return {{{x, kScreenHeight - kScreenEdge - half}}, {{x, kScreenEdge + half}}};
}

std::vector<Group> Groups(const Screen& screen) {
  // Where the prefab places them, at home against the top edge or the bottom one.
  const auto alongTheTop = [&](std::string name, std::initializer_list<const char*> ids) {
    Arrangement arrangement{screen.AsPlaced(ids), {}};
    const Box box = screen.Covers(arrangement.members);
    arrangement.homes = TopAndBottom(Centre(box).x, box);
    return Group{std::move(name), {arrangement}, {}};
  };
  std::vector<Group> groups;
  groups.push_back(
      alongTheTop("Restart and player-panel buttons", {"drawRestart", "raceRestart", "playerPanelButton"}));
  groups.back().parts = {alongTheTop("Restart button", {"drawRestart", "raceRestart"}),
                         alongTheTop("player-panel button", {"playerPanelButton"})};
  groups.push_back(alongTheTop("Menu button", {"drawMenu", "raceMenu"}));

  // The time below the lap, their plates' left edges in line, when the two do not fit side by side.
  groups.push_back(alongTheTop(
      "lap and time texts", {"lapPlate", "lapCaption", "lapLabel", "timePlate", "timeCaption", "timeLabel"}));
  groups.back().parts = {alongTheTop("lap texts", {"lapPlate", "lapCaption", "lapLabel"}),
                         alongTheTop("time texts", {"timePlate", "timeCaption", "timeLabel"})};
  Arrangement stacked = groups.back().arrangements.front();
  const ScreenObject& lapPlate = screen.prefab().Object("lapPlate");
  const ScreenObject& timePlate = screen.prefab().Object("timePlate");
  const Vec under{(lapPlate.at.x + lapPlate.box.left) - (timePlate.at.x + timePlate.box.left),
                  (lapPlate.at.y - timePlate.at.y) + (lapPlate.box.bottom - timePlate.box.top) -
                      screen.Units(kControlGap)};
  for (Placement& member : stacked.members) {
    if (member.id.starts_with("time")) member.at = member.at + under;
  }
  const Box stackedBox = screen.Covers(stacked.members);
  stacked.homes = TopAndBottom(Centre(stackedBox).x, stackedBox);
  groups.back().arrangements.push_back(stacked);

  // Upright against the left or the right edge, or lying along the bottom or the top, growing to the right.
  Arrangement upright{screen.AsPlaced({"speedMeterFrame", "speedMeter"}), {}};
  const Box uprightBox = screen.Covers(upright.members);
  const double halfWidth = (uprightBox.right - uprightBox.left) / 2;
  upright.homes = {{{kScreenEdge + halfWidth, Centre(uprightBox).y}},
                   {{kScreenWidth - kScreenEdge - halfWidth, Centre(uprightBox).y}}};
  Arrangement lying = upright;
  const Vec pivot = lying.members.front().at;
  for (Placement& member : lying.members) {
    const Vec offset = member.at - pivot;
    member.at = pivot + Vec{offset.y, -offset.x};
    member.turn = kLying;
  }
  lying.homes = TopAndBottom(kScreenWidth / 2.0, screen.Covers(lying.members));
  groups.push_back({"speed meter", {upright, lying}, {}});
  return groups;
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

// The screen's pixels where no control may stand (reference pixels, y up), with a table of their running
// counts so that any rectangle is tested at once.
class KeepOut {
 public:
  KeepOut() : surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, kScreenWidth, kScreenHeight)) { Begin(); }
  // The same pixels, to keep more out of.
  KeepOut(const KeepOut& other)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, kScreenWidth, kScreenHeight)) {
    cairo_surface_flush(other.surface_.get());
    cairo_surface_flush(surface_.get());
    std::copy_n(cairo_image_surface_get_data(other.surface_.get()),
                cairo_image_surface_get_stride(surface_.get()) * kScreenHeight,
                cairo_image_surface_get_data(surface_.get()));
    cairo_surface_mark_dirty(surface_.get());
    Begin();
  }
  ~KeepOut() { cairo_destroy(context_); }
  KeepOut& operator=(const KeepOut&) = delete;

  void Road(const ClosedCurve& road, double width) {
    RoadPath(context_, road);
    Stroke(width);
  }
  void Segment(Vec from, Vec to, double width) {
    cairo_move_to(context_, from.x, from.y);
    cairo_line_to(context_, to.x, to.y);
    Stroke(width);
  }
  void Disc(Vec at, double radius) {
    cairo_new_sub_path(context_);
    cairo_arc(context_, at.x, at.y, radius, 0, 2 * 3.14159265358979323846);
    cairo_fill(context_);
    stale_ = true;
  }
  void Rectangle(const Box& box) {
    cairo_rectangle(context_, box.left, box.bottom, box.right - box.left, box.top - box.bottom);
    cairo_fill(context_);
    stale_ = true;
  }

  // Nothing kept out under the rectangle, which lies on the screen.
  bool Clear(const Box& box) {
    if (stale_) Count();
    const int left = std::max(0, static_cast<int>(std::floor(box.left)));
    const int bottom = std::max(0, static_cast<int>(std::floor(box.bottom)));
    const int right = std::min(kScreenWidth, static_cast<int>(std::ceil(box.right)));
    const int top = std::min(kScreenHeight, static_cast<int>(std::ceil(box.top)));
    return At(right, top) - At(left, top) - At(right, bottom) + At(left, bottom) == 0;
  }

 private:
  void Begin() {
    context_ = cairo_create(surface_.get());
    UseScreen(context_, kScreenWidth, kScreenHeight);
    cairo_set_source_rgba(context_, 0, 0, 0, 1);
    cairo_set_line_join(context_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(context_, CAIRO_LINE_CAP_ROUND);
  }
  void Stroke(double width) {
    cairo_set_line_width(context_, width);
    cairo_stroke(context_);
    stale_ = true;
  }
  // counts_[y][x]: the kept-out pixels below row y and left of column x.
  void Count() {
    cairo_surface_flush(surface_.get());
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    counts_.assign(static_cast<std::size_t>((kScreenWidth + 1) * (kScreenHeight + 1)), 0);
    for (int y = 0; y < kScreenHeight; ++y) {
      const unsigned char* row = data + (kScreenHeight - 1 - y) * stride;
      for (int x = 0; x < kScreenWidth; ++x) {
        counts_[Index(x + 1, y + 1)] = At(x, y + 1) + At(x + 1, y) - At(x, y) + (row[x] != 0 ? 1 : 0);
      }
    }
    stale_ = false;
  }
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y * (kScreenWidth + 1) + x); }
  int At(int x, int y) const { return counts_[Index(x, y)]; }

  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface_;
  cairo_t* context_ = nullptr;
  std::vector<int> counts_;
  bool stale_ = true;
};

void KeepOutCourse(KeepOut& keepOut, const CourseLayout& layout, const ClosedCurve& road) {
  keepOut.Road(road, layout.roadWidth + 2 * (kRoadMargin + kRoadRim));
  for (const Gate& gate : layout.gates) {
    const Vec across = gate.place.direction.Left() * (gate.width / 2 + kObjectGap);
    keepOut.Segment(gate.place.at - across, gate.place.at + across, kGateMarkingDepth + 2 * kObjectGap);
  }
  for (const WallPiece& wall : layout.walls)
    keepOut.Segment(wall.from, wall.to, kWallThickness + 2 * kObjectGap);
  for (Vec barrel : layout.barrels) keepOut.Disc(barrel, kBarrelRadius + kObjectGap);
}

struct Choice {
  const Arrangement* arrangement = nullptr;
  Vec shift;
  double cost = std::numeric_limits<double>::infinity();
};

// The grid of places where a box of that size lies on the screen: its left edges and its bottom edges.
struct Grid {
  std::vector<double> lefts;
  std::vector<double> bottoms;
};

Grid PlacesFor(const Box& box) {
  Grid grid;
  for (double left = kScreenEdge; left + (box.right - box.left) <= kScreenWidth - kScreenEdge;
       left += kPlaceStep) {
    grid.lefts.push_back(left);
  }
  for (double bottom = kScreenEdge; bottom + (box.top - box.bottom) <= kScreenHeight - kScreenEdge;
       bottom += kPlaceStep) {
    grid.bottoms.push_back(bottom);
  }
  return grid;
}

Choice Choose(const Screen& screen, const Group& group, KeepOut& keepOut) {
  const Box home = screen.Covers(group.arrangements.front().members);
  if (keepOut.Clear(home)) return {&group.arrangements.front(), {0, 0}, 0};
  Choice best;
  for (std::size_t rank = 0; rank < group.arrangements.size(); ++rank) {
    const Arrangement& arrangement = group.arrangements[rank];
    const Box box = screen.Covers(arrangement.members);
    const Grid grid = PlacesFor(box);
    const double height = box.top - box.bottom;
    const double rankCost = static_cast<double>(rank) * kArrangementCost;
    // Rows by the least cost a place in them can have, so that the search ends at the first row that
    // cannot beat the best place found.
    std::vector<std::pair<double, double>> rows;
    for (double bottom : grid.bottoms) {
      const double middle = bottom + height / 2;
      double least = std::numeric_limits<double>::infinity();
      for (const Home& place : arrangement.homes)
        least = std::min(least, std::fabs(middle - place.at.y) + place.cost);
      rows.emplace_back(least + rankCost, bottom);
    }
    std::sort(rows.begin(), rows.end());
    for (const auto& [least, bottom] : rows) {
      if (least >= best.cost) break;
      for (double left : grid.lefts) {
        const Vec shift{left - box.left, bottom - box.bottom};
        const Vec centre = Centre(box) + shift;
        double cost = std::numeric_limits<double>::infinity();
        for (const Home& place : arrangement.homes)
          cost = std::min(cost, Distance(centre, place.at) + place.cost);
        cost += rankCost;
        if (cost >= best.cost || !keepOut.Clear(Shifted(box, shift))) continue;
        best = {&arrangement, shift, cost};
      }
    }
  }
  return best;
}

// How many clear places the group has, in all its arrangements, up to the most asked for.
int Places(const Screen& screen, const Group& group, KeepOut& keepOut,
           int most = std::numeric_limits<int>::max()) {
  int places = 0;
  for (const Arrangement& arrangement : group.arrangements) {
    const Box box = screen.Covers(arrangement.members);
    const Grid grid = PlacesFor(box);
    for (double bottom : grid.bottoms) {
      for (double left : grid.lefts) {
        if (keepOut.Clear(Shifted(box, {left - box.left, bottom - box.bottom})) && ++places == most)
          return places;
      }
    }
  }
  return places;
}

// The part with homes of its own beside the one placed before (right, left, below, above, the edges in
// line), ahead of its other homes.
Group Beside(const Screen& screen, Group part, const Box& before) {
  for (Arrangement& arrangement : part.arrangements) {
    const Box box = screen.Covers(arrangement.members);
    const double halfWidth = (box.right - box.left) / 2;
    const double halfHeight = (box.top - box.bottom) / 2;
    for (Home& home : arrangement.homes) home.cost += kApartCost;
    const Vec middle = Centre(before);
    arrangement.homes.push_back({{before.right + kControlGap + halfWidth, middle.y}});
    arrangement.homes.push_back({{before.left - kControlGap - halfWidth, middle.y}});
    arrangement.homes.push_back({{before.left + halfWidth, before.bottom - kControlGap - halfHeight}});
    arrangement.homes.push_back({{before.left + halfWidth, before.top + kControlGap + halfHeight}});
  }
  return part;
}

// Places the group, or else its parts, each beside the one before. The cost of where it stands; none
// when something of it finds no place.
std::optional<double> Place(const Screen& screen, const Group& group, bool inParts, KeepOut& keepOut,
                            ControlPlacement& placement) {
  const Choice choice = Choose(screen, group, keepOut);
  if (choice.arrangement == nullptr) {
    if (!inParts || group.parts.empty()) return std::nullopt;
    double cost = kSplitCost;
    for (std::size_t i = 0; i < group.parts.size(); ++i) {
      const Group part = i == 0 ? group.parts[i] : Beside(screen, group.parts[i], placement.boxes.back());
      const std::optional<double> placed = Place(screen, part, inParts, keepOut, placement);
      if (!placed) return std::nullopt;
      cost += *placed;
    }
    return cost;
  }
  const Box box = Shifted(screen.Covers(choice.arrangement->members), choice.shift);
  keepOut.Rectangle(Grown(box, kControlGap));
  placement.boxes.push_back(box);
  const bool moved =
      choice.arrangement != &group.arrangements.front() || choice.shift.x != 0 || choice.shift.y != 0;
  if (!moved) return choice.cost;
  const Vec shift{screen.Units(choice.shift.x), screen.Units(choice.shift.y)};
  for (const Placement& member : choice.arrangement->members) {
    const ScreenObject& object = screen.prefab().Object(member.id);
    const Vec local = object.local + (member.at + shift - object.at);
    placement.moves.push_back({member.id, local.x, local.y, object.z, member.turn});
  }
  return choice.cost;
}

struct Attempt {
  ControlPlacement placement;
  double cost = 0;
};

// The groups placed in this order, with the panels at their place shifted so; none when one finds no
// place, which is named in missing.
std::optional<Attempt> Try(const Screen& screen, const KeepOut& base, const std::vector<const Group*>& order,
                           bool inParts, std::string& missing) {
  KeepOut keepOut(base);
  Attempt attempt;
  for (const Group* group : order) {
    const std::optional<double> cost = Place(screen, *group, inParts, keepOut, attempt.placement);
    if (!cost) {
      missing = group->name;
      return std::nullopt;
    }
    attempt.cost += *cost;
  }
  return attempt;
}

// The panels' shifts from the prefab's place that keep them on the screen, nearest first (reference pixels).
std::vector<Vec> PanelShifts(const Box& panels) {
  std::vector<Vec> shifts;
  for (double dy = -kFarthestPanelShift; dy <= kFarthestPanelShift; dy += kPanelStep) {
    for (double dx = -kFarthestPanelShift; dx <= kFarthestPanelShift; dx += kPanelStep) {
      const Box shifted = Shifted(panels, {dx, dy});
      if (shifted.left < kScreenEdge || shifted.bottom < kScreenEdge ||
          shifted.right > kScreenWidth - kScreenEdge || shifted.top > kScreenHeight - kScreenEdge) {
        continue;
      }
      shifts.push_back({dx, dy});
    }
  }
  std::stable_sort(shifts.begin(), shifts.end(), [](Vec a, Vec b) { return a.Length() < b.Length(); });
  return shifts;
}

}  // namespace

ControlPlacement PlaceControls(const std::string& key, const ScreenPrefab& prefab, const WorldFrame& frame,
                               const CourseLayout& layout, const ClosedCurve& road, bool showsHints) {
  const Screen screen(prefab, frame);
  std::vector<Box> panels;
  std::optional<Box> allPanels;
  for (const ScreenPanel& panel : prefab.panels) {
    if (panel.hint && !showsHints) continue;
    panels.push_back(screen.Pixels(panel.box));
    allPanels = Union(allPanels, panels.back());
  }
  if (!allPanels) throw std::runtime_error("the race screen has no panels");
  const std::vector<Group> groups = Groups(screen);
  KeepOut course;
  KeepOutCourse(course, layout, road);
  std::string missing;
  // The panels move before a group stands in parts.
  for (const bool inParts : {false, true}) {
    for (Vec shift : PanelShifts(*allPanels)) {
      KeepOut keepOut(course);
      for (const Box& panel : panels) keepOut.Rectangle(Grown(Shifted(panel, shift), kPanelGap));
      // A group with no place of its own here has none beside the others either.
      if (!inParts && std::any_of(groups.begin(), groups.end(), [&](const Group& group) {
            return Places(screen, group, keepOut, 1) == 0;
          })) {
        continue;
      }
      std::vector<const Group*> order;
      for (const Group& group : groups) order.push_back(&group);
      std::optional<Attempt> best = Try(screen, keepOut, order, inParts, missing);
      // Which group takes its place first matters on a crowded screen: when a group finds no place in this
      // order, or the order costs as much as one group standing in parts, the groups also try in the order
      // of how few places each has, the scarcest first, and the order whose groups stand nearer their
      // homes, fewer of them in parts, wins.
      if (!best || best->cost >= kSplitCost) {
        std::vector<std::pair<int, const Group*>> scarcity;
        for (const Group& group : groups) scarcity.emplace_back(Places(screen, group, keepOut), &group);
        std::stable_sort(scarcity.begin(), scarcity.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = scarcity[i].second;
        std::optional<Attempt> attempt = Try(screen, keepOut, order, inParts, missing);
        if (attempt && (!best || attempt->cost < best->cost)) best = std::move(attempt);
      }
      if (!best) continue;
      if (shift.x != 0 || shift.y != 0) {
        for (const char* id : kPanelHolders) {
          const ScreenObject& holder = prefab.Object(id);
          best->placement.moves.push_back({id, holder.local.x + screen.Units(shift.x),
                                           holder.local.y + screen.Units(shift.y), holder.z, 0});
        }
      }
      return best->placement;
    }
  }
  throw std::runtime_error(key + ": the " + missing + " find no clear place wherever the panels stand");
}

}  // namespace coursegen
