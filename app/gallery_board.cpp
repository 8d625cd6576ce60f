/*
 * Turns messages sent to the board into text on other widgets. The operations registered in
 * Describe can be called by name; four of them word their argument and pass it to Note, while the
 * two notice operations go straight to the notice and leave no entry in heard. Each widget
 * reference may be unset, and its step is then skipped.
 */
#include "app/gallery_board.hpp"

#include "engine/scene/type_builder.hpp"

void GalleryBoard::Describe(engine::TypeBuilder<GalleryBoard, engine::MonoBehaviour>& type) {
  type.Name("GalleryBoard")
      .Field("label", &GalleryBoard::label)
      .Field("list", &GalleryBoard::list)
      .Field("notice", &GalleryBoard::notice)
      .Field("rows", &GalleryBoard::rows)
      .Field("noticeDelay", &GalleryBoard::noticeDelay)
      .Operation("ShowNothing", &GalleryBoard::ShowNothing)
      .Operation("ShowInt", &GalleryBoard::ShowInt)
      .Operation("ShowBool", &GalleryBoard::ShowBool)
      .Operation("ShowObject", &GalleryBoard::ShowObject)
      .Operation("ShowNotice", &GalleryBoard::ShowNotice)
      .Operation("ShowLateNotice", &GalleryBoard::ShowLateNotice);
}

void GalleryBoard::Start() {
  if (list) list->SetLines(rows);
}

void GalleryBoard::ShowNothing() { Note("A message without argument"); }

void GalleryBoard::ShowInt(int value) { Note("A message with " + std::to_string(value)); }

void GalleryBoard::ShowBool(bool value) { Note(value ? "A message with true" : "A message with false"); }

void GalleryBoard::ShowObject(engine::Object* value) {
  // A null object is a valid argument and reads "A message with nothing".
  Note("A message with " + (value != nullptr ? value->name() : std::string("nothing")));
}

void GalleryBoard::ShowNotice() {
  if (notice) notice->ShowText("A notice, shown at once");
}

void GalleryBoard::ShowLateNotice() {
  if (notice) notice->ShowTextAfter(noticeDelay, "A notice, shown after a wait");
}

void GalleryBoard::Note(std::string text) {
  // The label gets the text before the move below empties it. A board without a label still
  // records the message.
  if (label) label->SetText(text);
  heard.push_back(std::move(text));
}
