#include "widgets/audio_source_pool.hpp"

#include <string>

#include "engine/core/debug.hpp"
#include "engine/scene/transform.hpp"
#include "widgets/sound_volume.hpp"

using namespace engine;

void AudioSourcePool::Init(int n) {
  size = n;
  // A size below 1 builds an empty ring: there is nothing to take a turn, so every play logs instead of
  // dividing by zero when it advances.
  const int count = n > 0 ? n : 0;
  objects.emplace();
  sources.clear();
  objects->reserve(static_cast<std::size_t>(count));
  sources.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    GameObject* object = GameObject::Create(std::string(objectName));
    objects->emplace_back(object);
    sources.emplace_back(object->AddComponent<AudioSource>());
  }
  next = 0;
}

AudioSource* AudioSourcePool::Play(AudioClip* clip, Vector3 position, float volume, float rolloff) {
  if (!objects || sources.empty()) {
    Debug::LogWarning(missingPoolText);
    return nullptr;
  }
  const std::size_t index = static_cast<std::size_t>(next);
  next = (next + 1) % static_cast<int>(sources.size());
  // The ring's objects belong to the scene that built it: after a load that kept the shared player but
  // removed them (or once anything destroyed one), the sound is dropped with a log rather than rebuilding
  // objects during a play.
  AudioSource* source = sources[index].get();
  GameObject* object = (*objects)[index].get();
  if (source == nullptr || object == nullptr) {
    Debug::LogWarning(missingPoolText);
    return nullptr;
  }
  if (rolloff > 0.0f) object->transform().set_position(position);
  source->Stop();
  source->set_clip(clip);
  source->set_volume(volume * SoundVolume::LoadVolume());
  source->set_rolloffFactor(rolloff);
  source->Play();
  return source;
}

void AudioSourcePool::DestroyAll() {
  if (objects) {
    for (const Ref<GameObject>& object : *objects) Object::Destroy(object.get());
  }
  objects.reset();
}
