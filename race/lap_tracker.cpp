/*
 * Follows a drawn line through numbered gates and turns each pass into progress and messages.
 * Start binds the gates to this tracker; afterwards TestSegment sends rays at them, and passes
 * come back through OnCheckPoint, which compares the gate's index with next. Each gate's index
 * must match its place in checkPoints, so a list changed after Start needs numbering again.
 * Missing entries are skipped when gates are switched or reset, but they still hold a position
 * that next cannot move past.
 */
#include "race/lap_tracker.hpp"

#include <cstddef>
#include <string>
#include <utility>

#include "engine/core/debug.hpp"
#include "engine/core/errors.hpp"
#include "engine/math/ray.hpp"
#include "engine/scene/type_builder.hpp"
#include "race/raycast_util.hpp"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

void LapTracker::Describe(engine::TypeBuilder<LapTracker, CheckPointListener>& type) {
  type.Name("LapTracker")
      .Field("checkPoints", &LapTracker::checkPoints)
      .Field("receiver", &LapTracker::receiver)
      .Field("namePrefix", &LapTracker::namePrefix)
      .Field("laps", &LapTracker::laps)
      .Field("findByName", &LapTracker::findByName)
      .Field("next", &LapTracker::next)
      .Field("lapsDone", &LapTracker::lapsDone)
      .Field("skipBackwardsAtStart", &LapTracker::skipBackwardsAtStart);
}

void LapTracker::Start() {
  // Must come before the numbering below, since it replaces the whole list.
  if (findByName) CollectByName();
  for (int i = 0; i < Count(); ++i) {
    CheckPoint* gate = Gate(i);
    if (gate == nullptr) {
      engine::Debug::LogWarning("LapTracker on '" + name() + "': gate " + std::to_string(i) +
                                " of the list is missing, so no lap can be completed");
      continue;
    }
    // OnCheckPoint finds the gate by this number. A gate listed twice keeps the later one: at
    // places 1 and 3 it holds 3, so place 1 can never be passed.
    gate->SetIndex(i);
    gate->SetListener(this);
  }
  if (checkPoints.empty()) {
    engine::Debug::LogWarning("LapTracker on '" + name() + "': no checkpoint gates" +
                              (findByName ? " named '" + namePrefix + "1', '" + namePrefix + "2', ..." : "") +
                              ", so no gate can be passed");
  }
  Reset();
}

void LapTracker::CollectByName() {
  std::vector<Ref<CheckPoint>> found;
  std::string gateName = namePrefix + "1";
  for (;;) {
    CheckPoint* gate = FindCheckPoint(gateName);
    if (gate == nullptr) break;
    found.emplace_back(gate);
    gateName = namePrefix + std::to_string(found.size() + 1);
  }
  const std::string collected = std::to_string(found.size()) + " gate" + (found.size() == 1 ? "" : "s");
  // gateName is now the first name that gave no gate. An object of that name merely lacks a
  // CheckPoint; otherwise the next number is tried, so with Gate1, Gate2 and Gate4 the search
  // stops at Gate3 and finds Gate4.
  if (GameObject::Find(gateName) != nullptr) {
    engine::Debug::LogWarning("LapTracker on '" + name() + "': object '" + gateName +
                              "' has no CheckPoint, so the lap ends with " + collected);
  } else if (GameObject::Find(namePrefix + std::to_string(found.size() + 2)) != nullptr) {
    engine::Debug::LogWarning("LapTracker on '" + name() + "': no gate '" + gateName +
                              "', so the lap ends with " + collected +
                              " and the gates numbered after it are left out");
  }
  checkPoints = std::move(found);
}

CheckPoint* LapTracker::FindCheckPoint(std::string_view name) {
  GameObject* object = GameObject::Find(name);
  return object != nullptr ? object->GetComponent<CheckPoint>() : nullptr;
}

void LapTracker::TestSegment(Vector3 from, Vector3 to, int layerMask) {
  const Vector3 d = to - from;
  // The ray is limited to the segment's length, so gates beyond its end point are not reached.
  RaycastUtil::RaycastSendMessage(engine::Ray(from, d), d.magnitude(), kSegmentTestMessage, layerMask);
}

bool LapTracker::Reset() {
  // Read before re-arming, which sets next to 0 and would hide any progress.
  const bool atStart = lapsDone == 0 && next == 0;
  RearmCheckPoints();
  lapsDone = 0;
  return atStart;
}

void LapTracker::RearmCheckPoints() {
  for (int i = 0; i < Count(); ++i) {
    if (CheckPoint* gate = Gate(i)) gate->ResetReached();
  }
  // Has to be set before the update below, which chooses the active gates by next.
  next = 0;
  UpdateActiveCheckPoints();
}

void LapTracker::ActivateCheckPoints() {
  for (int i = 0; i < Count(); ++i) {
    if (CheckPoint* gate = Gate(i)) gate->set_active(true);
  }
}

void LapTracker::DeactivateCheckPoints() {
  for (int i = 0; i < Count(); ++i) {
    if (CheckPoint* gate = Gate(i)) gate->set_active(false);
  }
}

void LapTracker::UpdateActiveCheckPoints() {
  // Everything is switched on first so that a newly expected gate wakes up. With five gates and
  // next = 2, gates 0, 2 and 4 stay on; with next = 5, only 0 and 4 do. Lists of one or two gates
  // stay fully active.
  ActivateCheckPoints();
  for (int i = 1; i < Count() - 1; ++i) {
    if (i == next) continue;
    if (CheckPoint* gate = Gate(i)) gate->set_active(false);
  }
}

void LapTracker::OnCheckPoint(CheckPoint* checkPoint) {
  if (checkPoint == nullptr) return;
  const int index = checkPoint->GetIndex();
  // The range is tested first because Gate throws outside it. The identity test then catches a
  // gate whose number belongs to another list.
  if (index < 0 || index >= Count() || Gate(index) != checkPoint) {
    engine::Debug::LogWarning("LapTracker on '" + name() + "': gate '" + checkPoint->name() +
                              "' is not one of its gates, so its pass is ignored");
    return;
  }
  if (next == index) {
    Send(kCheckPointPassedMessage, Ref<engine::Object>(checkPoint));
    ++next;
    // With three gates and laps = 2, the third pass makes lapsDone 1 and re-arms, so next returns
    // to 0. The sixth makes it 2 and next stays at 3, a value no gate index matches, so later
    // passes count as wrong gates until a reset.
    if (next == Count()) {
      ++lapsDone;
      Send(kLapCompletedMessage, lapsDone);
      if (laps > lapsDone) {
        RearmCheckPoints();
      } else {
        Send(kAllLapsCompletedMessage, Ref<engine::Object>(checkPoint));
      }
    }
    UpdateActiveCheckPoints();
    return;
  }
  // Cleared before the message, so the gate is already armed when the receiver reacts.
  checkPoint->ResetReached();
  Send(kWrongCheckPointMessage, Ref<engine::Object>(checkPoint));
  const bool isLast = Gate(Count() - 1) == checkPoint;
  // Evaluated after the message, so a receiver that has just reset the tracker makes this true.
  const bool nothingPassed = next == 0 && lapsDone == 0;
  // With five gates, hitting gate 4 while next is 3 reports a backward crossing. While next is 1,
  // with only gate 0 passed in this lap, it stays a plain wrong gate. At next = 0 it is reported
  // once a lap is done, or from the start if skipBackwardsAtStart is off.
  if (isLast && !(skipBackwardsAtStart && nothingPassed) && next != 1) {
    Send(kCrossedBackwardsMessage, lapsDone);
  }
}

// With laps = 3, one lap done, four gates and next = 1, this gives 2 * 4 - 1 = 7.
int LapTracker::Remaining() const { return (laps - lapsDone) * Count() - next; }

void LapTracker::SetCheckPointFilters(GameObject* object) {
  for (int i = 0; i < Count(); ++i) {
    if (CheckPoint* gate = Gate(i)) gate->SetFilter(object);
  }
}

CheckPoint* LapTracker::Gate(int i) const {
  if (i < 0 || i >= Count()) {
    throw engine::IndexError("gate " + std::to_string(i) + " of " + std::to_string(Count()));
  }
  return checkPoints[static_cast<std::size_t>(i)].get();
}

void LapTracker::Send(const char* message, engine::MessageArgument argument) const {
  // Without a receiver the message is dropped, but counting goes on as usual.
  if (GameObject* target = receiver.get()) {
    target->SendMessage(message, std::move(argument), engine::SendMessageOptions::DontRequireReceiver);
  }
}
