/*
 * Spreads the active child buttons evenly between two heights, again in each late update.
 */
#include "menu/level_column.hpp"

#include <vector>

#include "engine/math/vector3.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_builder.hpp"

void LevelColumn::Describe(engine::TypeBuilder<LevelColumn, engine::MonoBehaviour>& type) {
  type.Name("LevelColumn").Field("top", &LevelColumn::top).Field("bottom", &LevelColumn::bottom);
}

// Two passes, since the step depends on how many buttons are shown. With top 100, bottom -100 and
// three shown, the step is -100 and they stand at 100, 0 and -100.
void LevelColumn::LateUpdate() {
  std::vector<engine::Transform*> shown;
  for (engine::Transform* button : transform().children()) {
    if (button->gameObject().active()) shown.push_back(button);
  }
  // One button would divide by zero.
  const float step = shown.size() > 1 ? (bottom - top) / static_cast<float>(shown.size() - 1) : 0.0f;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    engine::Vector3 place = shown[i]->localPosition();
    place.y = top + step * static_cast<float>(i);
    shown[i]->set_localPosition(place);
  }
}
