/*
 * Turns the outcome of a race into the result screen: a ranking, and for a single player also the
 * stored best times and a win or loss display. Enter chooses between the two by player count, and
 * both fill their ranking through FillRanking. A single player's complete line is entered in
 * hiscoreList, which the constructor loads and RetrySubmit reads again for its best time. Update
 * polls networkHiscores and, once a reply is in, shows it and saves its time for the level.
 */
#include "race/finish_state.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/debug.hpp"
#include "game/game_state.hpp"
#include "game/time_format.hpp"
#include "race/game_screen_gui.hpp"
#include "race/game_screen_runner.hpp"
#include "race/player_resources.hpp"
#include "scores/hiscore_entry.hpp"
#include "scores/hiscore_list_sort_order.hpp"
#include "widgets/general_sound_effects.hpp"
#include "widgets/vgui_element.hpp"
#include "widgets/vgui_material_switch.hpp"
#include "widgets/vgui_text_list.hpp"

namespace {

// A racer whose line ended early has no time to show: how far its line went instead.
std::string RankingText(const PlayerResources& racer) {
  if (racer.HasCompleteLine()) return TimeFormat::SecondsHundredths(racer.GetRaceTime());
  const int laps = GameState::GetLaps();
  // The ending follows the race's lap total, not the laps drawn: 2 of 3 takes kLaps, 0 of 1 takes
  // kLap.
  return std::to_string(racer.GetLapsDrawn()) + FinishState::kLapsOf + std::to_string(laps) +
         (laps == 1 ? FinishState::kLap : FinishState::kLaps);
}

}  // namespace

void FinishState::Describe(engine::PlainTypeBuilder<FinishState>& type) {
  type.Field("resultClip", &FinishState::resultClip)
      .Field("resultsMusic", &FinishState::resultsMusic)
      .Field("networkHiscores", &FinishState::networkHiscores)
      .Field("winElement", &FinishState::winElement)
      .Field("lossElement", &FinishState::lossElement);
}

// The list belongs to the level that is current at construction; Enter does not load it again, so
// the level must be chosen before this object is made.
FinishState::FinishState() : hiscoreList(HiscoreList::Load(GameState::GetCurrentLevel().key)) {}

void FinishState::Enter() {
  active = true;
  // Update reads this when a reply arrives, long after ShowWin may have set it, so a value from an
  // earlier race must be cleared here.
  firstWin = false;
  engine::AudioSource& source = runner->MusicSource();
  source.Stop();
  runner->gui->ShowFinishPanel();
  if (GameState::GetPlayerCount() == 1) {
    ShowSinglePlayerResult();
  } else {
    ShowMultiplayerResult();
  }
  source.set_clip(resultsMusic.get());
  source.set_loop(true);
  source.set_volume(musicVolume);
  source.Play();
  GeneralSoundEffects::Play(resultClip.get());
}

void FinishState::ShowSinglePlayerResult() {
  PlayerResources& player = runner->GetPlayer(0);
  // A line that ended before its last lap did not finish the race: it enters no list and wins nothing.
  const bool finished = player.HasCompleteLine();
  // -1 equals no row index in ShowBestTimes, so an unfinished race marks no line there.
  int pos = -1;
  if (finished) {
    auto entry = std::make_unique<HiscoreEntry>("", player.GetRaceTime(), 0, player.GetPath().ToBase64());
    pos = hiscoreList.Insert(std::move(entry), HiscoreListSortOrder::Ascending, maxEntries);
  }
  GameScreenGui& gui = *runner->gui;
  const int place = FillRanking(*gui.singleRankingList);
  ShowBestTimes(pos);
  hiscoreList.Save();
  // Place 0 wins: nobody was faster, and an equal time counts for the player.
  const bool won = finished && place == 0;
  if (won) {
    ShowWin();
  } else {
    gui.firstWinShown->Hide();
    gui.resultMedal->Hide();
  }
  winElement->SetVisible(won);
  lossElement->SetVisible(!won);
}

void FinishState::ShowBestTimes(int newEntry) {
  VGUITextList& lines = *runner->gui->hiscoreLines;
  lines.HideAll();
  for (int i = 0; i < lines.LineCount(); ++i) {
    VGUITextListLine* line = lines.GetLine(i);
    if (line == nullptr) continue;
    // With 3 stored times and 5 lines, rows 0 to 2 get a text and the last two get none.
    if (i < hiscoreList.Count()) line->SetText(TimeFormat::SecondsHundredths(hiscoreList.Get(i)->score));
    if (newEntry == i) GameScreenGui::MarkLine(*line);
  }
}

void FinishState::ShowWin() {
  GameScreenGui& gui = *runner->gui;
  LevelData& level = GameState::GetCurrentLevel();
  // The old result has to be read before SaveResult below records the win, or a first win could
  // not be told from a repeated one.
  if (level.result < 1) {
    gui.firstWinShown->SetVisible(true);
    gui.firstWinHidden->Hide();
    firstWin = true;
  } else {
    gui.firstWinShown->SetVisible(false);
  }
  GameState::SaveResult(level, 1);
  gui.resultMedal->SetMaterialIndex(1);
}

void FinishState::ShowMultiplayerResult() { FillRanking(*runner->gui->multiRankingList); }

// Rows follow the order of PlayersByTime. The return value is the row of racer 0, counted from 0:
// for racers 2, 0, 1 it is 1, which the single-player result takes as a loss.
int FinishState::FillRanking(VGUITextList& list) {
  const std::vector<PlayerResources*> order = runner->PlayersByTime();
  list.HideAll();
  int pos = 0;
  const int shown = std::min(list.LineCount(), static_cast<int>(order.size()));
  for (int i = 0; i < shown; ++i) {
    const PlayerResources& racer = *order[static_cast<std::size_t>(i)];
    const bool own = racer.GetIndex() == 0;
    // Noted before the null check, so a missing line does not change the returned place.
    if (own) pos = i;
    VGUITextListLine* line = list.GetLine(i);
    if (line == nullptr) continue;
    line->SetText(RankingText(racer));
    // The cast gives null both for a missing element and for one of another type; the row then
    // keeps its text and only lacks the flag.
    auto* flag = dynamic_cast<VGUIMaterialSwitch*>(line->FindElement(kFlagElementName));
    if (flag == nullptr) {
      engine::Debug::LogWarning("A ranking line has no flag element: " + line->name());
    } else {
      flag->SetMaterialIndex(FlagIndex(racer));
    }
    if (own) GameScreenGui::MarkLine(*line);
  }
  return pos;
}

int FinishState::FlagIndex(const PlayerResources& racer) {
  // With several players the flag is the racer's own index; the constants below serve the
  // single-player race, where any racer but 0 is the opponent line.
  if (GameState::GetPlayerCount() > 1) return racer.GetIndex();
  if (racer.GetIndex() == 0) return kYouFlag;
  // The run's mode names the opponent line; a failed online request has already switched the run to the
  // own best line that it races instead.
  if (GameState::IsRaceOnlineBest()) return kOnlineLineFlag;
  if (GameState::IsRaceLocalBest()) return kOwnBestFlag;
  return kCourseLineFlag;
}

void FinishState::Update() {
  NetworkHiscores& client = *networkHiscores;
  if (!client.IsDone()) return;
  GameScreenGui& gui = *runner->gui;
  // The flags stay set, so the error panel is shown again every frame until
  // the next submission.
  if (client.HasError()) {
    gui.ShowOnlineErrorPanel();
    return;
  }
  gui.ShowOnlineResultPanel();
  gui.ShowOnlineResult(client);
  GameState::SaveTime(GameState::GetCurrentLevel(), client.GetReplyTime());
  if (firstWin) gui.firstWinHidden->Hide();
  // Comes last because the result panel and SaveTime above still read the reply from the client.
  client.ResetState();
}

void FinishState::RetrySubmit() {
  const HiscoreEntry* best = hiscoreList.Get(0);
  // With no stored time there is nothing to send, so the waiting panel is not opened either.
  if (best == nullptr) return;
  runner->gui->ShowWaitingPanel();
  networkHiscores->SubmitTime(best->score, best->extra);
}
