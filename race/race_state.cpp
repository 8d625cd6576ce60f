/*
 * Runs the race from the start panel to the end sound. Enter gathers and resets the racers, Go
 * starts them together with the clock and the music, and FixedUpdate drives them until none is
 * racing. The running flag gates the driving, and with started and the two times it decides what
 * RaceTime returns.
 */
#include "race/race_state.hpp"

#include "engine/core/time.hpp"
#include "engine/math/round_to_float.hpp"
#include "game/game_state.hpp"
#include "race/game_screen_gui.hpp"
#include "race/game_screen_runner.hpp"
#include "race/lap_tracker.hpp"
#include "race/player_resources.hpp"
#include "race/tutorial.hpp"
#include "widgets/general_sound_effects.hpp"

using engine::RoundToFloat;
using engine::Time;

void RaceState::Describe(engine::PlainTypeBuilder<RaceState>& type) {
  type.Field("goClip", &RaceState::goClip)
      .Field("readyClip", &RaceState::readyClip)
      .Field("raceMusic", &RaceState::raceMusic)
      .Field("finishClip", &RaceState::finishClip)
      .Field("endClip", &RaceState::endClip);
}

void RaceState::Enter() {
  active = true;
  runner->gui->ShowRacePanel();
  const auto& players = runner->GetPlayers();
  racers.clear();
  for (const auto& racer : players) racers.push_back(racer.get());
  for (PlayerResources* racer : racers) racer->ResetRace();
  // Each racer is handed the whole list and skips itself, so cars sharing a start do not push each
  // other apart.
  if (!GameState::HasSeparateStarts()) {
    for (PlayerResources* racer : racers) racer->IgnoreCollisions(players);
  }
  runner->SetLap(0);
  // A race still to be started reads zero, also when an earlier race of this scene (the tutorial's
  // demonstration) has ended: its time is no part of this one.
  startTime = 0.0f;
  // Once a race has been run, started stays true, and RaceTime then returns endTime minus
  // startTime. Both must be zero for that to read 0.
  endTime = 0.0f;
  if (!GameState::IsMultiplayer()) ShowStartPanel();
  runner->lapTracker->DeactivateCheckPoints();
  runner->tutorial->ShowRaceHintsOnce();
}

void RaceState::FixedUpdate() {
  if (!running) return;
  bool any = false;
  for (PlayerResources* racer : racers) {
    racer->FollowPath();
    // Asked after FollowPath, since that call may have just finished the racer. The loop does not
    // stop at the first one still racing, because the others must be driven too.
    if (racer->IsRacing()) any = true;
  }
  if (any) return;
  GeneralSoundEffects::Play(endClip.get());
  if (runner->tutorial->IsPlaying()) {
    runner->StartTutorialFinish();
  } else {
    runner->Invoke(kTransitionCall, resultsDelay);
  }
  // Clearing the flag makes the ending happen once; otherwise every later step would play the
  // sound and schedule the transition again.
  running = false;
  endTime = Time::time();
}

void RaceState::ShowStartPanel() {
  runner->gui->ShowSinglePlayerRaceControls();
  StopMusic();
  runner->gui->raceStartPopup->PlayShow();
}

void RaceState::StopMusic() {
  runner->MusicSource().Stop();
  GeneralSoundEffects::Play(readyClip.get());
}

void RaceState::Go() {
  for (PlayerResources* racer : racers) racer->StartRace();
  startTime = Time::time();
  running = true;
  started = true;
  StartMusic();
}

void RaceState::StartMusic() {
  engine::AudioSource& source = runner->MusicSource();
  source.Stop();
  source.set_clip(raceMusic.get());
  source.set_loop(true);
  source.set_pitch(1.0f);
  source.set_volume(musicVolume);
  source.Play();
  GeneralSoundEffects::Play(goClip.get());
}

void RaceState::OnPlayerFinished(PlayerResources*) { GeneralSoundEffects::Play(finishClip.get()); }

// Zero before the first Go, the live clock during a race, and the fixed duration after it: a start
// at 12.5 and an end at 40 give 27.5.
float RaceState::RaceTime() const {
  if (!started) return 0.0f;
  if (running) return RoundToFloat(double{Time::time()} - startTime);
  return RoundToFloat(double{endTime} - startTime);
}
