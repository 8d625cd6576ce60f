#pragma once
// Four clips, each played on its object's audio source by a message of its own. The first also takes the
// source's rolloff to 0, and the others leave the rolloff as they find it, so once the first has played,
// every clip plays without distance attenuation. On an object without an AudioSource it does nothing.

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/type_builder.hpp"

class ClipSwitcher : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<ClipSwitcher, engine::MonoBehaviour>& type);

  void PlayClip1();
  void PlayClip2();
  void PlayClip3();
  void PlayClip4();

  engine::Ref<engine::AudioClip> clip1;
  engine::Ref<engine::AudioClip> clip2;
  engine::Ref<engine::AudioClip> clip3;
  engine::Ref<engine::AudioClip> clip4;

 private:
  void PlayOwn(engine::AudioClip* clip);
};
