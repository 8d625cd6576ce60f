#pragma once
// Where sounds are heard from: the first enabled listener that takes part in
// the scene places the ears at its transform (without one they stay at the
// origin, facing +z). The volume is one global value that scales everything
// heard; it reads back as written and is clamped to 0..1 only at mixing.

#include "engine/scene/behaviour.hpp"

namespace engine {

class AudioListener final : public Behaviour {
 public:
  static void Describe(TypeBuilder<AudioListener, Behaviour>& type);
  AudioListener() = default;

  static float volume();
  static void set_volume(float value);

 protected:
  void OnParticipationBegin() override;
  void OnParticipationEnd() override;
};

}  // namespace engine
