/*
 * Registers both component classes with the engine, in one call.
 */
#include "app/demo_types.hpp"

#include "app/demo_button.hpp"
#include "app/gallery_board.hpp"
#include "engine/scene/type_builder.hpp"

void RegisterDemoTypes() {
  engine::RegisterType<DemoButton>();
  engine::RegisterType<GalleryBoard>();
}
