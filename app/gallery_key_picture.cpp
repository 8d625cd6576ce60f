/*
 * Drives an OnScreenKeyboard through one editing session at a time. Awake lays out its rows,
 * OpenKeyboard starts it with the label's text, and Update feeds it presses until it closes
 * itself. The keyboard's own active flag is the only state that tells whether a session runs.
 */
#include "app/gallery_key_picture.hpp"

#include <vector>

#include "app/key_picture_layout.hpp"
#include "engine/gui/gui.hpp"
#include "engine/input/input.hpp"
#include "engine/input/screen.hpp"
#include "engine/scene/type_builder.hpp"

void GalleryKeyPicture::Describe(engine::TypeBuilder<GalleryKeyPicture, engine::MonoBehaviour>& type) {
  type.Name("GalleryKeyPicture")
      .Field("picture", &GalleryKeyPicture::picture)
      .Field("skin", &GalleryKeyPicture::skin)
      .Field("labelStyle", &GalleryKeyPicture::labelStyle)
      .Field("labelRect", &GalleryKeyPicture::labelRect)
      .Field("nameLabel", &GalleryKeyPicture::nameLabel)
      .Field("touches", &GalleryKeyPicture::touches)
      .Field("maxLength", &GalleryKeyPicture::maxLength)
      .Operation("OpenKeyboard", &GalleryKeyPicture::OpenKeyboard);
}

void GalleryKeyPicture::Awake() {
  keyboard.SetTexture(picture.get());
  // The keyboard draws the picture centred; its rows are placed there on the screen.
  const int left = (engine::Screen::width() - key_picture::kWidth) / 2;
  // The margin is half of what the picture leaves free: a picture 400 wide on a screen 480 wide
  // would start at 40.
  const int top = (engine::Screen::height() - key_picture::kHeight) / 2;
  const std::vector<key_picture::Row> rows = key_picture::Rows();
  keyboard.SetRows(top, top + key_picture::kRowHeight * static_cast<int>(rows.size()),
                   static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Row limits are stored relative to the picture, so the left margin is added to both ends.
    keyboard.SetRow(static_cast<int>(i), left + rows[i].x0, left + rows[i].x1, rows[i].keys);
  }
  keyboard.SetLabel(labelRect, labelStyle);
}

void GalleryKeyPicture::Update() {
  if (!keyboard.IsActive()) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    keyboard.HandleTouch(static_cast<engine::Vector2>(engine::Input::mousePosition()));
  }
  // HandleTouch may just have closed the keyboard. Only that frame gets past both checks, so the
  // name is handed over once.
  if (keyboard.IsActive()) return;
  if (nameLabel) nameLabel->SetText(keyboard.GetText());
  if (touches) touches->set_enabled(true);
}

void GalleryKeyPicture::OnGUI() {
  if (!keyboard.IsActive()) return;
  engine::GUI::set_skin(skin.get());
  keyboard.Draw();
}

void GalleryKeyPicture::OpenKeyboard() {
  if (keyboard.IsActive()) return;
  keyboard.Open(nameLabel ? nameLabel->GetText() : std::string(), maxLength);
  // Update turns the touches on again when the keyboard closes.
  if (touches) touches->set_enabled(false);
}
