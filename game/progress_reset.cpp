/*
 * GameState clears its results and hiscore lists first; DeleteAll comes last, so keys written
 * during those calls go too.
 */
#include "game/progress_reset.hpp"

#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/type_builder.hpp"
#include "game/game_state.hpp"

void ProgressReset::Describe(engine::TypeBuilder<ProgressReset, engine::MonoBehaviour>& type) {
  type.Name("ProgressReset");
}

void ProgressReset::Start() {
  GameState::ClearResults();
  GameState::ClearHiscoreLists();
  engine::PlayerPrefs::DeleteAll();
}
