/*
 * Derives the world's scale from two corner objects and refuses a prefab whose corners or camera
 * disagree with it. The frame is worked out first and then checked, so only a consistent one is
 * returned.
 */
#include "tools/coursegen/world_frame.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/coursegen/json_file.hpp"
#include "tools/coursegen/race_screen_prefab_file.hpp"

namespace coursegen {
namespace {

using nlohmann::json;

const json& ObjectOf(const json& prefab, const std::string& id) {
  for (const json& object : prefab.at("objects")) {
    if (object.value("id", "") == id) return object;
  }
  throw std::runtime_error("no object \"" + id + "\"");
}

const json& ComponentOf(const json& object, const std::string& type) {
  if (const json* component = FindComponent(object, type)) return *component;
  throw std::runtime_error("\"" + object.value("id", "") + "\" has no " + type);
}

// The tolerance is relative to b above 1 and absolute below: 0.0032 for b = 320, 0.00001 for b =
// 0.5.
bool Near(double a, double b) { return std::fabs(a - b) <= 1e-5 * std::fmax(1.0, std::fabs(b)); }

}  // namespace

WorldFrame ReadWorldFrame(const std::filesystem::path& root) {
  return ReadJsonFile(RaceScreenPrefabFile(root), [](const json& prefab) {
    const json a = ObjectOf(prefab, "cornerA").at("transform").at("position");
    const json b = ObjectOf(prefab, "cornerB").at("transform").at("position");
    const double width = b.at(0).get<double>() - a.at(0).get<double>();
    // cornerA is the left, far corner, so z is subtracted the other way round from x. Corners at
    // (-12, 8) and (12, -8) give 24 by 16, hence 20 pixels per unit.
    const double height = a.at(2).get<double>() - b.at(2).get<double>();
    const WorldFrame frame{kScreenWidth / width, width / 2, height / 2};
    // The shape is compared by cross-multiplying, here 16 * 480 = 24 * 320. Checking cornerA's
    // place is enough, as width and height then fix cornerB.
    if (!(width > 0) || !Near(height * kScreenWidth, width * kScreenHeight) ||
        !Near(a.at(0).get<double>(), -frame.halfWidth) || !Near(a.at(2).get<double>(), frame.halfHeight)) {
      throw std::runtime_error("the corners do not span a 480 x 320 screen centred on the origin");
    }
    const json& camera = ComponentOf(ObjectOf(prefab, "camera"), "Camera");
    if (!Near(camera.at("fields").at("orthographicSize").get<double>(), frame.halfHeight)) {
      throw std::runtime_error("the camera's orthographic size is not half the corners' height");
    }
    return frame;
  });
}

}  // namespace coursegen
