/*
 * Runs the race scene: it picks the opponent, creates the racers, links the three phases and
 * passes messages between the lap tracker, the buttons and the phase concerned. Start either sets
 * the race up at once or, for the online best, sends a request and lets Update poll until the
 * reply is in; the phases do not run while it waits. Set-up ends by entering the drawing phase,
 * after which the state machine's updates drive the scene. The race mode is kept in GameState and
 * can change during set-up, when an online opponent cannot be used.
 */
#include "race/game_screen_runner.hpp"

#include "engine/core/debug.hpp"
#include "engine/core/errors.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/type_builder.hpp"
#include "game/game_state.hpp"
#include "lines/level_paths.hpp"
#include "race/car.hpp"
#include "race/draw_state.hpp"
#include "race/finish_state.hpp"
#include "race/game_screen_gui.hpp"
#include "race/ground_map.hpp"
#include "race/material_cycler.hpp"
#include "race/object_queue.hpp"
#include "race/player_resources.hpp"
#include "race/race_state.hpp"
#include "race/tutorial.hpp"
#include "widgets/general_sound_effects.hpp"
#include "widgets/vgui_rendered_element.hpp"

using engine::Debug;

namespace {

using Points = std::vector<PathPoint>;

// A line that a racer can follow: two points at least.
std::optional<Points> Followable(std::optional<Points> line) {
  // An empty or one-point line becomes no line at all, so callers need a single test for whether
  // there is something to race against.
  if (line && line->size() < 2) return std::nullopt;
  return line;
}

// A stored or downloaded line; text that is no Base64 gives none.
std::optional<Points> DecodeLine(const std::string& base64) {
  // Only a format error counts as a missing line; any other exception passes on to the caller.
  try {
    return Followable(LevelPaths::PointsFromBase64(base64));
  } catch (const engine::FormatError&) {
    return std::nullopt;
  }
}

// The ranking's order: a racer whose line went round every lap before one whose line ended early; among
// complete lines the faster (strictly), among the others the one with more laps, then the faster.
bool RanksBefore(const PlayerResources& a, const PlayerResources& b) {
  // A complete line of 40 s ranks before one that ended early at 20 s. Between two early ends, 2
  // laps in 50 s rank before 1 lap in 20 s.
  if (a.HasCompleteLine() != b.HasCompleteLine()) return a.HasCompleteLine();
  // Past the first test both lines are complete or both are not, so asking one of them is enough.
  if (!a.HasCompleteLine() && a.GetLapsDrawn() != b.GetLapsDrawn())
    return a.GetLapsDrawn() > b.GetLapsDrawn();
  // Equal times give false in both directions, which lets PlayersByTime keep tied racers in player
  // order.
  return a.GetRaceTime() < b.GetRaceTime();
}

}  // namespace

// The lap tracker's messages are bound through its own name constants, so sender and receiver
// cannot drift apart; the button operations are bound by plain strings that must match their
// senders.
void GameScreenRunner::Describe(engine::TypeBuilder<GameScreenRunner, StateMachine>& type) {
  type.Name("GameScreenRunner")
      .Field("carPrefab", &GameScreenRunner::carPrefab)
      .Field("markerPrefab", &GameScreenRunner::markerPrefab)
      .Field("carParent", &GameScreenRunner::carParent)
      .Field("startPoints", &GameScreenRunner::startPoints)
      .Field("playerColours", &GameScreenRunner::playerColours)
      .Field("lineMaterials", &GameScreenRunner::lineMaterials)
      .Field("drawingMarker", &GameScreenRunner::drawingMarker)
      .Field("colourRenderer", &GameScreenRunner::colourRenderer)
      .Field("startMarkerA", &GameScreenRunner::startMarkerA)
      .Field("startMarkerB", &GameScreenRunner::startMarkerB)
      .Field("drawState", &GameScreenRunner::drawState)
      .Field("raceState", &GameScreenRunner::raceState)
      .Field("finishState", &GameScreenRunner::finishState)
      .Field("cornerA", &GameScreenRunner::cornerA)
      .Field("cornerB", &GameScreenRunner::cornerB)
      .Field("surfaceMap", &GameScreenRunner::surfaceMap)
      .Field("tutorial", &GameScreenRunner::tutorial)
      .Field("lapTracker", &GameScreenRunner::lapTracker)
      .Field("gui", &GameScreenRunner::gui)
      .Operation("LoadMenu", &GameScreenRunner::LoadMenu)
      .Operation("RestartLevel", &GameScreenRunner::RestartLevel)
      .Operation("GoToRace", &GameScreenRunner::GoToRace)
      .Operation("GoToDraw", &GameScreenRunner::GoToDraw)
      .Operation(LapTracker::kCheckPointPassedMessage, &GameScreenRunner::OnCheckPointPassed)
      .Operation(LapTracker::kLapCompletedMessage, &GameScreenRunner::OnLapCompleted)
      .Operation(LapTracker::kAllLapsCompletedMessage, &GameScreenRunner::OnAllLapsCompleted)
      .Operation(LapTracker::kWrongCheckPointMessage, &GameScreenRunner::OnWrongCheckPoint)
      .Operation(LapTracker::kCrossedBackwardsMessage, &GameScreenRunner::OnCrossedBackwards)
      .Operation("OnRestartPressed", &GameScreenRunner::OnRestartPressed)
      .Operation("OnGoPressed", &GameScreenRunner::OnGoPressed)
      .Operation("ShowRaceStartPanel", &GameScreenRunner::ShowRaceStartPanel)
      .Operation("ShowPlayerPanel", &GameScreenRunner::ShowPlayerPanel)
      .Operation("StartTutorialFinish", &GameScreenRunner::StartTutorialFinish);
}

GameScreenRunner::GameScreenRunner()
    : drawState(std::make_unique<DrawState>()),
      raceState(std::make_unique<RaceState>()),
      finishState(std::make_unique<FinishState>()) {}

// Defaulted here, where the phase and racer types are complete, as deleting them through their
// unique_ptrs requires.
GameScreenRunner::~GameScreenRunner() = default;

void GameScreenRunner::Awake() {
  drawingMarker->Hide();
  startMarkerA->Hide();
  startMarkerB->Hide();
  // The loaded scene's name is the level's key. It must be selected before the tutorial test
  // below, which asks for the current level.
  GameState::SelectLevelByKey(engine::Application::loadedLevelName());
  // Compares addresses, so it holds for the first level's own object and not for one with equal
  // contents.
  bool showTutorial = &GameState::GetCurrentLevel() == &GameState::GetLevel(0);
  if (GameState::IsRaceOnlineBest() || GameState::IsRaceLocalBest()) showTutorial = false;
  tutorial->SetVisible(showTutorial);
}

void GameScreenRunner::Start() {
  if (!GameState::IsRaceOnlineBest()) {
    SetUpRace();
    return;
  }
  // The request carries the score of the list's best entry, so without an entry there is nothing
  // to ask with.
  const HiscoreEntry* best = finishState->GetHiscoreList().Get(0);
  if (best == nullptr) {
    Debug::LogError(kNoEntryForOnlineError);
    return;
  }
  finishState->networkHiscores->RequestOpponentLine(GameState::GetCurrentLevel().key, best->score);
  gui->ShowWaitingPanel();
  waitingForOnline = true;
}

// The frame in which the reply arrives only sets up the race; the drawing phase gets its first
// update in the next one.
void GameScreenRunner::Update() {
  if (!waitingForOnline) {
    UpdateState();
    return;
  }
  NetworkHiscores& client = *finishState->networkHiscores;
  if (!client.IsDone()) return;
  // Must come before ResetState, because ChooseOpponent reads the opponent's line, time and texts,
  // or the error, from the client.
  SetUpRace();
  waitingForOnline = false;
  client.ResetState();
}

// Held back like Update, since the phases are not linked until the reply is in.
void GameScreenRunner::FixedUpdate() {
  if (!waitingForOnline) FixedUpdateState();
}

// What a single player races against.
struct GameScreenRunner::Opponent {
  // Empty when the player races alone; AddRacers then creates no second racer.
  std::optional<Points> line;
  float time = -1.0f;  // the line's own race time, -1 when it has none
  // Empty only when no source set one; ShowOpponentCaption then opens the first player's panel
  // instead.
  std::optional<std::string> caption;
  std::optional<std::string> materialKey;  // the flag beside an online caption
};

// The order matters: the ground map is handed to each racer's constructor, and the racers and the
// lap count are in place before LinkPhases enters the drawing phase. The caption comes last
// because it may call into that phase.
void GameScreenRunner::SetUpRace() {
  const int playerCount = GameState::GetPlayerCount();
  // An opponent is chosen for a single player only, so with several players the line stays empty.
  Opponent opponent = playerCount == 1 ? ChooseOpponent() : Opponent{};
  ShareGroundMap();
  AddRacers(playerCount, std::move(opponent.line), opponent.time);
  lapTracker->laps = GameState::GetLaps();
  LinkPhases();
  ShowOpponentCaption(opponent.caption, opponent.materialKey);
}

// Tries the built-in line, the online best and the local best in turn, a later source replacing an
// earlier line. The online block must stand before the local one: its fallback switches the mode
// to local best, which the last block then picks up in the same call.
GameScreenRunner::Opponent GameScreenRunner::ChooseOpponent() {
  Opponent opponent;
  if (GameState::opponentAllowed && GameState::IsRaceBuiltinLine()) {
    const std::string& key = GameState::GetCurrentLevel().key;
    std::optional<Points> builtin = LevelPaths::GetPath(key);
    // Every level ships with its line, so a missing one is a fault of the data; the player still races.
    if (!builtin) Debug::LogError("There is no built-in line for level " + key + "; racing alone");
    opponent.line = Followable(std::move(builtin));
    // The time stays at -1 here, as the built-in line brings none.
    if (opponent.line) opponent.caption = kBuiltinLineCaption;
  }
  if (GameState::IsRaceOnlineBest()) {
    NetworkHiscores& client = *finishState->networkHiscores;
    if (client.HasError()) {
      opponent.caption = FallBackToLocalBest();
    } else {
      opponent.line = DecodeLine(client.GetOpponentLineData());
      opponent.time = client.GetOpponentTime();
      // A reply whose line cannot be decoded or is too short is treated like a failed request.
      if (!opponent.line) {
        opponent.caption = FallBackToLocalBest();
      } else {
        opponent.caption = kOnlineCaptionStart + client.GetOpponentFirstText() + kOnlineCaptionMiddle +
                           client.GetOpponentSecondText() + kOnlineCaptionEnd;
        opponent.materialKey = client.GetOpponentMaterialKey();
      }
    }
  }
  if (GameState::IsRaceLocalBest()) {
    const HiscoreEntry* best = finishState->GetHiscoreList().Get(0);
    // A missing entry and an entry without a usable line end alike: no line is set here.
    std::optional<Points> bestLine = best != nullptr ? DecodeLine(best->extra) : std::nullopt;
    if (!bestLine) {
      Debug::Log(kNoLocalBestLog);
    } else {
      opponent.line = std::move(bestLine);
      opponent.time = best->score;
      // After an online fallback the caption is already set and is kept, so the player reads why
      // the opponent changed.
      if (!opponent.caption) opponent.caption = kLocalBestCaption;
    }
  }
  return opponent;
}

// Drawing, tutorial and racers share one map object; the racers get it in AddRacers, which must
// therefore run after this.
void GameScreenRunner::ShareGroundMap() {
  groundMap = std::make_shared<GroundMap>(cornerA, cornerB, surfaceMap);
  drawState->groundMap = groundMap;
  tutorial->groundMap = groundMap;
}

// One racer per player; an opponent line races as an unseen second racer.
void GameScreenRunner::AddRacers(int playerCount, std::optional<Points> opponentLine, float opponentTime) {
  const int count = opponentLine ? 2 : playerCount;
  players.clear();
  for (int i = 0; i < count; ++i) {
    // With separate starts racer i takes start point i; otherwise all share entry 1. The at()
    // calls throw when the scene supplies too few points or colours.
    engine::Transform* start =
        (GameState::HasSeparateStarts() ? startPoints.at(static_cast<std::size_t>(i)) : startPoints.at(1))
            .get();
    const bool visible = !(opponentLine && i == 1);
    players.push_back(std::make_unique<PlayerResources>(
        i, this, groundMap, carPrefab.get(), start, visible, markerPrefab.get(),
        playerColours.at(static_cast<std::size_t>(i)), carParent.get()));
  }
  if (opponentLine) {
    players[1]->GetPath().SetPoints(std::make_shared<Points>(std::move(*opponentLine)));
    // The comparison can be exact because -1 is assigned as a marker and not computed. Without a
    // known time the racer's own is left as it is.
    if (opponentTime != -1.0f) players[1]->SetTime(opponentTime);
  }
}

// The phases form a ring: drawing, racing, results and back to drawing. Entering the first one
// comes last, when all are registered and linked.
void GameScreenRunner::LinkPhases() {
  Register(*drawState);
  Register(*raceState);
  Register(*finishState);
  drawState->SetNextState(raceState.get());
  raceState->SetNextState(finishState.get());
  finishState->SetNextState(drawState.get());
  ChangeState(*drawState);
}

// Without an opponent the first player's panel opens the drawing; the
// tutorial's own texts take the place of a caption.
void GameScreenRunner::ShowOpponentCaption(const std::optional<std::string>& caption,
                                           const std::optional<std::string>& materialKey) {
  if (!caption) {
    drawState->ShowPlayerPanel();
    return;
  }
  if (tutorial->IsVisible()) return;
  VGUITextNotify& notifier = *gui->opponentNotifier;
  notifier.ShowText(*caption);
  // The caption is already up at this point, so a missing flag element costs only the picture.
  auto* flag = dynamic_cast<VGUIRenderedElement*>(notifier.FindElement(FinishState::kFlagElementName));
  if (flag == nullptr) {
    Debug::LogWarning("The opponent caption has no flag element");
  } else if (materialKey) {
    flag->Show();
    flag->SetMaterial(gui->flagMaterials->GetMaterial(MaterialCycler::LowerCaseKey(*materialKey)));
  } else {
    // Captions without a key, such as those of the built-in and local best lines, show no flag.
    flag->Hide();
  }
}

// Besides returning the caption it changes the mode in GameState, so everything that asks for the
// mode afterwards sees a local race.
std::string GameScreenRunner::FallBackToLocalBest() {
  GameState::raceLocalBest = true;
  GameState::raceOnlineBest = false;
  return kFallbackCaption;
}

void GameScreenRunner::LoadMenu() { engine::Application::LoadLevel(GameState::menuScene); }

// The level's key doubles as its scene name, the same pairing that Awake relies on.
void GameScreenRunner::RestartLevel() { engine::Application::LoadLevel(GameState::GetCurrentLevel().key); }

void GameScreenRunner::GoToRace() { ChangeState(*raceState); }

void GameScreenRunner::GoToDraw() { ChangeState(*drawState); }

// Compares by identity; with no current phase this and the two tests below all answer false.
bool GameScreenRunner::IsInRaceState() const { return current != nullptr && current == raceState.get(); }

bool GameScreenRunner::IsInDrawState() const { return current != nullptr && current == drawState.get(); }

bool GameScreenRunner::IsInFinishState() const { return current != nullptr && current == finishState.get(); }

// Negative indices count from the end: with two racers, -1 is racer 1 and -2 is racer 0, while -3
// and 2 both throw.
PlayerResources& GameScreenRunner::GetPlayer(int i) {
  const int count = static_cast<int>(players.size());
  const int index = i < 0 ? count + i : i;
  if (index < 0 || index >= count) throw engine::IndexError("no racer at this index");
  return *players[static_cast<std::size_t>(index)];
}

// Repeatedly takes the best racer out of the pool. Scanning upwards with a strict comparison keeps
// ties in player order: complete lines of 12, 10 and 10 s give racers 1, 2, 0. The pointers are
// borrowed from players and become invalid when AddRacers clears it.
std::vector<PlayerResources*> GameScreenRunner::PlayersByTime() const {
  std::vector<PlayerResources*> pool;
  for (const auto& racer : players) pool.push_back(racer.get());
  std::vector<PlayerResources*> result;
  while (!pool.empty()) {
    std::size_t best = 0;
    for (std::size_t j = 1; j < pool.size(); ++j) {
      if (RanksBefore(*pool[j], *pool[best])) best = j;
    }
    result.push_back(pool[best]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(best));
  }
  return result;
}

void GameScreenRunner::SetLap(int n) {
  lap = n;
  // The text counts from 1: with 2 laps, n = 0 shows lap 1 and n = 1 shows lap 2. At n = 2 the lap
  // count still changes, but the text stays on the last lap.
  if (n < GameState::GetLaps()) {
    lapText = std::to_string(n + 1) + kLapSeparator + std::to_string(lapTracker->laps);
  }
}

void GameScreenRunner::OnCheckPointPassed(CheckPoint* checkPoint) {
  drawState->OnCheckPointPassed(checkPoint);
}

void GameScreenRunner::OnLapCompleted(int n) {
  // A completion only ever raises the lap count; the clip plays either way.
  if (lap < n) SetLap(n);
  GeneralSoundEffects::Play(drawState->lapClip.get());
}

void GameScreenRunner::OnAllLapsCompleted(CheckPoint*) {
  drawState->FinishDrawing(false);
  GeneralSoundEffects::Play(drawState->allLapsClip.get());
}

void GameScreenRunner::OnWrongCheckPoint(CheckPoint* checkPoint) {
  drawState->OnWrongCheckPoint(checkPoint, lap);
}

void GameScreenRunner::OnCrossedBackwards(int n) {
  // Set without a comparison, unlike in OnLapCompleted, because a backwards crossing has to be
  // able to lower the count.
  SetLap(n);
  GeneralSoundEffects::Play(drawState->lapClip.get());
}

void GameScreenRunner::OnRestartPressed() {
  // The demonstration draws the line itself, and a restarted drawing would leave its replay running on
  // into an emptied line: it starts again from its beginning, with the level, as it does during its race.
  if (IsInDrawState() && !tutorial->IsPlaying()) {
    drawState->RestartDrawing();
  } else {
    RestartLevel();
  }
}

void GameScreenRunner::OnGoPressed() { raceState->Go(); }

void GameScreenRunner::ShowRaceStartPanel() { raceState->ShowStartPanel(); }

void GameScreenRunner::ShowPlayerPanel() { drawState->ShowPlayerPanel(); }

void GameScreenRunner::StartTutorialFinish() { tutorial->StartCoroutine(tutorial->FinishRoutine()); }

// Null when the object has no audio source; MusicSource is the variant for callers that cannot do
// without one and throws instead.
engine::AudioSource* GameScreenRunner::Audio() const { return GetComponent<engine::AudioSource>(); }

engine::AudioSource& GameScreenRunner::MusicSource() const {
  engine::AudioSource* source = Audio();
  if (source == nullptr) throw engine::NullReferenceError("the race runner's object has no audio source");
  return *source;
}
