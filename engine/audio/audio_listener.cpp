/*
 * Stores the global volume and tells the AudioWorld when the volume or the set of listeners
 * changes.
 */
#include "engine/audio/audio_listener.hpp"

#include "engine/audio/audio_world.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/type_builder.hpp"

namespace engine {

namespace {
float listenerVolume = 1.0f;
}  // namespace

void AudioListener::Describe(TypeBuilder<AudioListener, Behaviour>& type) { type.Name("AudioListener"); }

float AudioListener::volume() { return listenerVolume; }

void AudioListener::set_volume(float value) {
  listenerVolume = value;
  // The volume may be set before there is an engine or an AudioWorld. It is stored either way, and
  // ApplyListener reads it back whenever it runs.
  detail::Engine* engine = detail::Engine::TryCurrent();
  if (engine == nullptr) return;
  if (detail::AudioWorld* world = engine->FindSubsystem<detail::AudioWorld>()) world->ApplyListener();
}

void AudioListener::OnParticipationBegin() {
  detail::Engine::Current().GetSubsystem<detail::AudioWorld>().Join(*this);
}

void AudioListener::OnParticipationEnd() {
  if (detail::AudioWorld* world = detail::Engine::Current().FindSubsystem<detail::AudioWorld>())
    world->Leave(*this);
}

}  // namespace engine
