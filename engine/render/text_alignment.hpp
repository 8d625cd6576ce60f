#pragma once
// Where text sits relative to its origin, and how its lines line up.

namespace engine {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

}  // namespace engine
