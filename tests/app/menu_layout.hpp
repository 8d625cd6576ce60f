#pragma once
// The menu scene's objects as the scene file lays them out: where each stands on the 480 x 320 screen in
// pointer pixels (the camera shows 15 x 10 units, centred on the origin), the colour of a face's
// picture, the colour the backdrop camera clears the screen to, and taps at an object's place.

#include <array>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/vector2.hpp"

namespace app_test {

using Colour = std::array<int, 3>;

// A rectangle on the screen in pointer pixels (origin at the bottom left).
struct Area {
  engine::Vector2 centre;
  engine::Vector2 size;

  Area Inner(float share) const { return {centre, size * share}; }
};

// Objects are named by their names, which in the menu scene are their ids too.
class MenuLayout {
 public:
  MenuLayout();

  // The object's place with its parents' places and scales applied: its scale as the area's size.
  Area Place(const std::string& name) const;
  // The colour at the middle of a face's picture. A translucent face, such as a disabled button's
  // overlay, is seen over the face of the button it belongs to.
  Colour FaceColour(const std::string& face) const;
  // Where nothing is drawn the screen keeps the colour the backdrop camera clears it to.
  Colour ClearColour() const;
  // A tap at the object's place, pressed at time `down` and released a little later.
  std::string Tap(const std::string& name, double down) const;

 private:
  const nlohmann::json& Find(const std::string& name) const;
  const nlohmann::json* Parent(const nlohmann::json& object) const;
  // Red, green, blue and alpha at the middle of the face's picture.
  std::array<int, 4> PictureMiddle(const std::string& face) const;

  std::map<std::string, nlohmann::json> objects_;
  std::map<std::string, std::string> ids_;
};

}  // namespace app_test
