/*
 * Makes both audio components known to the type registry and binds the asset type name AudioClip
 * to .wav and .ogg files, decoded by AudioClip::Decode with the path as the clip's name.
 */
#include "engine/audio/audio_types.hpp"

#include <typeindex>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/asset_store.hpp"
#include "engine/scene/type_builder.hpp"

namespace engine {

void RegisterAudioTypes() {
  RegisterType<AudioSource>();
  RegisterType<AudioListener>();
  detail::AssetStore::RegisterLoader(
      "AudioClip", std::type_index(typeid(AudioClip)), {".wav", ".ogg"},
      [](const std::string& bytes, const std::string& path) -> std::unique_ptr<Object> {
        return AudioClip::Decode(bytes, path);
      });
}

}  // namespace engine
