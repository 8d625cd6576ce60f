// The marker ring: ring order and wrap, the spacing test, headings, hiding,
// rebuilt rings and the markers' own colours.

#include "race/object_queue.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/math/color.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "race/race_types.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Renderer;
using engine::Vector3;

// The alpha of 0.8 makes the colour comparisons fail if only red, green and blue are carried over.
const Color kRed(1.0f, 0.0f, 0.0f, 0.8f);

class ObjectQueueTest : public testing_support::EngineTest {
 protected:
  // Two prefabs: one whose renderer uses a shared grey material, and one with no renderer for the
  // error case.
  ObjectQueueTest() {
    RegisterRaceTypes();
    WriteData("materials/line.json", R"({"shader": "Unlit/Color", "color": [0.5, 0.5, 0.5, 1]})");
    WriteData("prefabs/marker.json", R"({"objects": [{"id": "marker", "components": [
        {"type": "MeshRenderer", "fields": {"material": {"asset": "materials/line.json"}}}]}]})");
    WriteData("prefabs/bare.json", R"({"objects": [{"id": "bare"}]})");
  }

  // The default spacing of 1 suits the tests here, which mostly place markers 5 or 10 apart and
  // use steps of 0.5 to be refused.
  ObjectQueue& LoadQueue(const std::string& fields = R"("markerPrefab": {"asset": "prefabs/marker.json"},
                                                         "minSpacing": 1)") {
    WriteScene("s", R"({"objects": [{"id": "queue", "name": "queue",
                        "components": [{"type": "ObjectQueue", "fields": {)" +
                        fields + "}}]}]}");
    Load("s");
    return *GameObject::Find("queue")->GetComponent<ObjectQueue>();
  }

  // Uses the checked at(), so a slot outside the ring throws instead of reading past the list.
  static GameObject& At(const ObjectQueue& queue, std::size_t slot) { return *queue.markers.at(slot); }

  static std::vector<bool> Shown(const ObjectQueue& queue) {
    std::vector<bool> shown;
    for (const auto& marker : queue.markers) shown.push_back(marker->active());
    return shown;
  }
};

// The ring makes all its markers at Init, hidden and as children of the queue, and placements only
// move and show them. Filling ends at the first reuse and not when the last free slot is taken:
// the third placement in a ring of 3 still reports true, the fourth false.
TEST_F(ObjectQueueTest, PlacementsTakeTheSlotsInRingOrderAndTheFirstReuseEndsTheFilling) {
  ObjectQueue& queue = LoadQueue();
  queue.Init(3);
  ASSERT_EQ(queue.markers.size(), 3u);
  EXPECT_EQ(queue.transform().childCount(), 3);
  EXPECT_EQ(Shown(queue), std::vector<bool>({false, false, false}));
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(At(queue, i).transform().parent(), &queue.transform());
    EXPECT_NE(&At(queue, i), queue.markerPrefab.get()) << "markers are clones of the prefab";
  }

  const std::vector<double> slots = {0, 1, 2, 0, 1};
  const std::vector<bool> filling = {true, true, true, false, false};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    SCOPED_TRACE(i);
    // The points are x = 10, 20 and so on up to 50, well over the spacing, so no placement is
    // refused.
    EXPECT_TRUE(queue.Place(Vector3(10.0f * static_cast<float>(i + 1), 0.0f, 0.0f), kRed));
    EXPECT_EQ(queue.current, slots[i]);
    EXPECT_EQ(queue.IsFilling(), filling[i]);
  }
  EXPECT_EQ(Shown(queue), std::vector<bool>({true, true, true}));
  // Slot 2 still holds the third point, while slots 0 and 1 were overwritten by the fourth and
  // fifth.
  EXPECT_EQ(At(queue, 2).transform().position(), Vector3(30, 0, 0));
  EXPECT_EQ(At(queue, 0).transform().position(), Vector3(40, 0, 0));
  EXPECT_EQ(At(queue, 1).transform().position(), Vector3(50, 0, 0));
  EXPECT_EQ(queue.GetCurrent(), &At(queue, 1));
  EXPECT_EQ(queue.transform().childCount(), 3) << "placements reuse the ring's markers";
}

// Spacing is measured in single precision and compared with the double spacing; equal passes.
TEST_F(ObjectQueueTest, APlacementNearerThanTheSpacingIsRefusedAndChangesNothing) {
  struct Case {
    const char* what;
    double spacing;
    Vector3 next;
    bool placed;
  };
  // 0.1f widened to double is slightly more than 0.1, so that distance passes a spacing of 0.1.
  // One double step above it, the same distance is too short. Comparing in float would lose this
  // difference.
  const double justAboveFloatTenth = std::nextafter(double{0.1f}, 1.0);
  const std::vector<Case> cases = {
      {"nearer", 1.0, {0.0f, 0.999f, 0.0f}, false},
      {"exactly the spacing", 1.0, {0.0f, 0.0f, -1.0f}, true},
      {"the spacing rounded to a float", 0.1, {0.1f, 0.0f, 0.0f}, true},
      {"a float distance under a double spacing", justAboveFloatTenth, {0.1f, 0.0f, 0.0f}, false},
      {"the same point with no spacing", 0.0, {0.0f, 0.0f, 0.0f}, true},
  };
  ObjectQueue& queue = LoadQueue();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    queue.minSpacing = c.spacing;
    // Init keeps the last position. Without this reset the first placement would be measured from
    // the point of the previous case and could be refused.
    queue.lastPosition.reset();
    queue.Init(3);
    ASSERT_TRUE(queue.Place(Vector3::zero(), kRed)) << "the first placement is never refused";
    EXPECT_EQ(queue.Place(c.next, kRed), c.placed);
    if (c.placed) {
      EXPECT_EQ(queue.current, 1.0);
      EXPECT_EQ(*queue.lastPosition, c.next);
      EXPECT_EQ(At(queue, 1).transform().position(), c.next);
    } else {
      // A refusal leaves the whole state alone: the current slot, the last position, the visible
      // markers and the filling flag. A marker moved before the spacing test would show in these
      // checks.
      EXPECT_EQ(queue.current, 0.0);
      EXPECT_EQ(*queue.lastPosition, Vector3::zero());
      EXPECT_EQ(Shown(queue), std::vector<bool>({true, false, false}));
      EXPECT_EQ(At(queue, 1).transform().position(), Vector3::zero());
      EXPECT_TRUE(queue.IsFilling());
    }
  }
}

// A marker's heading is known only once the next point is there, so each placement turns the
// previous marker towards the new point and gives the new one the same rotation for the time
// being. The placement after it then corrects that rotation.
TEST_F(ObjectQueueTest, EachMarkerLooksAtTheNextAndTheNewestCopiesThePreviousHeading) {
  ObjectQueue& queue = LoadQueue();
  queue.Init(4);
  const std::vector<Vector3> points = {{0, 0, 0}, {0, 0, 5}, {5, 0, 5}, {5, 2, 0}};
  ASSERT_TRUE(queue.Place(points[0], kRed));
  EXPECT_EQ(At(queue, 0).transform().rotation(), Quaternion::identity())
      << "the first placement turns nothing";
  for (std::size_t i = 1; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(queue.Place(points[i], kRed));
    const Vector3 forward = At(queue, i - 1).transform().forward();
    const Vector3 expected = (points[i] - points[i - 1]).normalized();
    // Directions are compared by distance, since a rotation built from a direction need not give
    // it back to the last bit. The copied rotation on the next line must be equal exactly.
    EXPECT_LT(Vector3::Distance(forward, expected), 1e-5f);
    EXPECT_EQ(At(queue, i).transform().rotation(), At(queue, i - 1).transform().rotation());
  }
  // On the wrap the newest marker (slot 0) turns slot 3 and copies its heading.
  ASSERT_TRUE(queue.Place({-5, 2, 0}, kRed));
  // From (5, 2, 0) to (-5, 2, 0) the direction is straight left.
  EXPECT_LT(Vector3::Distance(At(queue, 3).transform().forward(), Vector3::left()), 1e-5f);
  EXPECT_EQ(At(queue, 0).transform().rotation(), At(queue, 3).transform().rotation());
}

// Hiding moves the current slot on by one and hides the marker found there, which in a full ring
// is the oldest. It shares that counter with Place, so hiding and placing both use up slots.
TEST_F(ObjectQueueTest, HideOldestHidesInRingOrderAndLeavesTheFlagAndTheLastPosition) {
  ObjectQueue& queue = LoadQueue();
  queue.Init(3);
  queue.HideOldest();
  EXPECT_EQ(queue.current, 0.0) << "right after Init the hidden slot 0 becomes current";
  ASSERT_TRUE(queue.Place({10, 0, 0}, kRed));
  // Slot 0 went to the call above, so the first placement lands in slot 1.
  EXPECT_EQ(queue.current, 1.0);

  for (float x : {20.0f, 30.0f, 40.0f, 50.0f}) ASSERT_TRUE(queue.Place({x, 0, 0}, kRed));
  ASSERT_EQ(queue.current, 2.0);  // slots 1, 2, 0, 1, 2: the oldest is slot 0
  ASSERT_FALSE(queue.IsFilling());
  const std::vector<double> hidden = {0, 1, 2};
  const std::vector<std::vector<bool>> shown = {
      {false, true, true}, {false, false, true}, {false, false, false}};
  // The current slot is 2, so the calls wrap and hide 0, 1 and 2 in the order in which they were
  // placed: x = 30, 40, 50.
  for (std::size_t i = 0; i < hidden.size(); ++i) {
    queue.HideOldest();
    EXPECT_EQ(queue.current, hidden[i]);
    EXPECT_EQ(Shown(queue), shown[i]);
  }
  EXPECT_FALSE(queue.IsFilling());
  // The point is 0.5 from the last placement at x = 50, although that marker is hidden by now.
  EXPECT_FALSE(queue.Place({50.5f, 0, 0}, kRed)) << "spacing still counts from the last placement";
  ASSERT_TRUE(queue.Place({60, 0, 0}, kRed));
  EXPECT_EQ(queue.current, 0.0) << "the next placement takes the slot after the hidden one";
}

TEST_F(ObjectQueueTest, HideAllStartsTheRingOverButSpacingAndHeadingGoOnFromTheLastPlacement) {
  ObjectQueue& queue = LoadQueue();
  queue.Init(3);
  // The placements take slots 0, 1, 2 and 0, which leaves slot 2 at x = 30 and the last position
  // at x = 40.
  for (float x : {10.0f, 20.0f, 30.0f, 40.0f}) ASSERT_TRUE(queue.Place({x, 0, 0}, kRed));
  queue.HideAll();
  EXPECT_EQ(Shown(queue), std::vector<bool>({false, false, false}));
  EXPECT_TRUE(queue.IsFilling());
  // -1 means that no slot is current yet, so the next placement gets slot 0. GetCurrent wraps this
  // value round to the last slot instead of returning null.
  EXPECT_EQ(queue.current, -1.0);
  EXPECT_EQ(queue.GetCurrent(), &At(queue, 2));

  EXPECT_FALSE(queue.Place({40.5f, 0, 0}, kRed));
  // The distance from the last position (40, 0, 0) is 5, so this passes. The marker that gets
  // turned is the one before slot 0 in the ring, slot 2, and not the one placed last; its
  // direction is therefore (10, 0, 5) normalised.
  ASSERT_TRUE(queue.Place({40, 0, 5}, kRed));
  EXPECT_EQ(queue.current, 0.0);
  // The hidden marker of slot 2 (at 30, 0, 0) is turned towards the new position.
  const Vector3 expected = (Vector3(40, 0, 5) - Vector3(30, 0, 0)).normalized();
  EXPECT_LT(Vector3::Distance(At(queue, 2).transform().forward(), expected), 1e-5f);
  EXPECT_FALSE(At(queue, 2).active());
  EXPECT_TRUE(queue.IsFilling());
}

TEST_F(ObjectQueueTest, ARebuiltRingReplacesTheOldMarkersAndKeepsTheLastPosition) {
  ObjectQueue& queue = LoadQueue();
  queue.Init(3);
  ASSERT_TRUE(queue.Place({10, 0, 0}, kRed));
  // The references are copied because Init fills the queue's own list anew. They do not keep the
  // markers alive and test false once these are destroyed.
  const std::vector<engine::Ref<GameObject>> old = queue.markers;
  queue.Init(2);
  ASSERT_EQ(queue.markers.size(), 2u);
  for (const auto& marker : old) EXPECT_FALSE(marker) << "the old ring's markers are gone";
  EXPECT_EQ(queue.current, -1.0);
  EXPECT_TRUE(queue.IsFilling());
  // The distance is measured from the point placed in the old ring, x = 10: 0.5 is refused and 2
  // passes.
  EXPECT_FALSE(queue.Place({10.5f, 0, 0}, kRed));
  EXPECT_TRUE(queue.Place({12, 0, 0}, kRed));
  EXPECT_EQ(queue.current, 0.0);
  RunFrames(1);
  // Counted after a frame has run, when just the two new markers remain as children.
  EXPECT_EQ(queue.transform().childCount(), 2);
}

// SetMaterial gives the same material to all markers, and a marker gets its own copy when a
// placement colours it. Without that copy, one placement would recolour the whole ring.
TEST_F(ObjectQueueTest, ColoursGoOnEachMarkersOwnCopyOfTheSharedMaterial) {
  ObjectQueue& queue = LoadQueue();
  queue.Init(2);
  engine::Material shared("Unlit/Color");
  queue.SetMaterial(&shared);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(At(queue, i).GetComponent<Renderer>()->sharedMaterial(), &shared);
  }
  ASSERT_TRUE(queue.Place({0, 0, 0}, kRed));
  ASSERT_TRUE(queue.Place({5, 0, 0}, Color::blue()));
  Renderer& first = *At(queue, 0).GetComponent<Renderer>();
  Renderer& second = *At(queue, 1).GetComponent<Renderer>();
  // The placement replaced the shared material by a copy with the same shader and the marker's own
  // colour.
  EXPECT_NE(first.sharedMaterial(), &shared);
  EXPECT_EQ(first.sharedMaterial()->shader(), "Unlit/Color");
  EXPECT_EQ(first.sharedMaterial()->color(), kRed);
  EXPECT_EQ(second.sharedMaterial()->color(), Color::blue());
  EXPECT_EQ(shared.color(), Color::white()) << "the shared material keeps its colour";

  // A new material for the replay: shared again, and recoloured per marker at the next placement.
  engine::Material replay("Unlit/TransparentColor");
  // This also replaces the coloured copies. The placement below is the third in a ring of 2, so it
  // wraps to slot 0; slot 1 is not placed again and keeps the shared replay material.
  queue.SetMaterial(&replay);
  ASSERT_TRUE(queue.Place({10, 0, 0}, Color::green()));
  EXPECT_EQ(first.sharedMaterial()->shader(), "Unlit/TransparentColor");
  EXPECT_EQ(first.sharedMaterial()->color(), Color::green());
  EXPECT_EQ(second.sharedMaterial(), &replay);
}

// An empty ring (never built, built with 0 or a negative size, or without a prefab that can be cloned)
// places and hides nothing and never reads a slot.
TEST_F(ObjectQueueTest, AnEmptyRingPlacesAndHidesNothing) {
  struct Case {
    const char* what;
    bool prefab;
    std::optional<int> size;  // none: no Init
    // The number of error lines expected from Init: a size of 0 is accepted silently, a negative
    // size or a missing prefab is reported once.
    int errors;
  };
  const std::vector<Case> cases = {
      {"no Init", true, std::nullopt, 0},
      {"a ring of 0", true, 0, 0},
      {"a negative size", true, -3, 1},
      {"no prefab", false, 3, 1},
  };
  // One queue runs through all the cases, so the one without Init has to come first. The prefab is
  // kept aside to be put back after a case that clears it.
  ObjectQueue& queue = LoadQueue();
  engine::Ref<GameObject> prefab = queue.markerPrefab;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    queue.markerPrefab = c.prefab ? prefab : engine::Ref<GameObject>();
    // The log goes on growing over the cases, so each compares with its own starting counts.
    const int errorsBefore = log().Count(engine::LogLevel::Error, "ObjectQueue on 'queue'");
    const std::size_t linesBefore = log().lines().size();
    if (c.size) queue.Init(*c.size);
    EXPECT_TRUE(queue.markers.empty());
    EXPECT_FALSE(queue.Place({1, 2, 3}, kRed));
    // A failed placement must not leave a last position, which would affect the spacing after a
    // later Init.
    EXPECT_FALSE(queue.lastPosition.has_value());
    queue.HideOldest();
    queue.HideAll();
    queue.SetMaterial(nullptr);
    EXPECT_EQ(queue.current, -1.0);
    EXPECT_EQ(queue.GetCurrent(), nullptr);
    EXPECT_EQ(log().Count(engine::LogLevel::Error, "ObjectQueue on 'queue'") - errorsBefore, c.errors);
    // The total number of lines grows by the errors alone, so the calls on an empty ring log
    // nothing themselves.
    EXPECT_EQ(log().lines().size() - linesBefore, static_cast<std::size_t>(c.errors));
  }
}

// The missing renderer is reported once at Init for the whole ring of two, not per marker.
// SetMaterial and Place then skip the colouring and add no further error, while the markers are
// still moved and shown.
TEST_F(ObjectQueueTest, MarkersWithoutARendererArePlacedUncolouredWithOneError) {
  ObjectQueue& queue = LoadQueue(R"("markerPrefab": {"asset": "prefabs/bare.json"})");
  queue.Init(2);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "has no renderer"), 1);
  queue.SetMaterial(nullptr);
  EXPECT_TRUE(queue.Place({0, 0, 0}, kRed));
  EXPECT_TRUE(queue.Place({5, 0, 0}, kRed));
  EXPECT_EQ(Shown(queue), std::vector<bool>({true, true}));
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "has no renderer"), 1);
}

}  // namespace
