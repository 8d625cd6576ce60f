#include "app/demo_types.hpp"

#include "app/demo_button.hpp"
#include "app/gallery_board.hpp"
#include "app/gallery_pen.hpp"
#include "app/gallery_ribbon.hpp"
#include "engine/scene/type_builder.hpp"

void RegisterDemoTypes() {
  // The gallery's hosts drive scene behaviours, which its scene places beside them.
  engine::RegisterType<DemoButton>();
  engine::RegisterType<GalleryBoard>();
  engine::RegisterType<GalleryPen>();
  engine::RegisterType<GalleryRibbon>();
}
