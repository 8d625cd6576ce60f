/*
 * Flattens the prefab's parent-linked object list into places and covered rectangles in the
 * screen's frame. Reader first indexes the objects by id and by parent, then walks down from the
 * screen object, carrying place and scale to the children and merging their rectangles on the way
 * back up. Panels are picked out last, because they need the finished rectangles. Objects outside
 * the screen's subtree get no entry, though they are still searched for the hint's id.
 */
#include "tools/coursegen/screen_prefab.hpp"

#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/coursegen/json_file.hpp"
#include "tools/coursegen/race_screen_prefab_file.hpp"

namespace coursegen {
namespace {

using nlohmann::json;

constexpr const char* kScreenId = "screen";

struct Vec3 {
  double x;
  double y;
  double z;
};

// A transform's entry as x, y, z, or the default.
Vec3 Triple(const json& object, const char* entry, Vec3 otherwise) {
  if (!object.contains("transform") || !object.at("transform").contains(entry)) return otherwise;
  const json& values = object.at("transform").at(entry);
  return {values.at(0).get<double>(), values.at(1).get<double>(), values.at(2).get<double>()};
}

class Reader {
 public:
  // Keeps pointers into the prefab, so the JSON must outlive the Reader. Objects without a parent
  // are filed under the empty id.
  explicit Reader(const json& prefab) {
    for (const json& object : prefab.at("objects")) {
      const std::string id = object.at("id").get<std::string>();
      byId_[id] = &object;
      children_[object.value("parent", "")].push_back(id);
    }
    if (!byId_.contains(kScreenId)) throw std::runtime_error("there is no object \"screen\"");
  }

  ScreenPrefab Read() const {
    ScreenPrefab screen;
    std::string hintId;
    for (const auto& [id, object] : byId_) {
      if (const json* gui = FindComponent(*object, "GameScreenGui")) {
        hintId = gui->at("fields").at("hintNotifier").at("ref").get<std::string>();
      }
    }
    // Starts from the origin at scale 1, so the screen object's own transform is not applied and
    // it gets no entry itself.
    for (const std::string& id : children_.at(kScreenId)) Walk(id, {0, 0, 0}, {1, 1, 1}, screen);
    for (const auto& [id, object] : screen.objects) {
      const json& source = *byId_.at(id);
      const bool panel =
          FindComponent(source, "VGUIPopup") != nullptr || FindComponent(source, "VGUITextNotify") != nullptr;
      if (!panel || !object.covers) continue;
      screen.panels.push_back({id, Shifted(object.box, object.at), id == hintId});
    }
    return screen;
  }

 private:
  // Places the object and its descendants, the parent's place and scale given.
  void Walk(const std::string& id, Vec3 parentAt, Vec3 parentScale, ScreenPrefab& screen) const {
    const json& object = *byId_.at(id);
    const Vec3 rotation = Triple(object, "rotation", {0, 0, 0});
    if (rotation.x != 0 || rotation.y != 0 || rotation.z != 0)
      throw std::runtime_error("\"" + id + "\" is turned; the race screen's widgets stand upright");
    const Vec3 local = Triple(object, "position", {0, 0, 0});
    // The parent's scale stretches the offset but the object's own does not: under a parent at x 1
    // with scale 2, a local x of 3 lands at 7.
    const Vec3 at{parentAt.x + parentScale.x * local.x, parentAt.y + parentScale.y * local.y,
                  parentAt.z + parentScale.z * local.z};
    const Vec3 own = Triple(object, "scale", {1, 1, 1});
    const Vec3 scale{parentScale.x * own.x, parentScale.y * own.y, parentScale.z * own.z};
    screen.objects[id] = {{at.x, at.y}, {local.x, local.y}, local.z};
    // The children go first, since the union below reads their finished rectangles.
    for (const std::string& child : Children(id)) Walk(child, at, scale, screen);
    std::optional<Box> covers = OwnCover(object, scale);
    for (const std::string& child : Children(id)) {
      const ScreenObject& placed = screen.objects.at(child);
      if (!placed.covers) continue;
      // A child's box is relative to the child, so it moves by the offset between the two places:
      // a child at x 5 covering -1 to 1 covers 2 to 4 around a parent at x 2.
      const Vec offset = placed.at - Vec{at.x, at.y};
      covers = Union(covers, Shifted(placed.box, offset));
    }
    if (covers) {
      screen.objects[id].covers = true;
      screen.objects[id].box = *covers;
    }
  }

  // The object's own quad and touch box, around its place.
  static std::optional<Box> OwnCover(const json& object, Vec3 scale) {
    std::optional<Box> covers;
    if (const json* filter = FindComponent(object, "MeshFilter");
        filter != nullptr && filter->at("fields").value("mesh", "") == "Quad") {
      // The quad mesh counts as one unit on a side, so the accumulated scale is its size.
      covers = Around({0, 0}, scale.x, scale.y);
    }
    if (const json* collider = FindComponent(object, "BoxCollider")) {
      const json& fields = collider->at("fields");
      const json& size = fields.at("size");
      Vec centre;
      if (fields.contains("center")) {
        centre = {fields.at("center").at(0).get<double>(), fields.at("center").at(1).get<double>()};
      }
      // The collider's centre scales along with its size; with no centre given, the box sits on
      // the object's place.
      covers = Union(covers, Around({centre.x * scale.x, centre.y * scale.y},
                                    size.at(0).get<double>() * scale.x, size.at(1).get<double>() * scale.y));
    }
    return covers;
  }

  const std::vector<std::string>& Children(const std::string& id) const {
    // Static, so that the reference returned for a childless object stays valid after the call.
    static const std::vector<std::string> none;
    const auto found = children_.find(id);
    return found == children_.end() ? none : found->second;
  }

  std::map<std::string, const json*> byId_;
  std::map<std::string, std::vector<std::string>> children_;
};

}  // namespace

const ScreenObject& ScreenPrefab::Object(const std::string& id) const {
  const auto found = objects.find(id);
  if (found == objects.end()) throw std::runtime_error("the race screen has no object \"" + id + "\"");
  return found->second;
}

ScreenPrefab ReadScreenPrefab(const std::filesystem::path& root) {
  return ReadJsonFile(RaceScreenPrefabFile(root), [](const json& prefab) { return Reader(prefab).Read(); });
}

}  // namespace coursegen
