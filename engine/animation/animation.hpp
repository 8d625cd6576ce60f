#pragma once
// Plays clips on its object: the default clip and clips added under names.
//
// - One clip plays at a time: Play and Play(name) stop the other and always
//   start from time 0, also when that clip is playing or held at its end. The
//   first frame is posed at once.
// - Stop does not rewind: the object keeps its pose (SampleAnimation at 0
//   puts it back into the first frame).
// - The component's wrap mode, when not Default, applies to every clip,
//   whenever it was added; Default uses the clip's own mode.
// - Playing clips advance by game time once a frame, after LateUpdate and
//   before rendering (detail::AnimationWorld), so the drawn frame shows the
//   pose at the frame's time. A disabled component holds its time.
// - Only a component that takes part in the scene (its object live and
//   active) and is enabled plays: Play elsewhere does nothing and returns
//   false. Deactivating the object stops it; with playAutomatically the
//   default clip plays whenever the object starts taking part in the scene.

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/wrap_mode.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

namespace detail {
class AnimationWorld;
}

class Animation final : public Behaviour {
 public:
  static void Describe(TypeBuilder<Animation, Behaviour>& type);
  Animation() = default;

  // The default clip, played by Play() and found under its own name.
  AnimationClip* clip() const { return clip_.get(); }
  void set_clip(AnimationClip* clip) { clip_ = clip; }
  bool playAutomatically() const { return playAutomatically_; }
  void set_playAutomatically(bool value) { playAutomatically_ = value; }
  WrapMode wrapMode() const { return wrapMode_; }
  void set_wrapMode(WrapMode mode) { wrapMode_ = mode; }

  // Adds the clip under that name, replacing a clip added under it before.
  // Throws ArgumentError for a null clip.
  void AddClip(AnimationClip* clip, std::string name);
  // The clip added under that name, else a clip of the scene's "clips" list
  // or the default clip with that name; null when there is none.
  AnimationClip* GetClip(std::string_view name) const;

  bool Play();
  bool Play(std::string_view name);
  void Stop();
  bool isPlaying() const { return playing_; }
  bool IsPlaying(std::string_view name) const { return playing_ && playingName_ == name; }
  // Seconds the current (or last) clip has played, before wrapping.
  float time() const { return static_cast<float>(time_); }

 protected:
  void OnParticipationBegin() override;
  void OnParticipationEnd() override;

 private:
  friend class detail::AnimationWorld;
  bool Start(AnimationClip* clip, std::string_view name);
  // Advances by game time and poses the object.
  void Advance(double now);
  WrapMode EffectiveMode(const AnimationClip& clip) const;

  Ref<AnimationClip> clip_;
  std::vector<Ref<AnimationClip>> clips_;
  bool playAutomatically_ = true;
  WrapMode wrapMode_ = WrapMode::Default;

  struct Named {
    std::string name;
    Ref<AnimationClip> clip;
  };
  std::vector<Named> added_;
  Ref<AnimationClip> playingClip_;
  std::string playingName_;
  bool playing_ = false;
  double time_ = 0.0;
  double lastAdvance_ = 0.0;  // game time
};

}  // namespace engine
