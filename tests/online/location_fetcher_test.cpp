// The location fetcher against the engine's location service stand-in, driven by the `location` setting
// or by input-script location events: which report comes when, what the statics hold, and that the
// service is off once a fetch has ended in any way.

#include "online/location_fetcher.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/device/device_settings.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_state.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/type_builder.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::DeviceSettings;
using engine::LocationServiceStatus;

// One report as it arrived. The coordinates are copies, since a later fetch may overwrite the
// statics.
struct Report {
  std::string message;
  int frame = 0;
  float latitude = 0;
  float longitude = 0;
  float altitude = 0;
};

// Takes the fetcher's reports the way the score client does, noting what the statics hold at that moment.
class LocationListener : public engine::MonoBehaviour {
 public:
  // The fetcher reaches the listener by message name, so these operation names have to match the
  // fetcher's message constants.
  static void Describe(engine::TypeBuilder<LocationListener, engine::MonoBehaviour>& type) {
    type.Name("LocationTestListener")
        .Operation("SendWithLocation", &LocationListener::SendWithLocation)
        .Operation("SendWithoutLocation", &LocationListener::SendWithoutLocation);
  }
  void SendWithLocation() { Note("SendWithLocation"); }
  void SendWithoutLocation() { Note("SendWithoutLocation"); }

  std::vector<Report> reports;

 private:
  void Note(std::string message) {
    // Reading the statics during delivery shows that the fetcher writes them before it sends its
    // message; written afterwards, the report would hold the old values.
    reports.push_back({std::move(message), engine::Time::frameCount(), LocationFetcher::latitude,
                       LocationFetcher::longitude, LocationFetcher::altitude});
  }
};

constexpr int kFramesPerSecond = 60;
constexpr std::string_view kWith = LocationFetcher::kWithLocationMessage;
constexpr std::string_view kWithout = LocationFetcher::kWithoutLocationMessage;

class LocationFetcherTest : public testing_support::EngineTest {
 protected:
  // The statics are saved in the initializer list, before the body overwrites them. The values
  // must stand in the order of the fields of Statics.
  LocationFetcherTest()
      : savedStatics{LocationFetcher::waitSeconds, LocationFetcher::latitude, LocationFetcher::longitude,
                     LocationFetcher::altitude} {
    engine::Settings::Clear();
    // Markers that no test uses as a location, so a fetch that writes even one coordinate shows up
    // in ExpectStaticsUntouched.
    LocationFetcher::latitude = -1.5f;
    LocationFetcher::longitude = -2.5f;
    LocationFetcher::altitude = -3.5f;
    engine::RegisterType<LocationFetcher>();
    engine::RegisterType<LocationListener>();
    WriteScene("s", R"({"objects": []})");
    Load("s");
    fetcher = engine::GameObject::Create("fetcher")->AddComponent<LocationFetcher>();
    listener = engine::GameObject::Create("client")->AddComponent<LocationListener>();
  }
  // The statics outlive the engine of a single test, so without this the next test in the program
  // would start with this one's location and waiting time.
  ~LocationFetcherTest() override {
    engine::Settings::Clear();
    LocationFetcher::waitSeconds = savedStatics.waitSeconds;
    LocationFetcher::latitude = savedStatics.latitude;
    LocationFetcher::longitude = savedStatics.longitude;
    LocationFetcher::altitude = savedStatics.altitude;
  }

  // Script events come with the frames after this one, the fetch starts in it.
  void Script(const std::string& text) {
    engine().SetInputFeed(
        std::make_unique<engine::detail::InputScript>(engine::detail::InputScript::Parse(text, "t")));
    RunFrames(1);
  }
  void StartFetch() {
    // Taken before the coroutine starts, because its first step runs inside StartCoroutine and may
    // already report.
    startFrame = engine::Time::frameCount();
    fetcher->StartCoroutine(fetcher->FetchLocation(&listener->gameObject()));
  }
  // 25 s of game time: longer than any fetch takes.
  void RunOut() { RunFrames(25 * kFramesPerSecond); }
  // Integer division drops the part of a second: a report 60 to 119 frames after the start counts
  // as 1.
  int SecondsToReport(const Report& report) const { return (report.frame - startFrame) / kFramesPerSecond; }
  // What the service itself is doing, under whatever a script makes it report.
  static LocationServiceStatus ServiceStatus() {
    // Not a plain read: the reset throws away the scripted input state, so a status the script had
    // set is gone for the rest of the test as well.
    engine::detail::InputState::Instance().Reset();
    return DeviceSettings::locationServiceStatus();
  }
  static void ExpectStaticsUntouched() {
    EXPECT_EQ(LocationFetcher::latitude, -1.5f);
    EXPECT_EQ(LocationFetcher::longitude, -2.5f);
    EXPECT_EQ(LocationFetcher::altitude, -3.5f);
  }

  struct Statics {
    int waitSeconds;
    float latitude;
    float longitude;
    float altitude;
  };
  const Statics savedStatics;
  LocationFetcher* fetcher = nullptr;
  LocationListener* listener = nullptr;
  int startFrame = 0;
};

TEST_F(LocationFetcherTest, ReportsTheSetLocationAfterTheStartUpAndNoneWithoutASetting) {
  engine::Settings::Set("location", "51.5,-0.125,30");
  // With the setting, the service is still starting at the first status read. The fetch waits one
  // second and finds it running at the next poll, hence the report at second 1.
  StartFetch();
  RunOut();
  ASSERT_EQ(listener->reports.size(), 1u);
  const Report& found = listener->reports[0];
  EXPECT_EQ(found.message, kWith);
  EXPECT_EQ(SecondsToReport(found), 1);
  EXPECT_EQ(found.latitude, 51.5f);
  EXPECT_EQ(found.longitude, -0.125f);
  EXPECT_EQ(found.altitude, 30.0f);
  EXPECT_EQ(ServiceStatus(), LocationServiceStatus::Stopped);

  // The second fetch starts the stopped service again; it fails and leaves the first location in place.
  engine::Settings::Clear();
  // This also moves startFrame, so the second report is timed from here and not from the first
  // fetch.
  StartFetch();
  RunOut();
  ASSERT_EQ(listener->reports.size(), 2u);
  EXPECT_EQ(listener->reports[1].message, kWithout);
  EXPECT_EQ(SecondsToReport(listener->reports[1]), 1);
  EXPECT_EQ(LocationFetcher::latitude, 51.5f);
  EXPECT_EQ(LocationFetcher::longitude, -0.125f);
  EXPECT_EQ(LocationFetcher::altitude, 30.0f);
  EXPECT_EQ(ServiceStatus(), LocationServiceStatus::Stopped);
}

struct ScriptedCase {
  const char* name;
  const char* script;
  std::string_view report;
  int seconds;
  // Lets GoogleTest print a failing case by its name instead of by its raw bytes.
  friend void PrintTo(const ScriptedCase& test, std::ostream* out) { *out << test.name; }
};

class ScriptedSequence : public LocationFetcherTest, public testing::WithParamInterface<ScriptedCase> {};

// An event at k - 0.5 s is first seen by the poll after the k-th one-second wait.
const ScriptedCase kScriptedCases[] = {
    {"RunningAtOnce", "0 location running 10 20 30\n", kWith, 0},
    {"InitializingFor19Polls", "0 location initializing\n18.5 location running 10 20 30\n", kWith, 19},
    // Up during the twentieth wait: the countdown has run out all the same.
    {"InitializingFor20Polls", "0 location initializing\n19.5 location running 10 20 30\n", kWithout, 20},
    {"InitializingFor21Polls", "0 location initializing\n20.5 location running 10 20 30\n", kWithout, 20},
    {"FailedAfterThreeWaits", "0 location initializing\n2.5 location failed\n", kWithout, 3},
    // A stopped service still holds a location, but not a current one.
    {"StoppedWithAnOldLocation", "0 location stopped 10 20 30\n", kWithout, 0},
};

TEST_P(ScriptedSequence, GivesOneReportAtTheRightPollAndStopsTheService) {
  const ScriptedCase& test = GetParam();
  // The scripted status has to be in place before the fetch starts, because the first read happens
  // at once.
  Script(test.script);
  StartFetch();
  RunOut();
  ASSERT_EQ(listener->reports.size(), 1u);
  const Report& report = listener->reports[0];
  EXPECT_EQ(report.message, test.report);
  // With running at 18.5 s, the poll after wait 19 sees it and reports. At 19.5 s it would be seen
  // after wait 20, but by then the countdown is used up, so the result is a report without
  // location at 20.
  EXPECT_EQ(SecondsToReport(report), test.seconds);
  // The first status read comes without any wait, so an available service reports inside StartCoroutine.
  if (test.seconds == 0) {
    // Stricter than the check in seconds, which would let a report up to 59 frames late pass as 0.
    EXPECT_EQ(report.frame, startFrame);
  }
  if (test.report == kWith) {
    EXPECT_EQ(LocationFetcher::latitude, 10.0f);
    EXPECT_EQ(LocationFetcher::longitude, 20.0f);
    EXPECT_EQ(LocationFetcher::altitude, 30.0f);
  } else {
    ExpectStaticsUntouched();
  }
  EXPECT_EQ(ServiceStatus(), LocationServiceStatus::Stopped);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(LocationFetcher, ScriptedSequence, testing::ValuesIn(kScriptedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One way to end a fetch from outside. The lambdas below capture nothing, which is what lets them
// convert to a plain function pointer.
struct EarlyEnd {
  const char* name;
  void (*end)(LocationFetcher&);
  friend void PrintTo(const EarlyEnd& test, std::ostream* out) { *out << test.name; }
};

class EndedWhileWaiting : public LocationFetcherTest, public testing::WithParamInterface<EarlyEnd> {};

const EarlyEnd kEarlyEnds[] = {
    {"Cancelled", [](LocationFetcher& f) { f.CancelFetch(); }},
    {"FetcherDestroyed", [](LocationFetcher& f) { engine::Object::Destroy(&f.gameObject()); }},
    {"FetcherDeactivated", [](LocationFetcher& f) { f.gameObject().SetActive(false); }},
};

TEST_P(EndedWhileWaiting, ReportsNothingAndStopsTheServiceAtOnce) {
  Script("0 location initializing\n");
  StartFetch();
  // Five of the twenty waits pass, so the fetch is in the middle of its countdown when it is
  // ended.
  RunFrames(5 * kFramesPerSecond);
  GetParam().end(*fetcher);
  // No frame runs between the end and this check, so the service has to be stopped inside the call
  // itself, even for Destroy, and not by a later update.
  EXPECT_EQ(ServiceStatus(), LocationServiceStatus::Stopped);
  // Runs past the fifteen seconds left of the countdown; a coroutine that had survived would
  // report in this time.
  RunOut();
  EXPECT_TRUE(listener->reports.empty());
  ExpectStaticsUntouched();
}

INSTANTIATE_TEST_SUITE_P(LocationFetcher, EndedWhileWaiting, testing::ValuesIn(kEarlyEnds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocationFetcherTest, AFetchStartedRightAfterACancelHasTheServiceToItself) {
  engine::Settings::Set("location", "10,20,30");
  StartFetch();
  RunFrames(kFramesPerSecond / 2);
  // Cancelled after 30 frames, still within its first one-second wait. What is left of this fetch
  // must neither report nor stop the service that the next one starts.
  fetcher->CancelFetch();
  StartFetch();
  RunOut();
  ASSERT_EQ(listener->reports.size(), 1u);
  EXPECT_EQ(listener->reports[0].message, kWith);
  // Counted from the second StartFetch: the new fetch goes through its own full wait and gains
  // nothing from the half second before it.
  EXPECT_EQ(SecondsToReport(listener->reports[0]), 1);
  EXPECT_EQ(ServiceStatus(), LocationServiceStatus::Stopped);
}

TEST_F(LocationFetcherTest, OverlappingFetchesShareTheServiceAndTheFirstToEndStopsIt) {
  engine::Settings::Set("location", "10,20,30");
  StartFetch();
  // No frame runs between the two starts, so both fetches poll in the same frame. The first finds
  // the location and stops the service; the second then reads a stopped service and reports
  // without one.
  StartFetch();
  RunOut();
  ASSERT_EQ(listener->reports.size(), 2u);
  EXPECT_EQ(listener->reports[0].message, kWith);
  EXPECT_EQ(listener->reports[1].message, kWithout);
  EXPECT_EQ(SecondsToReport(listener->reports[1]), 1);
  EXPECT_EQ(ServiceStatus(), LocationServiceStatus::Stopped);
}

TEST_F(LocationFetcherTest, AListenerDestroyedDuringTheFetchGetsNothingAndTheServiceStillStops) {
  engine::Settings::Set("location", "10,20,30");
  StartFetch();
  RunFrames(kFramesPerSecond / 2);
  engine::Object::Destroy(&listener->gameObject());
  RunOut();
  // Reporting to a destroyed listener must be skipped silently, since an attempt that logs
  // anything fails here.
  EXPECT_TRUE(log().lines().empty());
  // The location is stored whether or not the listener still exists.
  EXPECT_EQ(LocationFetcher::latitude, 10.0f);
  EXPECT_EQ(ServiceStatus(), LocationServiceStatus::Stopped);
}

}  // namespace
