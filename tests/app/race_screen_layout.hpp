#pragma once
// The race screen's widgets as its prefab lays them out, read from the file: where an object under the
// race GUI stands on the 480 x 320 screen (32 pointer pixels a unit from the centre, y up), how far it is
// from the camera, the texts and their colours, and the pictures the quads show. Also the contrast of two
// colours as the web's accessibility guidelines measure it.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/vector2.hpp"
#include "engine/render/image_codec.hpp"

namespace app_test {

// Red, green and blue from 0 to 255.
struct Rgb {
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
};

// The relative luminance of an sRGB colour, and the contrast ratio of two (1 to 21).
double Luminance(const Rgb& colour);
double Contrast(const Rgb& a, const Rgb& b);

struct ScreenRect {
  engine::Vector2 centre;  // pointer pixels
  engine::Vector2 size;

  bool Contains(engine::Vector2 point) const;
};

// A picture with its pixels read where a quad shows it.
struct Picture {
  engine::detail::DecodedImage image;

  // The colour and opacity (0 to 1) at (u, v), 0 to 1 from the bottom left; the nearest pixel.
  Rgb At(double u, double v, double* alpha = nullptr) const;
  // The mean colour of the pixels from (u0, v0) up to (u1, v1), each laid over `below`.
  Rgb Over(double u0, double v0, double u1, double v1, const Rgb& below) const;
};

class RaceScreenLayout {
 public:
  RaceScreenLayout();

  const nlohmann::json& Object(const std::string& id) const;
  bool Has(const std::string& id) const { return objects_.count(id) != 0; }
  // The object's own component of that type (null when it has none).
  const nlohmann::json* Component(const std::string& id, const std::string& type) const;
  // The ids of the object's descendants (itself first), in the file's order.
  std::vector<std::string> Subtree(const std::string& id) const;

  // The object's place with its parents' places and scales applied, up to the race screen's widget root:
  // its scale as the rectangle's size, and its depth (larger is further from the camera).
  ScreenRect Place(const std::string& id) const;
  double Depth(const std::string& id) const;

  // The picture the object's renderer shows (its material's main texture; empty when none; read once), and
  // the pictures a material switch on it switches between.
  const std::string& PictureFile(const std::string& id) const;
  std::vector<std::string> SwitchPictureFiles(const std::string& id) const;
  // Read once, from assets/.
  const Picture& LoadPicture(const std::string& file) const;

  // The width on the screen in pointer pixels of the object's text mesh at its character size: of its
  // text, or of `filled` where its text is empty (the game fills it in while it runs).
  double TextWidth(const std::string& id, const std::string& filled = "") const;

 private:
  const nlohmann::json* Parent(const nlohmann::json& object) const;
  static std::string MaterialPicture(const std::string& material);

  std::vector<std::string> order_;
  std::map<std::string, nlohmann::json> objects_;
  mutable std::map<std::string, std::string> pictureFiles_;
  mutable std::map<std::string, Picture> pictures_;
};

}  // namespace app_test
