#include "race/game_screen_runner.hpp"

#include "engine/scene/type_builder.hpp"

void GameScreenRunner::Describe(engine::TypeBuilder<GameScreenRunner, StateMachine>& type) {
  type.Name("GameScreenRunner");
}
