/*
 * Turns the race screen's prefab into numbers that tests can check without running the game. The
 * constructor reads the JSON once into a map by id, with the file's order kept beside it. Places,
 * depths and descendants then come from climbing the parent links, a climb that stops below the
 * widget root. Pictures go from object to material to image file, and both steps are cached inside
 * const methods, so the first call for an id or a file does the reading. The colour functions
 * stand apart and work on plain channel values.
 */
#include "tests/app/race_screen_layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/data/file_bytes.hpp"
#include "engine/render/font.hpp"

namespace app_test {
namespace {

constexpr const char* kPrefab = "assets/prefabs/race_screen.json";
// The widgets' root: turned to face the camera, it puts the screen's centre at its origin.
constexpr const char* kWidgetRoot = "screen";
constexpr float kPixelsPerUnit = 32.0f;
const engine::Vector2 kScreenCentre(240.0f, 160.0f);

// Undoes the sRGB curve, taking 0 to 255 to 0 to 1. The straight part near black ends at a channel
// of about 10.02, so 10 is still divided by 12.92 and 11 takes the power.
double Linear(double channel) {
  const double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// A missing transform or a missing key gives the fallback three times, so an object that names
// neither stands at its parent's origin with scale 1. Callers index the result directly, so a list
// in the file needs all three numbers.
std::vector<float> Triple(const nlohmann::json& object, const char* key, float fallback) {
  const nlohmann::json transform = object.value("transform", nlohmann::json::object());
  return transform.value(key, std::vector<float>{fallback, fallback, fallback});
}

}  // namespace

double Luminance(const Rgb& colour) {
  return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

double Contrast(const Rgb& a, const Rgb& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  // The lighter colour goes on top, so the order of the arguments makes no difference. White on
  // black gives 1.05 / 0.05 = 21, and equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool ScreenRect::Contains(engine::Vector2 point) const {
  return std::fabs(point.x - centre.x) <= size.x / 2 && std::fabs(point.y - centre.y) <= size.y / 2;
}

Rgb Picture::At(double u, double v, double* alpha) const {
  // The clamp takes in the far edge: with a width of 4, u = 1 gives 4, which becomes the last
  // column, 3. Row 0 is the bottom one, as v counts up from there.
  const int x = std::clamp(static_cast<int>(u * image.width), 0, image.width - 1);
  const int y = std::clamp(static_cast<int>(v * image.height), 0, image.height - 1);
  const std::size_t at =
      4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x));
  if (alpha != nullptr) *alpha = image.rgba[at + 3] / 255.0;
  return {static_cast<double>(image.rgba[at]), static_cast<double>(image.rgba[at + 1]),
          static_cast<double>(image.rgba[at + 2])};
}

Rgb Picture::Over(double u0, double v0, double u1, double v1, const Rgb& below) const {
  const int x0 = std::clamp(static_cast<int>(u0 * image.width), 0, image.width - 1);
  const int y0 = std::clamp(static_cast<int>(v0 * image.height), 0, image.height - 1);
  // The end is exclusive and at least one past the start, so the count divided by below is never
  // zero. With a width of 10, u from 0.25 to 0.5 reads columns 2 to 4, and u from 0.5 to 0.5 still
  // reads column 5.
  const int x1 = std::clamp(static_cast<int>(std::ceil(u1 * image.width)), x0 + 1, image.width);
  const int y1 = std::clamp(static_cast<int>(std::ceil(v1 * image.height)), y0 + 1, image.height);
  Rgb sum;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::size_t at = 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                  static_cast<std::size_t>(x));
      const double alpha = image.rgba[at + 3] / 255.0;
      sum.red += image.rgba[at] * alpha + below.red * (1 - alpha);
      sum.green += image.rgba[at + 1] * alpha + below.green * (1 - alpha);
      sum.blue += image.rgba[at + 2] * alpha + below.blue * (1 - alpha);
    }
  }
  const double count = static_cast<double>((x1 - x0) * (y1 - y0));
  return {sum.red / count, sum.green / count, sum.blue / count};
}

RaceScreenLayout::RaceScreenLayout() {
  const nlohmann::json prefab = nlohmann::json::parse(engine::detail::ReadFileBytes(kPrefab));
  for (const nlohmann::json& object : prefab.at("objects")) {
    const std::string id = object.at("id").get<std::string>();
    // The map sorts by id, so the file's order has to be kept separately for Subtree. Ids must be
    // unique: a repeated one would stand here twice while the map kept only its last object.
    order_.push_back(id);
    objects_[id] = object;
  }
}

const nlohmann::json& RaceScreenLayout::Object(const std::string& id) const {
  const auto found = objects_.find(id);
  if (found == objects_.end()) throw std::runtime_error("the race screen has no object " + id);
  return found->second;
}

// An unknown id throws, while a known object without such a component gives null. The first match
// wins, and the pointer leads into this layout's own data, so it must not outlive the layout.
const nlohmann::json* RaceScreenLayout::Component(const std::string& id, const std::string& type) const {
  const nlohmann::json& object = Object(id);
  if (!object.contains("components")) return nullptr;
  for (const nlohmann::json& component : object.at("components")) {
    if (component.at("type") == type) return &component;
  }
  return nullptr;
}

std::vector<std::string> RaceScreenLayout::Subtree(const std::string& id) const {
  std::vector<std::string> ids{id};
  for (const std::string& candidate : order_) {
    // The climb starts at the candidate's parent, not at the candidate, so the object itself isn't
    // added a second time. Descendants at any depth are found, since each climb goes on until it
    // meets the id or runs out of parents.
    for (const nlohmann::json* object = Parent(Object(candidate)); object != nullptr;
         object = Parent(*object)) {
      if (object->at("id") == id) {
        ids.push_back(candidate);
        break;
      }
    }
  }
  return ids;
}

const nlohmann::json* RaceScreenLayout::Parent(const nlohmann::json& object) const {
  // The widget root counts as no parent, so its own transform never enters a place or a depth. A
  // parent id that the file lacks throws in Object.
  if (!object.contains("parent") || object.at("parent") == kWidgetRoot) return nullptr;
  return &Object(object.at("parent").get<std::string>());
}

ScreenRect RaceScreenLayout::Place(const std::string& id) const {
  engine::Vector2 position(0.0f, 0.0f);
  engine::Vector2 scale(1.0f, 1.0f);
  for (const nlohmann::json* object = &Object(id); object != nullptr; object = Parent(*object)) {
    const std::vector<float> at = Triple(*object, "position", 0.0f);
    const std::vector<float> size = Triple(*object, "scale", 1.0f);
    // Works from the object outwards, each parent scaling and then shifting what has been gathered
    // so far. A child at x 2 with scale 0.5, under a parent at x 1 with scale 3, ends at 1 + 3 * 2
    // = 7 with scale 1.5: a centre at 240 + 7 * 32 = 464 and a width of 48 pixels.
    position = engine::Vector2(at[0] + size[0] * position.x, at[1] + size[1] * position.y);
    scale = engine::Vector2(size[0] * scale.x, size[1] * scale.y);
  }
  return {kScreenCentre + position * kPixelsPerUnit, scale * kPixelsPerUnit};
}

double RaceScreenLayout::Depth(const std::string& id) const {
  double depth = 0.0;
  for (const nlohmann::json* object = &Object(id); object != nullptr; object = Parent(*object)) {
    depth += Triple(*object, "position", 0.0f)[2];
  }
  return depth;
}

std::string RaceScreenLayout::MaterialPicture(const std::string& material) {
  const nlohmann::json description =
      nlohmann::json::parse(engine::detail::ReadFileBytes("assets/" + material));
  return description.value("mainTexture", std::string());
}

const std::string& RaceScreenLayout::PictureFile(const std::string& id) const {
  auto found = pictureFiles_.find(id);
  if (found == pictureFiles_.end()) {
    const nlohmann::json* renderer = Component(id, "MeshRenderer");
    std::string file;
    if (renderer != nullptr && renderer->contains("fields")) {
      file = MaterialPicture(renderer->at("fields").at("material").at("asset").get<std::string>());
    }
    // An empty name is stored too, so an object without a picture isn't looked up again. Map
    // entries don't move when others are added, so the returned reference stays good.
    found = pictureFiles_.emplace(id, std::move(file)).first;
  }
  return found->second;
}

std::vector<std::string> RaceScreenLayout::SwitchPictureFiles(const std::string& id) const {
  std::vector<std::string> files;
  const nlohmann::json* materialSwitch = Component(id, "VGUIMaterialSwitch");
  if (materialSwitch == nullptr) throw std::runtime_error(id + " has no material switch");
  for (const nlohmann::json& material : materialSwitch->at("fields").at("materials")) {
    // A material without a main texture leaves an empty name in the list, so the positions still
    // match the switch's materials.
    files.push_back(MaterialPicture(material.at("asset").get<std::string>()));
  }
  return files;
}

const Picture& RaceScreenLayout::LoadPicture(const std::string& file) const {
  auto found = pictures_.find(file);
  if (found == pictures_.end()) {
    const std::string path = "assets/" + file;
    // The key is the name without the folder, as PictureFile returns it, so objects that share a
    // picture share one decoded image.
    found =
        pictures_
            .emplace(file, Picture{engine::detail::DecodeImage(engine::detail::ReadFileBytes(path), path)})
            .first;
  }
  return found->second;
}

double RaceScreenLayout::TextWidth(const std::string& id, const std::string& filled) const {
  // Made at the first call, after the engine's table of objects that its textures join, so that at the
  // end it goes before the table does.
  static const std::unique_ptr<engine::detail::Font> font = engine::detail::Font::LoadDefault();
  const nlohmann::json* mesh = Component(id, "TextMesh");
  if (mesh == nullptr) throw std::runtime_error(id + " has no text mesh");
  const nlohmann::json& fields = mesh->at("fields");
  std::string text = fields.value("text", std::string());
  if (text.empty()) text = filled;
  // The alignment moves the lines, not the block's width.
  const engine::detail::TextLayout layout = font->Layout(text, engine::TextAlignment::Left, 1.0f);
  // Dividing by the line height makes the width a multiple of it, which the character size turns
  // into units. A line three times as wide as it is high, at size 0.5, gives 3 * 0.5 * 32 = 48
  // pixels. The object's scale takes no part.
  return layout.width * fields.value("characterSize", 1.0) / font->lineHeight() * kPixelsPerUnit;
}

}  // namespace app_test
