#pragma once
// The race scene's results phase. A single player's time and line enter the
// level's high-score list (three best times, ascending), the list and the
// ranking are shown and a win is stored; several players see their ranking
// by time. The submit action sends the list's best entry to the score
// service; its answer is shown and the time it returns becomes the level's
// best time.
//
// A racer whose line ended before the run's last lap did not finish: its
// ranking line shows the laps its line went round instead of a time, and a
// single player's such line enters no list and wins nothing, so it never
// reaches the score service either.
//
// Each ranking line's flag is a picture that names its racer, one of the flag
// switch's materials: in a single player's race chosen by the racer's role
// (the player, or the kind of line raced against), in a race of several
// players by the player index. A single player's result also says in words
// whether the race was won.
//
// It also holds, for the whole scene, the level's list (loaded for the level
// current at construction) and the scene's score service client, which the
// runner's set-up uses.

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/field_codec.hpp"
#include "engine/scene/ref.hpp"
#include "online/network_hiscores.hpp"
#include "race/game_screen_state.hpp"
#include "scores/hiscore_list.hpp"

class PlayerResources;
class VGUIElement;
class VGUITextList;

class FinishState : public GameScreenState {
 public:
  // The scene settings: the two clips, the score service client and the two
  // verdicts.
  static void Describe(engine::PlainTypeBuilder<FinishState>& type);

  static constexpr int maxEntries = 3;
  static constexpr float musicVolume = 0.5f;
  // The object name of the flag element in every ranking line (and in the
  // opponent caption and the online result lines).
  static constexpr const char* kFlagElementName = "FlagImage";
  // The flag materials of a single player's ranking line, in this order.
  enum SingleRaceFlag : int { kYouFlag, kCourseLineFlag, kOwnBestFlag, kOnlineLineFlag };
  // The ranking text of a line that ended early: "1 of 2 laps".
  static constexpr const char* kLapsOf = " of ";
  static constexpr const char* kLap = " lap";
  static constexpr const char* kLaps = " laps";

  FinishState();

  void Enter() override;
  void Update() override;

  void ShowSinglePlayerResult();
  void ShowMultiplayerResult();
  // The player's place among the racers, from 0 (0 also when player 0 is on
  // no line).
  int FillRanking(VGUITextList& list);
  // Without an entry in the list it does nothing.
  void RetrySubmit();
  HiscoreList& GetHiscoreList() { return hiscoreList; }

  HiscoreList hiscoreList;
  engine::Ref<engine::AudioClip> resultClip;
  engine::Ref<engine::AudioClip> resultsMusic;
  engine::Ref<NetworkHiscores> networkHiscores;
  // Shown on a single player's win, first or not, and hidden otherwise.
  engine::Ref<VGUIElement> winElement;
  // Shown when a single player's race is not won.
  engine::Ref<VGUIElement> lossElement;
  bool firstWin = false;

 private:
  // The list's times, the line of newEntry (-1: none) marked.
  void ShowBestTimes(int newEntry);
  // The medal and the first-win elements, and the win stored.
  void ShowWin();
  // The flag material that names the racer on its ranking line.
  static int FlagIndex(const PlayerResources& racer);
};
