/*
 * Asks the engine's resource lookup for the loaded objects of a type, either to count them for the
 * labels or to list them in the log. OnGUI runs six such lookups on every GUI event, so the screen
 * itself costs time while it is active.
 */
#include "widgets/resource_debug_gui.hpp"

#include <cstddef>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/number_text.hpp"
#include "engine/gui/gui.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/type_builder.hpp"

using namespace engine;

namespace {

// One instance per type gives plain functions of the same signature, which a constexpr table can
// hold.
template <class T>
std::size_t CountLoaded() {
  return Resources::FindObjectsOfTypeAll<T>().size();
}

// In the captions' order.
constexpr std::array<std::size_t (*)(), 6> kCounts{&CountLoaded<Object>,     &CountLoaded<Texture>,
                                                   &CountLoaded<AudioClip>,  &CountLoaded<Mesh>,
                                                   &CountLoaded<GameObject>, &CountLoaded<Component>};

// The numbered start of a log line: prefix, counter, separator, name.
std::string LineStart(std::string_view prefix, int i, const Object& object) {
  return std::string(prefix) + std::to_string(i) + std::string(ResourceDebugGUI::kSeparator) + object.name();
}

}  // namespace

void ResourceDebugGUI::Describe(TypeBuilder<ResourceDebugGUI, MonoBehaviour>& type) {
  type.Name("ResourceDebugGUI");
}

void ResourceDebugGUI::Start() { useGUILayout = false; }

void ResourceDebugGUI::OnGUI() {
  Rect row(220, 20, 400, lineHeight);
  // The index pairs a caption with its count, so a new row needs an entry at the same place in
  // both arrays and a larger size for both. Rows start at y 20, 40 and so on to 120. The first
  // count includes the objects of the other rows, so the rows do not add up to it.
  for (std::size_t i = 0; i < kCaptions.size(); ++i) {
    GUI::Label(row, std::string(kCaptions[i]) + std::to_string(kCounts[i]()));
    row.y += lineHeight;
  }
}

void ResourceDebugGUI::LogTextures() {
  int i = 0;
  for (const Texture* texture : Resources::FindObjectsOfTypeAll<Texture>()) {
    Debug::Log(LineStart(kTexturePrefix, i++, *texture) + std::string(kOpen) +
               std::to_string(texture->width()) + std::string(kBy) + std::to_string(texture->height()) +
               std::string(kClose));
  }
}

void ResourceDebugGUI::LogMeshes() {
  int i = 0;
  for (const Mesh* mesh : Resources::FindObjectsOfTypeAll<Mesh>())
    Debug::Log(LineStart(kMeshPrefix, i++, *mesh));
}

void ResourceDebugGUI::LogAudioClips() {
  int i = 0;
  for (const AudioClip* clip : Resources::FindObjectsOfTypeAll<AudioClip>()) {
    // FormatFloat writes 0.25 where std::to_string would give 0.250000.
    Debug::Log(LineStart(kAudioClipPrefix, i++, *clip) + std::string(kOpen) + FormatFloat(clip->length()) +
               std::string(kSecondsClose));
  }
}
