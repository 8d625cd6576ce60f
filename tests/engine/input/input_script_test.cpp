// Input scripts and the per-frame input state they drive.

#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"

namespace {

using engine::Input;
using engine::detail::InputScript;
using engine::detail::InputScriptError;
using engine::detail::InputState;

class InputFrames : public ::testing::Test {
 protected:
  // InputState is one instance for the whole process, so without the reset a button held or a
  // position left by an earlier test would carry over.
  InputFrames() { InputState::Instance().Reset(); }
  // Plays one frame: BeginFrame opens it, then the script delivers the events due by the given
  // time. Press, release, key and typed text last for one such call, while the held button and the
  // position carry on into the next. Times must not go backwards between calls, as a script's
  // events are in time order.
  void Frame(InputScript& script, double time) {
    InputState::Instance().BeginFrame();
    script.Sample(time, InputState::Instance());
  }
};

// The release of a tap whose events share a frame comes in the next frame, with the moves after it.
TEST_F(InputFrames, ATapInOneFrameIsThePressHeldThenTheReleaseInTheNextFrame) {
  InputScript script =
      InputScript::Parse("0.1 down 10 20\n0.1 move 11 21\n0.1 up 12 22\n0.1 move 14 24\n", "tap");
  // Nothing is due yet at 0.05 s.
  Frame(script, 0.05);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  Frame(script, 0.1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  // The move before the release belongs to this frame, but the release at (12, 22) and the move
  // behind it are held back, so the position stops at (11, 21).
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(11, 21, 0));
  Frame(script, 0.2);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The waiting release and the move after it both arrive now, so the position is that of the
  // later move, not the release's (12, 22).
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(14, 24, 0));
  Frame(script, 0.3);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

// A release and the next press in one frame: the release first, the press a frame later. Two whole taps in
// one frame take a frame for each change; typing in that frame is not held back.
TEST_F(InputFrames, EachFrameChangesTheButtonOnceAndTheRestWaitsInOrder) {
  InputScript script = InputScript::Parse(
      "0.1 down 10 20\n"
      "0.2 up 12 22\n0.2 down 30 40\n0.2 up 32 42\n0.2 text ab\n0.2 down 50 60\n0.2 up 52 62\n",
      "taps");
  // What one frame must report; the row at index n is for frame n + 1.
  struct Expected {
    bool down, up, held;
    engine::Vector3 position;
  };
  const Expected frames[] = {
      {true, false, true, {10, 20, 0}},   {false, true, false, {12, 22, 0}},
      {true, false, true, {30, 40, 0}},   {false, true, false, {32, 42, 0}},
      {true, false, true, {50, 60, 0}},   {false, true, false, {52, 62, 0}},
      {false, false, false, {52, 62, 0}},
  };
  // Frame 1 takes the first press. The five button changes stamped 0.2 s then spread over frames 2
  // to 6, one in each, with the position following its own change. Frame 7 shows that nothing is
  // left over.
  for (int frame = 1; frame <= 7; ++frame) {
    const Expected& expected = frames[frame - 1];
    Frame(script, 0.1 * frame);
    EXPECT_EQ(Input::GetMouseButtonDown(0), expected.down) << frame;
    EXPECT_EQ(Input::GetMouseButtonUp(0), expected.up) << frame;
    EXPECT_EQ(Input::GetMouseButton(0), expected.held) << frame;
    EXPECT_EQ(Input::mousePosition(), expected.position) << frame;
    // The text stands behind two waiting button changes in the script, yet it arrives in frame 2,
    // the first to reach 0.2 s.
    EXPECT_EQ(Input::inputString(), frame == 2 ? "ab" : "") << frame;
  }
}

TEST_F(InputFrames, APressIsHeldUntilReleasedAndThePositionIsKeptAfterwards) {
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(240, 160, 0));  // the screen centre before any touch
  // The script also covers comments: both a whole line starting with # and the rest of a line
  // after an event are skipped.
  InputScript script = InputScript::Parse(
      "# a short stroke\n"
      "0.0 down 100 50\n"
      "0.1 move 110 55   # one move a frame\n"
      "0.2 up 120 60\n",
      "stroke");
  Frame(script, 0.0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  Frame(script, 0.1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(110, 55, 0));
  Frame(script, 0.2);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // No event is due here, so the position must come from the release before it.
  Frame(script, 0.3);
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(120, 60, 0));
  // The script's strokes drive button 0 only.
  EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputFrames, TextKeysAndQuitArriveInTheirFrame) {
  // The text event takes the rest of its line, including the space between the words. Text and key
  // share the time 1 and so the same frame.
  InputScript script = InputScript::Parse("1 text Ann Lee\n1 key return\n2 quit\n", "keys");
  Frame(script, 1.0);
  EXPECT_EQ(Input::inputString(), "Ann Lee");
  EXPECT_TRUE(Input::GetKeyDown("return"));
  EXPECT_FALSE(InputState::Instance().quitRequested());
  Frame(script, 2.0);
  // Typed text and key presses last one frame and must not repeat in the next.
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_FALSE(Input::GetKeyDown("return"));
  EXPECT_TRUE(InputState::Instance().quitRequested());
}

TEST_F(InputFrames, LocationEventsStayUntilTheNextAndKeepTheLastLocation) {
  InputScript script = InputScript::Parse(
      "1 location initializing\n2 location running 51.5 -0.125 30\n3 location stopped\n", "location");
  // Before any location event there is neither a status nor a fix.
  EXPECT_FALSE(InputState::Instance().scriptedLocationStatus());
  Frame(script, 1.0);
  EXPECT_EQ(InputState::Instance().scriptedLocationStatus(), 1);
  EXPECT_FALSE(InputState::Instance().scriptedLocationFix());
  Frame(script, 2.0);
  // No event is due at 2.5 s, so the running status and its fix must survive a frame without news.
  Frame(script, 2.5);
  EXPECT_EQ(InputState::Instance().scriptedLocationStatus(), 2);
  ASSERT_TRUE(InputState::Instance().scriptedLocationFix());
  // Exact comparison works because -0.125 and 30 have exact float values.
  EXPECT_EQ(InputState::Instance().scriptedLocationFix()->longitude, -0.125f);
  Frame(script, 3.0);
  EXPECT_EQ(InputState::Instance().scriptedLocationStatus(), 0);
  ASSERT_TRUE(InputState::Instance().scriptedLocationFix());
  // Stopping changes the status to 0 but leaves the fix from the running event, with its altitude
  // of 30.
  EXPECT_EQ(InputState::Instance().scriptedLocationFix()->altitude, 30.0f);
}

// Parsing alone is tested, so no input state is reset or sampled.
TEST(InputScriptFile, BadLinesAreRefusedWithTheirLineNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"0 jump 1 2", "script:1: unknown event 'jump'"},
      {"# fine\nsoon down 1 2", "script:2: expected a time in seconds"},
      {"-1 down 1 2", "script:1: expected a time in seconds"},
      {"inf down 1 2", "script:1: expected a time in seconds"},
      {"1 down 1", "script:1: expected a position X Y"},
      {"1 move 1,5 2", "script:1: expected a position X Y"},
      {"1 up 1 2 3", "script:1: unexpected text after the event"},
      {"2 down 1 2\n1 up 1 2", "script:2: events must be in time order"},
      {"1 text", "script:1: expected the text to type"},
      {"1 key", "script:1: expected a key name"},
      {"1 location", "script:1: expected a location status: stopped, initializing, running or failed"},
      {"1 location 2", "script:1: expected a location status: stopped, initializing, running or failed"},
      {"1 location running 1 2", "script:1: expected a location LAT LON ALT"},
      {"1 location running 1 2 high", "script:1: expected a location LAT LON ALT"},
      {"1 location running 1 2 3 4", "script:1: unexpected text after the event"},
  };
  for (const auto& [text, message] : cases) {
    try {
      InputScript::Parse(text, "script");
      // Reached only when Parse returns normally, which means a bad script was accepted.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const InputScriptError& error) {
      // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
      EXPECT_STREQ(error.what(), message) << text;
    }
  }
}

}  // namespace
