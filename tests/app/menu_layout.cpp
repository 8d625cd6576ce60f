/*
 * Reads the menu scene's JSON once and answers from that copy, with no engine running. Objects are
 * kept by name, and a second table turns an id into a name so that a parent reference can be
 * followed upwards. Places and the colours of translucent faces both come from that climb, while
 * pictures are decoded afresh on each request. The asset paths are relative, so the working
 * directory must hold the assets folder.
 */
#include "tests/app/menu_layout.hpp"

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "engine/data/file_bytes.hpp"
#include "engine/render/image_codec.hpp"
#include "tests/support/finger_path.hpp"

namespace app_test {
namespace {

using engine::Vector2;

constexpr float kPixelsPerUnit = 32.0f;
const Vector2 kScreenCentre(240.0f, 160.0f);

}  // namespace

MenuLayout::MenuLayout() {
  const nlohmann::json scene =
      nlohmann::json::parse(engine::detail::ReadFileBytes("assets/scenes/Menu.json"));
  for (const nlohmann::json& object : scene.at("objects")) {
    objects_[object.at("name").get<std::string>()] = object;
    ids_[object.at("id").get<std::string>()] = object.at("name").get<std::string>();
  }
}

// Climbs from the object to its root, folding each parent's transform over the result so far;
// rotation is not read. A child at (1, 0) with scale 0.5 under a parent at (2, 1) with scale 2
// ends at (4, 1) with scale 1, which is centre (368, 192) and size 32 x 32.
Area MenuLayout::Place(const std::string& name) const {
  Vector2 position(0.0f, 0.0f);
  Vector2 scale(1.0f, 1.0f);
  for (const nlohmann::json* object = &Find(name); object != nullptr; object = Parent(*object)) {
    // A transform, or a part of one, that the scene leaves out counts as the identity.
    const nlohmann::json transform = object->value("transform", nlohmann::json::object());
    const std::vector<float> at = transform.value("position", std::vector<float>{0, 0, 0});
    const std::vector<float> size = transform.value("scale", std::vector<float>{1, 1, 1});
    position = Vector2(at[0] + size[0] * position.x, at[1] + size[1] * position.y);
    scale = Vector2(size[0] * scale.x, size[1] * scale.y);
  }
  return {kScreenCentre + position * kPixelsPerUnit, scale * kPixelsPerUnit};
}

Colour MenuLayout::FaceColour(const std::string& face) const {
  const std::array<int, 4> own = PictureMiddle(face);
  const Colour colour{own[0], own[1], own[2]};
  if (own[3] == 255) return colour;
  for (const nlohmann::json* object = Parent(Find(face)); object != nullptr; object = Parent(*object)) {
    const std::string below = object->at("name").get<std::string>() + "Face";
    // A button's own face meets its own name on the climb; skipping it keeps the call from
    // recursing for ever.
    if (below == face || objects_.count(below) == 0) continue;
    const Colour under = FaceColour(below);
    Colour seen{};
    // Integer blend by alpha: 200 at alpha 128 over 100 gives (200 * 128 + 100 * 127) / 255 = 150.
    for (std::size_t i = 0; i < 3; ++i) seen[i] = (colour[i] * own[3] + under[i] * (255 - own[3])) / 255;
    return seen;
  }
  return colour;
}

Colour MenuLayout::ClearColour() const {
  for (const nlohmann::json& component : Find("Backdrop Camera").at("components")) {
    if (component.at("type") != "Camera") continue;
    const auto colour = component.at("fields").at("backgroundColor").get<std::vector<float>>();
    const auto byte = [](float channel) { return static_cast<int>(std::lround(channel * 255.0f)); };
    return {byte(colour[0]), byte(colour[1]), byte(colour[2])};
  }
  throw std::runtime_error("the backdrop camera has no camera");
}

std::string MenuLayout::Tap(const std::string& name, double down) const {
  return testing_support::TapScript(down, Place(name).centre);
}

const nlohmann::json& MenuLayout::Find(const std::string& name) const {
  const auto found = objects_.find(name);
  if (found == objects_.end()) throw std::runtime_error("the menu scene has no object named " + name);
  return found->second;
}

// The pointer leads into objects_, which the constructor alone fills, so it stays valid as long as
// the layout does.
const nlohmann::json* MenuLayout::Parent(const nlohmann::json& object) const {
  if (!object.contains("parent")) return nullptr;
  return &Find(ids_.at(object.at("parent").get<std::string>()));
}

std::array<int, 4> MenuLayout::PictureMiddle(const std::string& face) const {
  std::string material;
  for (const nlohmann::json& component : Find(face).at("components")) {
    if (component.at("type") == "MeshRenderer") {
      material = component.at("fields").at("material").at("asset").get<std::string>();
    }
  }
  const nlohmann::json description =
      nlohmann::json::parse(engine::detail::ReadFileBytes("assets/" + material));
  const std::string file = "assets/" + description.at("mainTexture").get<std::string>();
  const engine::detail::DecodedImage picture =
      engine::detail::DecodeImage(engine::detail::ReadFileBytes(file), file);
  // Four bytes a pixel: in a 64 x 32 picture the middle is row 16, column 32, at byte 4 * (16 * 64
  // + 32) = 4224.
  const std::size_t at = 4 * (static_cast<std::size_t>(picture.height / 2) * picture.width +
                              static_cast<std::size_t>(picture.width / 2));
  return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2], picture.rgba[at + 3]};
}

}  // namespace app_test
