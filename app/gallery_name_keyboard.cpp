/*
 * Runs one editing session on GuiKeyboard, whose functions are static and so belong to no
 * component. editing_ marks the session as this component's own, from OpenKeyboard until OnGUI
 * sees the done key.
 */
#include "app/gallery_name_keyboard.hpp"

#include "engine/core/time.hpp"
#include "engine/gui/gui.hpp"
#include "engine/scene/type_builder.hpp"
#include "menu/gui_keyboard.hpp"

void GalleryNameKeyboard::Describe(engine::TypeBuilder<GalleryNameKeyboard, engine::MonoBehaviour>& type) {
  type.Name("GalleryNameKeyboard")
      .Field("skin", &GalleryNameKeyboard::skin)
      .Field("nameLabel", &GalleryNameKeyboard::nameLabel)
      .Field("touches", &GalleryNameKeyboard::touches)
      .Field("maxLength", &GalleryNameKeyboard::maxLength)
      .Operation("OpenKeyboard", &GalleryNameKeyboard::OpenKeyboard);
}

void GalleryNameKeyboard::OpenKeyboard() {
  if (editing_) return;
  GuiKeyboard::Open(nameLabel ? nameLabel->GetText() : std::string(), maxLength);
  editing_ = true;
  openedInFrame_ = engine::Time::frameCount();
  if (touches) touches->set_enabled(false);
}

void GalleryNameKeyboard::OnGUI() {
  if (!editing_ || engine::Time::frameCount() == openedInFrame_) return;
  // The skin has to be set before Draw, which finds its styles there.
  engine::GUI::set_skin(skin.get());
  GuiKeyboard::Draw();
  if (!GuiKeyboard::IsDone()) return;
  // Once this is cleared, later OnGUI calls return at the top and the name is written only once.
  editing_ = false;
  if (nameLabel) nameLabel->SetText(GuiKeyboard::GetText());
  if (touches) touches->set_enabled(true);
}
