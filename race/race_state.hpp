#pragma once
// The race scene's race phase: on entry every racer stands on its start and
// the gates are switched off; a single player first sees the start panel.
// From the go action on, every fixed step drives every racer along its line;
// the step in which none is racing any more plays the end sound and, after
// resultsDelay, moves the machine on to its successor, the results (or, after
// the tutorial's demonstration, lets the tutorial return to drawing). It keeps
// the race clock and plays the race music.

#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/field_codec.hpp"
#include "engine/scene/ref.hpp"
#include "race/game_screen_state.hpp"

class PlayerResources;

class RaceState : public GameScreenState {
 public:
  // The scene settings: the five clips.
  static void Describe(engine::PlainTypeBuilder<RaceState>& type);

  static constexpr float resultsDelay = 1.0f;
  // The runner's operation that the end of a race schedules.
  static constexpr const char* kTransitionCall = "CheckTransition";
  static constexpr float musicVolume = 0.4f;

  void Enter() override;
  void FixedUpdate() override;

  void ShowStartPanel();
  void StopMusic();
  void Go();
  void StartMusic();
  void OnPlayerFinished(PlayerResources* racer);
  float RaceTime() const;

  // Borrowed from the runner, taken at each entry.
  std::vector<PlayerResources*> racers;
  engine::Ref<engine::AudioClip> goClip;
  engine::Ref<engine::AudioClip> readyClip;
  engine::Ref<engine::AudioClip> raceMusic;
  engine::Ref<engine::AudioClip> finishClip;
  engine::Ref<engine::AudioClip> endClip;
  float startTime = 0.0f;
  float endTime = 0.0f;
  bool running = false;
  bool started = false;
};
