#pragma once
// The gallery's showcase of the immediate-mode name keyboard: its message
// (from a gallery button) opens the keyboard with the name its label shows,
// the keyboard covers the screen until its done key, and the label then
// shows the typed name. While the keyboard is open the touches behaviour (the
// scene's touch raycaster) is off, so taps on its keys reach no widget under
// them.

#include "engine/gui/gui_skin.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "widgets/vgui_label.hpp"

class GalleryNameKeyboard final : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<GalleryNameKeyboard, engine::MonoBehaviour>& type);

  // Does nothing while the keyboard is open.
  void OpenKeyboard();
  void OnGUI() override;
  bool IsEditing() const { return editing_; }

  // Holds the keyboard's styles.
  engine::Ref<engine::GUISkin> skin;
  engine::Ref<VGUILabel> nameLabel;
  engine::Ref<engine::Behaviour> touches;
  int maxLength = 8;

 private:
  bool editing_ = false;
  // The keyboard is drawn from the frame after the one that opened it: the press that opened it would
  // otherwise also press the key under it.
  int openedInFrame_ = -1;
};
