/*
 * Hands each component type of the race scene to the engine's type registry. A new component needs
 * its header included here as well as its own line, since the template works on the complete type.
 * Repeated calls rely on RegisterType accepting a type it already has.
 */
#include "race/race_types.hpp"

#include "engine/scene/type_builder.hpp"
#include "race/axis_lock.hpp"
#include "race/car.hpp"
#include "race/check_point.hpp"
#include "race/check_point_listener.hpp"
#include "race/game_screen_gui.hpp"
#include "race/game_screen_runner.hpp"
#include "race/lap_tracker.hpp"
#include "race/material_cycler.hpp"
#include "race/object_queue.hpp"
#include "race/touch_raycaster.hpp"
#include "race/tutorial.hpp"

void RegisterRaceTypes() {
  engine::RegisterType<GameScreenRunner>();
  engine::RegisterType<TouchRaycaster>();
  engine::RegisterType<MaterialCycler>();
  engine::RegisterType<ObjectQueue>();
  engine::RegisterType<AxisLock>();
  engine::RegisterType<CheckPointListener>();
  engine::RegisterType<CheckPoint>();
  engine::RegisterType<LapTracker>();
  engine::RegisterType<Car>();
  engine::RegisterType<GameScreenGui>();
  engine::RegisterType<Tutorial>();
}
