/*
 * Hands each component class of the scenery folder to the engine's type registry, one call per
 * class. RegisterType is instantiated on the class itself, hence an include for each one.
 * TextureDraw has no call because it is a static helper, not a component.
 */
#include "scenery/scenery_types.hpp"

#include "engine/scene/type_builder.hpp"
#include "scenery/align_to_target.hpp"
#include "scenery/empty_behaviour.hpp"
#include "scenery/group_camera_rig.hpp"
#include "scenery/movie_surface.hpp"
#include "scenery/renderer_switch.hpp"
#include "scenery/ribbon_mesh.hpp"
#include "scenery/scale_pulse.hpp"
#include "scenery/screen_line_renderer.hpp"
#include "scenery/spinner.hpp"
#include "scenery/texture_painter.hpp"

void RegisterSceneryTypes() {
  engine::RegisterType<AlignToTarget>();
  engine::RegisterType<GroupCameraRig>();
  engine::RegisterType<ScalePulse>();
  engine::RegisterType<Spinner>();
  engine::RegisterType<RendererSwitch>();
  engine::RegisterType<EmptyBehaviour>();
  engine::RegisterType<RibbonMesh>();
  engine::RegisterType<TexturePainter>();
  engine::RegisterType<ScreenLineRenderer>();
  engine::RegisterType<MovieSurface>();
}
