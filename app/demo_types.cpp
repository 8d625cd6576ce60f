/*
 * Hands the demo button and the gallery's six components to the engine's type registry; the class
 * headers are included because each class is a template argument here.
 */
#include "app/demo_types.hpp"

#include "app/demo_button.hpp"
#include "app/gallery_board.hpp"
#include "app/gallery_debug_switch.hpp"
#include "app/gallery_key_picture.hpp"
#include "app/gallery_name_keyboard.hpp"
#include "app/gallery_pen.hpp"
#include "app/gallery_ribbon.hpp"
#include "engine/scene/type_builder.hpp"

void RegisterDemoTypes() {
  engine::RegisterType<DemoButton>();
  engine::RegisterType<GalleryBoard>();
  engine::RegisterType<GalleryPen>();
  engine::RegisterType<GalleryRibbon>();
  engine::RegisterType<GalleryNameKeyboard>();
  engine::RegisterType<GalleryKeyPicture>();
  engine::RegisterType<GalleryDebugSwitch>();
}
