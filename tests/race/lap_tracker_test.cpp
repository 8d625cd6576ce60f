// Checkpoint gates and lap counting, passed by real physics rays and trigger
// entries in small scenes.

#include "race/lap_tracker.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "race/check_point.hpp"
#include "race/race_types.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;
using Heard = std::vector<std::string>;

// Bit 8 matches the "layer": 8 that Gate() writes. If one changes without the other, the drawn
// segments miss every gate.
constexpr int kGateLayerMask = 1 << 8;

// Stands in for the race runner: writes down every progress message as
// "<message> <gate name or laps>". With `tracker` set it re-arms the tracker
// at the end of the last lap, as the drawing state does. With `watched` set
// it also notes what a receiver sees of that tracker at each message: the
// expected index and the completed laps ("@next/lapsDone"), and a "*" after
// a gate that is reached.
class ProgressLog : public engine::MonoBehaviour {
 public:
  // The names given here are what scene data and messages use, so they must stay equal to the
  // method names the tracker sends. `watched` is not among the fields and can be set from code
  // only.
  static void Describe(engine::TypeBuilder<ProgressLog, engine::MonoBehaviour>& type) {
    type.Name("ProgressLog")
        .Field("tracker", &ProgressLog::tracker)
        .Operation("OnCheckPointPassed", &ProgressLog::OnCheckPointPassed)
        .Operation("OnLapCompleted", &ProgressLog::OnLapCompleted)
        .Operation("OnAllLapsCompleted", &ProgressLog::OnAllLapsCompleted)
        .Operation("OnWrongCheckPoint", &ProgressLog::OnWrongCheckPoint)
        .Operation("OnCrossedBackwards", &ProgressLog::OnCrossedBackwards);
  }
  void OnCheckPointPassed(CheckPoint* gate) { Note("passed " + Name(*gate)); }
  void OnLapCompleted(int laps) { Note("lap " + std::to_string(laps)); }
  // The note is written before the re-arm, so its counters are still those of the finished lap.
  // The re-arm happens while the tracker is still inside the pass that sent this message, which is
  // the situation the reset test relies on.
  void OnAllLapsCompleted(CheckPoint* gate) {
    Note("all laps " + Name(*gate));
    if (tracker) tracker->RearmCheckPoints();
  }
  void OnWrongCheckPoint(CheckPoint* gate) { Note("wrong " + Name(*gate)); }
  void OnCrossedBackwards(int laps) { Note("backwards " + std::to_string(laps)); }

  // Both references are empty by default: the log then neither re-arms a tracker nor adds counters
  // or stars to its lines.
  engine::Ref<LapTracker> tracker;
  engine::Ref<LapTracker> watched;
  Heard heard;

 private:
  std::string Name(const CheckPoint& gate) const {
    // The star needs `watched`, so sequences that do not set it can compare plain gate names.
    return gate.name() + (watched && gate.reached ? "*" : "");
  }
  // The counters are read while the message is being delivered, not at the end of the pass. A
  // first pass of Gate1 therefore gives "passed Gate1* @0/0": the gate is already reached, but the
  // expected index is still 0.
  void Note(std::string line) {
    if (const LapTracker* seen = watched.get()) {
      line += " @" + std::to_string(seen->next) + "/" + std::to_string(seen->lapsDone);
    }
    heard.push_back(std::move(line));
  }
};

// A gate's own listener that writes down both callbacks.
class PassLog : public CheckPointListener {
 public:
  static void Describe(engine::TypeBuilder<PassLog, CheckPointListener>& type) { type.Name("PassLog"); }
  // The two callbacks get different words, so a test can tell a first pass from a repeated one.
  void OnCheckPoint(CheckPoint* gate) override { heard.push_back("first " + gate->name()); }
  void OnCheckPointAgain(CheckPoint* gate) override { heard.push_back("again " + gate->name()); }
  Heard heard;
};

// A gate: a thin trigger wall across the x axis at x = position, on layer 8.
std::string Gate(const std::string& name, int position, const std::string& fields = "") {
  // The name doubles as the id, so {"ref": name} in the scene and GameObject::Find(name) lead to
  // the same gate. `fields` is pasted in as it stands and must be JSON members without a leading
  // or trailing comma. The wall is 1 thick, so a ray along +x meets Gate1 at 9.5, not at 10.
  return R"({"id": ")" + name + R"(", "name": ")" + name + R"(", "layer": 8, "transform": {"position": [)" +
         std::to_string(position) + R"(, 0, 0]}, "components": [
           {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 4, 20]}},
           {"type": "CheckPoint", "fields": {)" +
         fields + "}}]}";
}

// Gates Gate1 .. GateN at x = 10, 20, ...
std::string Gates(int count) {
  std::string objects;
  // Each gate ends with a comma, the last one too, so another object has to follow the result in
  // the scene list.
  for (int n = 1; n <= count; ++n) objects += Gate("Gate" + std::to_string(n), 10 * n) + ",\n";
  return objects;
}

// `objects` must be empty or end with a comma, because the runner follows it directly.
// `trackerFields` must hold at least one member, because a comma already stands after the
// receiver.
std::string Scene(const std::string& objects, const std::string& trackerFields) {
  return R"({"objects": [)" + objects + R"(
    {"id": "runner", "name": "runner", "components": [{"type": "ProgressLog"}]},
    {"id": "tracker", "name": "tracker", "components": [{"type": "LapTracker", "fields": {
      "receiver": {"ref": "runner"}, )" +
         trackerFields + "}}]}]}";
}

class LapTrackerTest : public testing_support::EngineTest {
 protected:
  // The types are registered before a test loads its scene, since the scene names its components
  // by type.
  LapTrackerTest() {
    RegisterRaceTypes();
    engine::RegisterType<ProgressLog>();
    engine::RegisterType<PassLog>();
  }

  LapTracker& LoadScene(const std::string& json) {
    WriteScene("s", json);
    Load("s");
    RunFrames(1);  // the tracker's Start
    return Tracker();
  }
  // Gate1 .. GateN collected by name, with the tracker's other fields.
  LapTracker& LoadCourse(int gates, const std::string& trackerFields) {
    // The comma after findByName means that `trackerFields` may not be empty here either.
    return LoadScene(Scene(Gates(gates), R"("findByName": true, )" + trackerFields));
  }

  // The lookup is repeated at each call and the result is dereferenced unchecked. It therefore
  // follows a newly loaded scene, but needs one that has a tracker with its component.
  static LapTracker& Tracker() { return *GameObject::Find("tracker")->GetComponent<LapTracker>(); }
  static Heard& ProgressHeard() { return GameObject::Find("runner")->GetComponent<ProgressLog>()->heard; }
  static CheckPoint& GateNamed(const std::string& name) {
    // Inactive gates too, so look through the tracker's list first.
    for (const auto& gate : Tracker().checkPoints) {
      // Empty list entries are skipped. A gate that the tracker did not collect falls through to
      // the search by name below.
      if (gate && gate->name() == name) return *gate;
    }
    return *GameObject::Find(name)->GetComponent<CheckPoint>();
  }

  // A drawn segment across the wall at x along the x axis.
  static void Cross(int x, int layerMask = kGateLayerMask) {
    // The segment runs from 2 before the wall to 2 behind it. Walls are 1 thick and stand 10 apart
    // in these courses, so one call meets a single gate.
    Tracker().TestSegment({static_cast<float>(x) - 2.0f, 0.0f, 0.0f},
                          {static_cast<float>(x) + 2.0f, 0.0f, 0.0f}, layerMask);
  }
  // Crosses the gate at list position i of a course made by LoadCourse.
  static void Pass(int i) { Cross(10 * (i + 1)); }

  // The list positions of the active gates.
  static std::vector<int> ActiveGates() {
    // Positions are list indices, not the numbers in the names: 0 stands for Gate1. Each entry is
    // dereferenced, so the list may have no gaps.
    std::vector<int> active;
    const auto& gates = Tracker().checkPoints;
    for (std::size_t i = 0; i < gates.size(); ++i) {
      if (gates[i]->active()) active.push_back(static_cast<int>(i));
    }
    return active;
  }
};

// One course and what is heard on it. `passes` holds list positions from 0, while the expected
// lines carry gate names from 1: position 2 is "Gate3".
struct Sequence {
  const char* what;
  int gates;
  int laps;
  bool skipBackwardsAtStart;
  std::vector<int> passes;
  Heard heard;
};

// The last gate is wrong whenever another is expected, and counts as backwards only while gate 0
// is expected. After {0, 2} the expected gate is 1, so just "wrong Gate3" is heard.
// skipBackwardsAtStart silences the backwards message before the first lap is done; after one lap
// it no longer does, hence "backwards 1" although the option is on.
TEST_F(LapTrackerTest, PassesInOrderCountLapsAndOutOfOrderPassesAreReported) {
  const std::vector<Sequence> cases = {
      {"two laps of three gates",
       3,
       2,
       true,
       {0, 1, 2, 0, 1, 2},
       {"passed Gate1", "passed Gate2", "passed Gate3", "lap 1", "passed Gate1", "passed Gate2",
        "passed Gate3", "lap 2", "all laps Gate3"}},
      {"the last gate first", 3, 1, true, {2}, {"wrong Gate3"}},
      {"the last gate first, counted as backwards", 3, 1, false, {2}, {"wrong Gate3", "backwards 0"}},
      {"gate 0, then the last gate", 3, 1, false, {0, 2}, {"passed Gate1", "wrong Gate3"}},
      {"the last gate again after a lap",
       3,
       2,
       true,
       {0, 1, 2, 2},
       {"passed Gate1", "passed Gate2", "passed Gate3", "lap 1", "wrong Gate3", "backwards 1"}},
      {"a wrong gate is armed again",
       3,
       1,
       true,
       {2, 0, 1, 2},
       {"wrong Gate3", "passed Gate1", "passed Gate2", "passed Gate3", "lap 1", "all laps Gate3"}},
      {"a reached gate ignores rays", 3, 1, true, {0, 0}, {"passed Gate1"}},
      {"one gate: every pass is a lap",
       1,
       2,
       true,
       {0, 0},
       {"passed Gate1", "lap 1", "passed Gate1", "lap 2", "all laps Gate1"}},
      {"a lap total of 0 ends at the first lap, then nothing counts",
       2,
       0,
       true,
       {0, 1, 0, 1},
       {"passed Gate1", "passed Gate2", "lap 1", "all laps Gate2"}},
  };
  // The engine reads the scene list once, so every scene is written before the first load.
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const Sequence& sequence = cases[c];
    // Each case gets a scene name of its own, s0, s1 and so on, and the second loop loads them by
    // the same index.
    WriteScene(
        "s" + std::to_string(c),
        Scene(Gates(sequence.gates), R"("findByName": true, "laps": )" + std::to_string(sequence.laps) +
                                         R"(, "skipBackwardsAtStart": )" +
                                         (sequence.skipBackwardsAtStart ? "true" : "false")));
  }
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const Sequence& sequence = cases[c];
    SCOPED_TRACE(sequence.what);
    // Each load brings a new runner and tracker, so the log starts empty and the counters at 0.
    Load("s" + std::to_string(c));
    // The frame lets the tracker's Start collect the gates; passes before it would meet gates
    // without a listener.
    RunFrames(1);
    for (int gate : sequence.passes) Pass(gate);
    // The whole log is compared, so an extra message fails the case just as a missing one does. No
    // `tracker` is set on the log here, so nothing re-arms the gates after the last lap.
    EXPECT_EQ(ProgressHeard(), sequence.heard);
  }
}

TEST_F(LapTrackerTest, EachMessageSeesTheCountersAtItsOwnStep) {
  LapTracker& tracker = LoadCourse(3, R"("laps": 2)");
  GameObject::Find("runner")->GetComponent<ProgressLog>()->watched = &tracker;
  // The first three passes make lap 1, after which gate 0 is expected. The repeated 2 is then the
  // last gate out of turn, and the final three passes make lap 2. At each "lap" line the expected
  // index is 3, one past the end of the list, so a receiver must not use it as an index at that
  // moment.
  for (int gate : {0, 1, 2, 2, 0, 1, 2}) Pass(gate);
  EXPECT_EQ(ProgressHeard(),
            (Heard{"passed Gate1* @0/0", "passed Gate2* @1/0", "passed Gate3* @2/0", "lap 1 @3/1",
                   "wrong Gate3 @0/1", "backwards 1 @0/1", "passed Gate1* @0/1", "passed Gate2* @1/1",
                   "passed Gate3* @2/1", "lap 2 @3/2", "all laps Gate3* @3/2"}))
      << "a pass is told before the expected index moves on, a lap after the count rose and before the "
         "re-arm; a wrong gate is armed again before it is told";
}

// Gate 0 and the last gate stay on so that a crossing of the start line can be noticed in both
// directions; between them only the expected gate is on. With five gates and two passes done, that
// makes positions 0, 2 and 4.
TEST_F(LapTrackerTest, OnlyGateZeroTheLastAndTheExpectedGateAreActive) {
  LapTracker& tracker = LoadCourse(5, R"("laps": 1)");
  EXPECT_EQ(ActiveGates(), (std::vector<int>{0, 4}));
  Pass(0);
  Pass(1);
  EXPECT_EQ(tracker.next, 2);
  EXPECT_EQ(ActiveGates(), (std::vector<int>{0, 2, 4}));
  Pass(3);
  EXPECT_EQ(ProgressHeard(), (Heard{"passed Gate1", "passed Gate2"}))
      << "gate 3 is off, so a ray cannot reach it";

  // Switching the gates off or on leaves the expected index alone: it is still 2 after both calls.
  // ActivateCheckPoints turns on the whole list, not just the gates the course needs, and Reset
  // narrows it down again.
  tracker.DeactivateCheckPoints();
  EXPECT_EQ(ActiveGates(), std::vector<int>{});
  Pass(2);
  EXPECT_EQ(tracker.next, 2) << "switched-off gates are not hit";
  tracker.ActivateCheckPoints();
  EXPECT_EQ(ActiveGates(), (std::vector<int>{0, 1, 2, 3, 4}));
  tracker.Reset();
  EXPECT_EQ(ActiveGates(), (std::vector<int>{0, 4}));
}

// Reset returns true when nothing had been passed since the last start and false when it threw
// progress away. Remaining counts gate passes over all laps: 3 gates times 2 laps is 6, and 5
// after one pass.
TEST_F(LapTrackerTest, ResetTellsWhetherTheTurnWasStillAtItsStart) {
  LapTracker& tracker = LoadCourse(3, R"("laps": 2)");
  GameObject::Find("runner")->GetComponent<ProgressLog>()->tracker = &tracker;
  EXPECT_TRUE(tracker.Reset());
  EXPECT_EQ(tracker.Remaining(), 6);
  Pass(0);
  EXPECT_EQ(tracker.Remaining(), 5);
  // The first call discards the pass of gate 0, so the second finds the tracker at its start
  // again.
  EXPECT_FALSE(tracker.Reset());
  EXPECT_TRUE(tracker.Reset());

  for (int gate : {0, 1, 2}) Pass(gate);
  // One lap is done and the next not begun: 6 - 3 = 3 passes are left.
  EXPECT_EQ(tracker.Remaining(), 3);
  for (int gate : {0, 1, 2}) Pass(gate);
  EXPECT_EQ(ProgressHeard().back(), "all laps Gate3");
  // The tracker must not touch the expected index after telling the receiver about the last lap,
  // or it would undo the re-arm made there.
  EXPECT_EQ(tracker.next, 0) << "the receiver re-armed the tracker inside the last pass";
  EXPECT_EQ(ActiveGates(), (std::vector<int>{0, 2}));
  // The expected index is 0 here as at the start, so the answer has to come from the completed
  // laps as well.
  EXPECT_FALSE(tracker.Reset()) << "the laps were done, although the gates are armed";

  // The Reset just above put the lap count back to 0, so the three passes below bring it to 1.
  tracker.SetReceiver(nullptr);
  ProgressHeard().clear();
  for (int gate : {0, 1, 2}) Pass(gate);
  EXPECT_EQ(tracker.lapsDone, 1) << "counting goes on without a receiver";
  EXPECT_EQ(ProgressHeard(), Heard{});
}

TEST_F(LapTrackerTest, ASegmentReachesTheGatesItCrossesNearestFirst) {
  LapTracker& tracker = LoadCourse(2, R"("laps": 1)");
  // One segment finishes the whole course. Both gates of a two-gate course are on from the start,
  // as gate 0 and the last gate, so neither has to be switched on along the way.
  tracker.TestSegment({-5.0f, 0.0f, 0.0f}, {25.0f, 0.0f, 0.0f}, kGateLayerMask);
  EXPECT_EQ(ProgressHeard(), (Heard{"passed Gate1", "passed Gate2", "lap 1", "all laps Gate2"}));
  // The near face of the wall is at 10 - 0.5 = 9.5; the position kept is where the ray met it, not
  // the gate's centre.
  EXPECT_EQ(GateNamed("Gate1").GetLastPosition(), (Vector3{9.5f, 0.0f, 0.0f})) << "the hit point";

  tracker.Reset();
  ProgressHeard().clear();
  // In the other direction Gate2 is met first and is wrong, but that does not stop the segment:
  // Gate1 behind it still counts.
  tracker.TestSegment({25.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, 0.0f}, kGateLayerMask);
  EXPECT_EQ(ProgressHeard(), (Heard{"wrong Gate2", "passed Gate1"}));

  tracker.Reset();
  ProgressHeard().clear();
  // Mask 1 selects layer 0, where no gate stands. The next segment ends at 9, half a unit before
  // the wall. The last one starts on the wall's face but has no direction.
  tracker.TestSegment({-5.0f, 0.0f, 0.0f}, {25.0f, 0.0f, 0.0f}, 1);
  tracker.TestSegment({0.0f, 0.0f, 0.0f}, {9.0f, 0.0f, 0.0f}, kGateLayerMask);
  tracker.TestSegment({9.5f, 0.0f, 0.0f}, {9.5f, 0.0f, 0.0f}, kGateLayerMask);
  EXPECT_EQ(ProgressHeard(), Heard{}) << "another layer, a segment short of the gate, a segment of length 0";
}

// With three gates, Gate2 is neither first nor last, so it is off when the segment starts. Passing
// Gate1 switches it on, yet the rest of the same segment must not count it; a fast car needs a
// later segment to pass it.
TEST_F(LapTrackerTest, ASegmentDoesNotReachAGateSwitchedOnByAnEarlierHitOfTheSameSegment) {
  LapTracker& tracker = LoadCourse(3, R"("laps": 1)");
  tracker.TestSegment({5.0f, 0.0f, 0.0f}, {25.0f, 0.0f, 0.0f}, kGateLayerMask);
  EXPECT_EQ(ProgressHeard(), Heard{"passed Gate1"});
  Pass(1);
  EXPECT_EQ(ProgressHeard(), (Heard{"passed Gate1", "passed Gate2"}));
}

TEST_F(LapTrackerTest, AListFromTheSceneIsNumberedInItsOwnOrder) {
  // Each gate claims index 7 in the scene; the tracker replaces that with the position in its
  // list, so c, a, b become 0, 1, 2 whatever their places or names.
  LapTracker& tracker =
      LoadScene(Scene(Gate("c", 30, R"("index": 7)") + "," + Gate("a", 10, R"("index": 7)") + "," +
                          Gate("b", 20, R"("index": 7)") + ",",
                      R"("laps": 1, "checkPoints": [{"ref": "c"}, {"ref": "a"}, {"ref": "b"}])"));
  EXPECT_EQ(GateNamed("c").GetIndex(), 0);
  EXPECT_EQ(GateNamed("a").GetIndex(), 1);
  EXPECT_EQ(GateNamed("b").GetIndex(), 2);
  // The tracker also enters itself as the gates' listener, which the scene left out.
  EXPECT_EQ(GateNamed("b").listener.get(), &tracker);
  // The list order is also the driving order: x = 30 comes first although it is the farthest gate.
  for (int x : {30, 10, 20}) Cross(x);
  EXPECT_EQ(ProgressHeard(), (Heard{"passed c", "passed a", "passed b", "lap 1", "all laps b"}));
}

// The search goes Gate1, Gate2 and so on and ends at the first name not found. With Gate4 absent,
// Gate5 is not collected although it exists.
TEST_F(LapTrackerTest, CollectingByNameStopsAtTheFirstGap) {
  LapTracker& tracker =
      LoadScene(Scene(Gates(3) + Gate("Gate5", 50) + ",", R"("findByName": true, "laps": 1)"));
  // A hard assertion, because the loop below indexes the first three entries.
  ASSERT_EQ(tracker.checkPoints.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tracker.checkPoints[static_cast<std::size_t>(i)]->GetIndex(), i);
    EXPECT_EQ(tracker.checkPoints[static_cast<std::size_t>(i)]->listener.get(), &tracker);
  }
  EXPECT_EQ(log().Count(LogLevel::Warning, "no gate 'Gate4'"), 1);

  // The gate left out has no listener: its pass is recorded and logged, and nobody hears of it.
  CheckPoint& stray = GateNamed("Gate5");
  EXPECT_EQ(stray.listener.get(), nullptr);
  // The segment runs from 48 to 52 and meets the wall at 49.5, the position checked below.
  Cross(50);
  EXPECT_TRUE(stray.reached);
  EXPECT_EQ(stray.GetLastPosition(), (Vector3{49.5f, 0.0f, 0.0f}));
  EXPECT_EQ(log().Count(LogLevel::Warning, "no lap tracker collected this gate"), 1);
  EXPECT_EQ(ProgressHeard(), Heard{});
  EXPECT_EQ(tracker.next, 0);
}

TEST_F(LapTrackerTest, ATrackerWithoutGatesCountsNothing) {
  // Gate1 lacks its CheckPoint; "stray" names the tracker as its listener in the scene, but is not collected.
  const std::string misnamed =
      R"({"id": "Gate1", "name": "Gate1", "layer": 8, "transform": {"position": [10, 0, 0]},
      "components": [{"type": "BoxCollider", "fields": {"size": [1, 4, 20]}}]},)";
  // The stray gate has index 0, the very number the tracker expects first, and its messages do
  // reach the tracker.
  LapTracker& tracker =
      LoadScene(Scene(misnamed + Gate("stray", 20, R"("listener": {"ref": "tracker"}, "index": 0)") + ",",
                      R"("findByName": true, "laps": 1)"));
  EXPECT_TRUE(tracker.checkPoints.empty());
  EXPECT_EQ(log().Count(LogLevel::Warning, "object 'Gate1' has no CheckPoint"), 1);
  EXPECT_EQ(log().Count(LogLevel::Warning, "no checkpoint gates named 'Gate1'"), 1);

  // The first crossing hits a collider without a CheckPoint and has no effect. The second reaches
  // the stray gate, and the tracker turns it down by comparing with its own list; the index alone
  // would have matched.
  Cross(10);
  Cross(20);
  EXPECT_EQ(log().Count(LogLevel::Warning, "gate 'stray' is not one of its gates"), 1);
  EXPECT_EQ(ProgressHeard(), Heard{});
  // With an empty list the gate count is 0, and neither the update of active gates nor Reset may
  // index it. Reset answers true because nothing was passed.
  EXPECT_EQ(tracker.Remaining(), 0);
  tracker.UpdateActiveCheckPoints();
  EXPECT_TRUE(tracker.Reset());
}

// `options` is appended after the listener member, so it is either empty or starts with a comma.
// `passes` says whether the message may reach the gate at all.
struct RayReceiverCase {
  const char* gate;
  const char* options;
  const char* message;
  bool passes;
};

// OnRayHit answers without any option, while the A and B variants each need their own. The row
// that sends B with only A enabled shows that one option does not open the other.
TEST_F(LapTrackerTest, TheGatedRayReceiversAnswerOnlyWithTheirOptionOn) {
  const std::vector<RayReceiverCase> cases = {
      {"plain", "", "OnRayHit", true},
      {"a-off", "", "OnRayHitA", false},
      {"a-on", R"(, "rayHitAEnabled": true)", "OnRayHitA", true},
      {"b-with-a-on", R"(, "rayHitAEnabled": true)", "OnRayHitB", false},
      {"b-on", R"(, "rayHitBEnabled": true)", "OnRayHitB", true},
  };
  std::string objects = R"({"id": "watch", "name": "watch", "components": [{"type": "PassLog"}]})";
  for (const RayReceiverCase& c : cases) {
    // The separator stands before each gate, since the watch object ahead of it has no trailing
    // comma. The gates share one spot, which does no harm because no ray is cast.
    objects += ",\n" + Gate(c.gate, 0, std::string(R"("listener": {"ref": "watch"})") + c.options);
  }
  WriteScene("rays", R"({"objects": [)" + objects + "]}");
  Load("rays");
  Heard& heard = GameObject::Find("watch")->GetComponent<PassLog>()->heard;
  const Vector3 point{1.0f, 2.0f, 3.0f};
  for (const RayReceiverCase& c : cases) {
    SCOPED_TRACE(c.gate);
    // All gates report to the same log, so lines of the previous row must go first.
    heard.clear();
    CheckPoint& gate = *GameObject::Find(c.gate)->GetComponent<CheckPoint>();
    // The message is sent straight to the object, with the point a ray would deliver as its
    // argument.
    GameObject::Find(c.gate)->SendMessage(c.message, point);
    EXPECT_EQ(gate.reached, c.passes);
    EXPECT_EQ(heard, c.passes ? Heard{"first " + std::string(c.gate)} : Heard{});
    if (c.passes) {
      EXPECT_EQ(gate.GetLastPosition(), point);
    }
    // A different point, so this is not just the same hit again. A gate that passed keeps its
    // single line, and a gate with its option off still has none.
    GameObject::Find(c.gate)->SendMessage(c.message, point * 2.0f);
    EXPECT_EQ(heard.size(), c.passes ? 1u : 0u) << "a ray never passes a reached gate";
  }
}

TEST_F(LapTrackerTest, ATriggerEntryPassesTheGateReachedOrNotAndTheFilterPicksWhoCounts) {
  // Both bodies start 100 away along z, far outside the walls, which reach 10 to each side.
  // Without gravity they stay where a test puts them, so entries come from the moves alone.
  const std::string bodies = R"(
    {"id": "watch", "name": "watch", "components": [{"type": "PassLog"}]},
    {"id": "car", "name": "car", "transform": {"position": [0, 0, 100]}, "components": [
      {"type": "Rigidbody", "fields": {"useGravity": false}},
      {"type": "SphereCollider", "fields": {"radius": 0.2}}]},
    {"id": "other", "name": "other", "transform": {"position": [0, 0, -100]}, "components": [
      {"type": "Rigidbody", "fields": {"useGravity": false}},
      {"type": "SphereCollider", "fields": {"radius": 0.2}}]},)";
  WriteScene("t", R"({"objects": [)" + bodies +
                      Gate("filtered", 0, R"("listener": {"ref": "watch"}, "filter": {"ref": "car"})") + "," +
                      Gate("open", 50, R"("listener": {"ref": "watch"})") + "]}");
  Load("t");
  Heard& heard = GameObject::Find("watch")->GetComponent<PassLog>()->heard;
  GameObject& car = *GameObject::Find("car");
  GameObject& other = *GameObject::Find("other");
  // Setting the position is not enough: a frame has to run before the physics reports the entry.
  const auto moveTo = [this](GameObject& body, Vector3 position) {
    body.transform().set_position(position);
    RunFrames(1, 0.02);
  };

  moveTo(other, {0.0f, 1.0f, 0.0f});
  EXPECT_EQ(heard, Heard{}) << "not the filter object";
  // The position kept is that of the entering body, here with z = 2, not a point on the wall's
  // face as with a ray.
  moveTo(car, {0.0f, -1.0f, 2.0f});
  EXPECT_EQ(heard, Heard{"first filtered"});
  EXPECT_EQ(GameObject::Find("filtered")->GetComponent<CheckPoint>()->GetLastPosition(),
            (Vector3{0.0f, -1.0f, 2.0f}));

  // The car must leave the wall first; a move within it would be no new entry.
  moveTo(car, {0.0f, 0.0f, 100.0f});
  moveTo(car, {0.0f, 1.0f, -3.0f});
  EXPECT_EQ(heard, (Heard{"first filtered", "again filtered"})) << "a trigger entry does not look at reached";
  EXPECT_EQ(GameObject::Find("filtered")->GetComponent<CheckPoint>()->GetLastPosition(),
            (Vector3{0.0f, 1.0f, -3.0f}));

  // This body was turned down by the filtered gate, so its acceptance here depends on the gate and
  // not on the body.
  moveTo(other, {50.0f, 0.0f, 0.0f});
  EXPECT_EQ(heard.back(), "first open") << "without a filter every collider counts";
}

}  // namespace
