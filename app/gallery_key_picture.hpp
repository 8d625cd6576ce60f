#pragma once
// The gallery's showcase of the texture keyboard: its message (from a gallery
// button) opens the keyboard of app/key_picture_layout.hpp with the name its
// label shows; each new press goes to the keyboard, which draws the picture
// centred with the typed text above it, and after its enter key the label
// shows the typed name. While the keyboard is open the touches behaviour (the
// scene's touch raycaster) is off, so taps on the picture reach no widget
// under it. The press that opens the keyboard reaches it too, in the same
// frame (this host updates after the raycaster that sends the message), and
// is the ignored first touch.

#include <string>

#include "engine/gui/gui_skin.hpp"
#include "engine/math/rect.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "menu/on_screen_keyboard.hpp"
#include "widgets/vgui_label.hpp"

class GalleryKeyPicture final : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<GalleryKeyPicture, engine::MonoBehaviour>& type);

  // Sets the keyboard up: picture, rows placed where the picture is drawn, label.
  void Awake() override;
  void Update() override;
  void OnGUI() override;
  // Does nothing while the keyboard is open.
  void OpenKeyboard();

  engine::Ref<engine::Texture2D> picture;
  // Holds the label's style.
  engine::Ref<engine::GUISkin> skin;
  std::string labelStyle = "keyboardText";
  engine::Rect labelRect{140, 36, 200, 36};
  engine::Ref<VGUILabel> nameLabel;
  engine::Ref<engine::Behaviour> touches;
  int maxLength = 8;

  OnScreenKeyboard keyboard;
};
