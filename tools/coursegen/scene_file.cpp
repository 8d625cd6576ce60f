/*
 * Builds the text of a level's scene and of its track material as JSON. SceneSource puts the race
 * screen prefab with its overrides first, then AddCourse appends the ground, edge walls, gates,
 * starts, walls and barrels, turning layout pixels into world units through the WorldFrame.
 * Objects refer to each other by id, so the names built in RaceScreen and AddCourse must agree.
 * Computed positions and turns are rounded, and each object is dumped on a line of its own.
 */
#include "tools/coursegen/scene_file.hpp"

#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

namespace coursegen {
namespace {

using nlohmann::json;

constexpr double kCarHeight = 0.09;
constexpr int kGateLayer = 8;
constexpr double kEdgeWallThickness = 0.25;
constexpr double kWallHeight = 0.6;
constexpr double kBarrelHeight = 0.5;
constexpr int kBarrelSides = 8;
// A gate's trigger is this many world units deep; its marking (kGateMarkingDepth) lies just above the
// track.
constexpr double kGateDepth = 0.12;
constexpr double kGateMarkingLift = 0.02;
constexpr double kPlaneSize = 10;

// Keeps four decimals, so that the written numbers stay short: 1.234567 becomes 1.2346.
double Round(double value) { return std::round(value * 10000) / 10000; }

// The picture's y axis becomes the world's z axis, and height is the world's y. The height is
// written unrounded.
json World(const WorldFrame& frame, Vec p, double height) {
  return {Round(frame.WorldX(p.x)), height, Round(frame.WorldZ(p.y))};
}

// The turn about the vertical axis that points an object's forward along the direction.
json Heading(Vec direction) {
  // The arguments are x before y, so the angle is measured from the picture's upward direction:
  // (0, 1) gives 0 degrees and (1, 0) gives 90.
  return {0, Round(std::atan2(direction.x, direction.y) * 180 / std::numbers::pi), 0};
}

json Placement(const WorldFrame& frame, Vec at, Vec direction, double height) {
  return {{"position", World(frame, at, height)}, {"rotation", Heading(direction)}};
}

// The prefab instance for this level: the runner gets its start points and surface map, and each
// moved control its new place.
json RaceScreen(const std::string& key, const CourseLayout& layout, const std::vector<ControlMove>& moves) {
  json starts = json::array();
  for (std::size_t i = 1; i <= layout.starts.size(); ++i) {
    // Counted from 1, to match the ids start1, start2 and so on that AddCourse gives the start
    // objects.
    starts.push_back({{"ref", "start" + std::to_string(i)}, {"component", "Transform"}});
  }
  // In an override the components are an object keyed by type, unlike the list of typed components
  // in the scene's own objects.
  json overrides = {{"runner",
                     {{"components",
                       {{"GameScreenRunner",
                         {{"startPoints", starts}, {"surfaceMap", {{"asset", SurfaceMapName(key)}}}}}}}}}};
  for (const ControlMove& move : moves) {
    json transform = {{"position", {Round(move.x), Round(move.y), move.z}}};
    // Without a turn no rotation is written, so the override holds the position alone.
    if (move.turn != 0) transform["rotation"] = {0, 0, move.turn};
    // Assigned by id, so a later move of the same control replaces the earlier one whole.
    overrides[move.id] = {{"transform", transform}};
  }
  return {{"id", "raceScreen"}, {"prefab", "prefabs/race_screen.json"}, {"overrides", overrides}};
}

// The id must begin with a lower-case letter a to z, as the shift between the two alphabets is
// applied unchecked.
std::string Capitalised(std::string id) {
  id[0] = static_cast<char>(id[0] - 'a' + 'A');
  return id;
}

// Upright prisms over convex outlines on the ground, gathered into one static mesh collider.
class Prisms {
 public:
  // The frame is kept by reference and must outlive the object.
  explicit Prisms(const WorldFrame& frame) : frame_(frame) {}
  void Add(const std::vector<Vec>& outline, double height) {
    // Taken before the new vertices go in, so that this prism's indices start after those of the
    // prisms already added.
    const int base = static_cast<int>(vertices_.size());
    const int n = static_cast<int>(outline.size());
    // The ground ring comes first and the top ring n places later, so vertex k of the outline has
    // its upper twin at base + n + k.
    for (Vec p : outline) vertices_.push_back(World(frame_, p, 0));
    for (Vec p : outline) vertices_.push_back(World(frame_, p, height));
    for (int k = 0; k < n; ++k) {
      const int next = (k + 1) % n;
      // Two triangles close each side. For a first prism of four corners, side 0 is 0, 1, 5 and 0,
      // 5, 4. The order of the outline decides which way the triangles turn, so outlines must go
      // round in a consistent sense.
      Triangle(base + k, base + next, base + n + next);
      Triangle(base + k, base + n + next, base + n + k);
    }
    // The top is a fan from its first corner, 4, 5, 6 and 4, 6, 7 for four corners, which covers
    // the outline only when it is convex. The underside on the ground gets no triangles.
    for (int k = 1; k + 1 < n; ++k) Triangle(base + n, base + n + k, base + n + k + 1);
  }
  bool Empty() const { return vertices_.empty(); }
  json Object(const std::string& id, double friction, double bounciness) const {
    return {{"id", id},
            {"name", Capitalised(id)},
            {"parent", "course"},
            {"components",
             {{{"type", "MeshCollider"},
               {"fields",
                {{"vertices", vertices_},
                 {"triangles", triangles_},
                 {"material", {{"friction", friction}, {"bounciness", bounciness}}}}}}}}};
  }

 private:
  void Triangle(int a, int b, int c) {
    for (int index : {a, b, c}) triangles_.push_back(index);
  }

  const WorldFrame& frame_;
  json vertices_ = json::array();
  std::vector<int> triangles_;
};

json Box(const std::string& id, const std::string& parent, json transform, json size, double friction,
         double bounciness) {
  return {
      {"id", id},
      {"name", Capitalised(id)},
      {"parent", parent},
      {"transform", transform},
      {"components",
       {{{"type", "BoxCollider"},
         {"fields", {{"size", size}, {"material", {{"friction", friction}, {"bounciness", bounciness}}}}}}}}};
}

void AddCourse(json& objects, const std::string& key, const WorldFrame& frame, const CourseLayout& layout) {
  const double halfWidth = frame.halfWidth;
  const double halfHeight = frame.halfHeight;
  objects.push_back({{"id", "course"}, {"name", "Course"}});
  // A box one unit thick centred at -0.5 has its upper face at height 0, where the walls and
  // barrels stand.
  objects.push_back({{"id", "ground"},
                     {"name", "Ground"},
                     {"parent", "course"},
                     {"components",
                      {{{"type", "BoxCollider"},
                        {"fields",
                         {{"center", {0, -0.5, 0}},
                          {"size", {2 * halfWidth, 1, 2 * halfHeight}},
                          {"material", {{"friction", 0.05}, {"bounciness", 0}}}}}}}}});
  // Drawn only: the ground below carries the collider. A half width of 8 gives a scale of 16 / 10
  // = 1.6.
  objects.push_back(
      {{"id", "track"},
       {"name", "Track"},
       {"parent", "ground"},
       // The plane mesh is kPlaneSize units square.
       {"transform", {{"scale", {Round(2 * halfWidth / kPlaneSize), 1, Round(2 * halfHeight / kPlaneSize)}}}},
       {"components",
        {{{"type", "MeshFilter"}, {"fields", {{"mesh", "Plane"}}}},
         {{"type", "MeshRenderer"}, {"fields", {{"material", {{"asset", TrackMaterialName(key)}}}}}}}}});
  // Just outside the screen, so that no car leaves it.
  const double t = kEdgeWallThickness;
  const double y = kWallHeight / 2;
  // The centre lies half a thickness outside, so the inner face is on the screen's edge. Top and
  // bottom walls are longer by a thickness at each end and so close the corners, which the side
  // walls leave open.
  objects.push_back(Box("wallTop", "course", {{"position", {0, y, halfHeight + t / 2}}},
                        {2 * halfWidth + 2 * t, kWallHeight, t}, 0.1, 0.2));
  objects.push_back(Box("wallBottom", "course", {{"position", {0, y, -halfHeight - t / 2}}},
                        {2 * halfWidth + 2 * t, kWallHeight, t}, 0.1, 0.2));
  objects.push_back(Box("wallLeft", "course", {{"position", {-halfWidth - t / 2, y, 0}}},
                        {t, kWallHeight, 2 * halfHeight}, 0.1, 0.2));
  objects.push_back(Box("wallRight", "course", {{"position", {halfWidth + t / 2, y, 0}}},
                        {t, kWallHeight, 2 * halfHeight}, 0.1, 0.2));
  for (std::size_t g = 0; g < layout.gates.size(); ++g) {
    const Gate& gate = layout.gates[g];
    const std::string id = "gate" + std::to_string(g + 1);
    // The gate's object also draws its marking, a band across the road just above the track, so that the
    // marking shows exactly while the gate is in play: the start, the next gate, the finish. The plane
    // mesh is scaled to the band, and the trigger box scaled back to the gate's own size.
    const std::string look = g == 0 ? "start" : (g + 1 == layout.gates.size() ? "finish" : "next");
    // Pixels become world units through frame.unit, then a scale of the ten-unit plane.
    const double across = gate.width / frame.unit / kPlaneSize;
    const double along = kGateMarkingDepth / frame.unit / kPlaneSize;
    json transform = Placement(frame, gate.place.at, gate.place.direction, kGateMarkingLift);
    transform["scale"] = {Round(across), 1, Round(along)};
    objects.push_back(
        {{"id", id},
         {"name", Capitalised(id)},
         {"layer", kGateLayer},
         {"parent", "course"},
         {"transform", transform},
         {"components",
          {{{"type", "BoxCollider"},
            {"fields", {{"isTrigger", true}, {"size", {kPlaneSize, 1, Round(kGateDepth / Round(along))}}}}},
           {{"type", "CheckPoint"}},
           {{"type", "MeshFilter"}, {"fields", {{"mesh", "Plane"}}}},
           {{"type", "MeshRenderer"},
            {"fields", {{"material", {{"asset", "materials/race/gate_" + look + ".json"}}}}}}}}});
  }
  // Ids follow the order of layout.starts, which the runner's startPoints refer to.
  for (std::size_t s = 0; s < layout.starts.size(); ++s) {
    const std::string id = "start" + std::to_string(s + 1);
    objects.push_back(
        {{"id", id},
         {"name", Capitalised(id)},
         {"parent", "course"},
         {"transform", Placement(frame, layout.starts[s].at, layout.starts[s].direction, kCarHeight)}});
  }
  // All walls are one static mesh, and all barrels another: a collider each rather than one a piece,
  // since the physics step costs more with every collider in the scene.
  Prisms walls(frame);
  for (const WallPiece& piece : layout.walls) {
    // Half the thickness to one side of the piece; the outline goes along one long edge and back
    // along the other. The two ends must differ for the piece to have a direction.
    const Vec across = (piece.to - piece.from).Unit().Left() * (kWallThickness / 2);
    walls.Add({piece.from - across, piece.to - across, piece.to + across, piece.from + across}, kWallHeight);
  }
  // Without a wall there is no mesh to collide with, so the object is left out; the barrels are
  // treated alike.
  if (!walls.Empty()) objects.push_back(walls.Object("walls", 0.1, 0.2));
  Prisms barrels(frame);
  for (Vec barrel : layout.barrels) {
    std::vector<Vec> rim;
    for (int k = 0; k < kBarrelSides; ++k) {
      const double angle = 2 * std::numbers::pi * k / kBarrelSides;
      // The corners lie on the barrel's radius, so the flat sides come slightly further in, to
      // about 0.92 of it at their middles.
      rim.push_back(barrel + Vec{std::cos(angle), std::sin(angle)} * kBarrelRadius);
    }
    barrels.Add(rim, kBarrelHeight);
  }
  if (!barrels.Empty()) objects.push_back(barrels.Object("barrels", 0.1, 0.3));
}

}  // namespace

// These paths are relative to the assets directory. The scene and the material take them from
// here, so a reference and the name it points to stay the same.
std::string TrackPictureName(const std::string& key) { return "textures/courses/" + key + "_track.png"; }
std::string SurfaceMapName(const std::string& key) { return "textures/courses/" + key + "_surface.png"; }
std::string TrackMaterialName(const std::string& key) { return "materials/courses/" + key + ".json"; }

std::string SceneSource(const std::string& key, const WorldFrame& frame, const CourseLayout& layout,
                        const std::vector<ControlMove>& moves) {
  // json::array makes the list explicit, so the single race screen object becomes its first
  // element.
  json objects = json::array({RaceScreen(key, layout, moves)});
  AddCourse(objects, key, frame, layout);
  // One object a line, as the hand-written scenes are laid out.
  std::string text = "{\"objects\": [\n";
  // JSON allows no comma after the last element, so the last object ends with a line break alone.
  for (std::size_t i = 0; i < objects.size(); ++i)
    text += "  " + objects[i].dump() + (i + 1 < objects.size() ? ",\n" : "\n");
  return text + "]}\n";
}

std::string TrackMaterialSource(const std::string& key) {
  return json{{"shader", "Unlit/Texture"}, {"mainTexture", TrackPictureName(key)}}.dump() + "\n";
}

}  // namespace coursegen
