/*
 * Runs one registration function per layer, the engine's own types before the classes built on
 * them; a new layer needs its include and its call here.
 */
#include "app/all_types.hpp"

#include "app/demo_types.hpp"
#include "engine/scene/engine_types.hpp"
#include "game/game_types.hpp"
#include "menu/menu_types.hpp"
#include "online/online_types.hpp"
#include "race/race_types.hpp"
#include "scenery/scenery_types.hpp"
#include "widgets/widget_types.hpp"

void RegisterAllTypes() {
  engine::RegisterEngineTypes();
  RegisterWidgetTypes();
  RegisterGameTypes();
  RegisterOnlineTypes();
  RegisterRaceTypes();
  RegisterSceneryTypes();
  RegisterMenuTypes();
  RegisterDemoTypes();
}
