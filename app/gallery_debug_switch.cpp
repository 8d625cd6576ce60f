/*
 * Flips one object between hidden and shown on a button's message.
 */
#include "app/gallery_debug_switch.hpp"

#include "engine/scene/type_builder.hpp"
#include "widgets/resource_debug_gui.hpp"

void GalleryDebugSwitch::Describe(engine::TypeBuilder<GalleryDebugSwitch, engine::MonoBehaviour>& type) {
  type.Name("GalleryDebugSwitch")
      .Field("screen", &GalleryDebugSwitch::screen)
      .Operation("Toggle", &GalleryDebugSwitch::Toggle);
}

void GalleryDebugSwitch::Toggle() {
  // Without a screen the message does nothing, not even the logging.
  if (!screen) return;
  const bool show = !screen->active();
  screen->SetActive(show);
  // Hiding stops here, so two presses write the lists once.
  if (!show) return;
  ResourceDebugGUI::LogTextures();
  ResourceDebugGUI::LogMeshes();
  ResourceDebugGUI::LogAudioClips();
}
