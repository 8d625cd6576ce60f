#include "app/demo_types.hpp"

#include "app/demo_button.hpp"
#include "app/gallery_board.hpp"
#include "app/gallery_debug_switch.hpp"
#include "app/gallery_key_picture.hpp"
#include "app/gallery_name_keyboard.hpp"
#include "engine/scene/type_builder.hpp"

void RegisterDemoTypes() {
  engine::RegisterType<DemoButton>();
  engine::RegisterType<GalleryBoard>();
  engine::RegisterType<GalleryNameKeyboard>();
  engine::RegisterType<GalleryKeyPicture>();
  engine::RegisterType<GalleryDebugSwitch>();
}
