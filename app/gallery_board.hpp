#pragma once
// The widget gallery's notice board: it shows on a label which message a
// gallery button sent and with what argument, fills the gallery's text list
// at start, and turns button presses into texts for the notice, which
// buttons cannot send themselves.

#include <string>
#include <vector>

#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "widgets/vgui_label.hpp"
#include "widgets/vgui_text_list.hpp"
#include "widgets/vgui_text_notify.hpp"

class GalleryBoard final : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<GalleryBoard, engine::MonoBehaviour>& type);

  void Start() override;

  void ShowNothing();
  void ShowInt(int value);
  void ShowBool(bool value);
  void ShowObject(engine::Object* value);
  void ShowNotice();
  void ShowLateNotice();

  engine::Ref<VGUILabel> label;
  engine::Ref<VGUITextList> list;
  engine::Ref<VGUITextNotify> notice;
  std::vector<std::string> rows;
  float noticeDelay = 2.0f;

  // Every message heard, as the label showed it.
  std::vector<std::string> heard;

 private:
  void Note(std::string text);
};
