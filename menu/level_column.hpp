#pragma once
// A column of the level list: its shown buttons stand evenly spaced from the
// first's place at the top to the last's at the bottom, so a hidden button
// (the first level's, with several players) leaves no hole in the list. The
// buttons are the column's children, in child order; each keeps its own x
// and z. Laid out every frame, after the frame's handlers have shown or
// hidden buttons and before the list is drawn.

#include "engine/scene/mono_behaviour.hpp"

class LevelColumn : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<LevelColumn, engine::MonoBehaviour>& type);

  void LateUpdate() override;

  // Local y of the first and of the last shown button's centre; a lone
  // button stands at the top.
  float top = 0.0f;
  float bottom = 0.0f;
};
