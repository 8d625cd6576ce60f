/*
 * Plays one clip at a time on the component's object. Both Play overloads end in Start, which
 * records the clip, rewinds the time and poses the first frame. From then on Advance adds the game
 * time passed since its last call, wraps it and samples the clip. The participation hooks join and
 * leave the AnimationWorld and start or stop playback.
 */
#include "engine/animation/animation.hpp"

#include <algorithm>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animation_world.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/type_builder.hpp"

namespace engine {

void Animation::Describe(TypeBuilder<Animation, Behaviour>& type) {
  type.Name("Animation")
      .Field("clip", &Animation::clip_)
      .Field("clips", &Animation::clips_)
      .Field("playAutomatically", &Animation::playAutomatically_)
      .Field("wrapMode", &Animation::wrapMode_);
}

void Animation::AddClip(AnimationClip* clip, std::string name) {
  if (clip == nullptr) throw ArgumentError("AddClip: the clip to add under '" + name + "' is null");
  auto known =
      std::find_if(added_.begin(), added_.end(), [&](const Named& entry) { return entry.name == name; });
  if (known != added_.end()) {
    known->clip = clip;
  } else {
    added_.push_back(Named{std::move(name), Ref<AnimationClip>(clip)});
  }
}

// Clips added by code win over the listed ones, and the default clip comes last. Within the list
// the first match counts, and null entries are skipped.
AnimationClip* Animation::GetClip(std::string_view name) const {
  for (const Named& entry : added_) {
    if (entry.name == name) return entry.clip.get();
  }
  for (const Ref<AnimationClip>& listed : clips_) {
    if (listed && listed->name() == name) return listed.get();
  }
  return clip_ && clip_->name() == name ? clip_.get() : nullptr;
}

bool Animation::Play() {
  AnimationClip* clip = clip_.get();
  return clip != nullptr && Start(clip, clip->name());
}

bool Animation::Play(std::string_view name) {
  // Checked before the lookup, so a component that cannot play returns false without logging a
  // missing clip.
  if (!participating() || !enabled()) return false;
  AnimationClip* clip = GetClip(name);
  if (clip == nullptr) {
    Debug::LogWarning("Animation on '" + this->name() + "' has no clip named '" + std::string(name) + "'");
    return false;
  }
  return Start(clip, name);
}

bool Animation::Start(AnimationClip* clip, std::string_view name) {
  if (!participating() || !enabled()) return false;
  playingClip_ = clip;
  playingName_ = std::string(name);
  playing_ = true;
  time_ = 0.0;
  // Counting starts now; otherwise the first Advance would add whatever time had passed since the
  // previous one.
  lastAdvance_ = detail::Clock::Instance().now();
  clip->Sample(gameObject(), 0.0f);
  return true;
}

void Animation::Stop() { playing_ = false; }

WrapMode Animation::EffectiveMode(const AnimationClip& clip) const {
  return wrapMode_ != WrapMode::Default ? wrapMode_ : clip.wrapMode();
}

void Animation::Advance(double now) {
  const double elapsed = std::max(0.0, now - lastAdvance_);
  // Updated before the early return, so time spent disabled or stopped is dropped. If frames at
  // 10.0 and 12.0 both find the component disabled and it is enabled by 12.1, only 0.1 s is added.
  lastAdvance_ = now;
  if (!playing_ || !enabled()) return;
  const AnimationClip* clip = playingClip_.get();
  // The reference no longer yields a clip, so playback ends and the object keeps its last pose.
  if (clip == nullptr) {
    playing_ = false;
    return;
  }
  time_ += elapsed;
  const WrapMode mode = EffectiveMode(*clip);
  const double length = clip->length();
  clip->Sample(gameObject(), static_cast<float>(detail::WrapTime(mode, time_, length)));
  // Tested after sampling, so the frame in which the clip ends is still posed.
  if (detail::WrapEnds(mode, time_, length)) playing_ = false;
}

void Animation::OnParticipationBegin() {
  detail::Engine::Current().GetSubsystem<detail::AnimationWorld>().Join(*this);
  // Set even when nothing starts playing, so lastAdvance_ does not keep a time from before the
  // object took part.
  lastAdvance_ = detail::Clock::Instance().now();
  if (playAutomatically_ && enabled()) Play();
}

void Animation::OnParticipationEnd() {
  Stop();
  // Uses FindSubsystem, whose result may be null, where joining uses GetSubsystem; with no world
  // there is nothing to leave.
  if (auto* world = detail::Engine::Current().FindSubsystem<detail::AnimationWorld>()) world->Leave(*this);
}

}  // namespace engine
