// The location service stand-in as the game's fetcher sees it: started,
// read at once, then after each one-second wait while it is initializing.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/settings.hpp"
#include "engine/device/device_settings.hpp"
#include "engine/input/input_script.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::DeviceSettings;
using engine::LocationServiceStatus;

// Plain numbers keep the expected lists short: 0 is stopped, 1 initializing, 2 running and 3
// failed.
int Status() { return static_cast<int>(DeviceSettings::locationServiceStatus()); }

// Fetches the way the game does: at most 20 one-second waits.
class Fetcher : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<Fetcher, engine::MonoBehaviour>& type) {
    type.Name("DeviceTestFetcher");
  }

  // The first reading is taken before any wait, so seen is not empty when the loop looks at its
  // last entry. The first status other than 1 ends the fetch, so {1, 2} means that one wait was
  // enough.
  engine::Coroutine Fetch() {
    DeviceSettings::StartLocationServiceUpdates();
    seen.push_back(Status());
    for (int wait = 0; wait < 20 && seen.back() == 1; ++wait) {
      co_await engine::WaitForSeconds(1.0f);
      seen.push_back(Status());
    }
  }

  std::vector<int> seen;
};

class Location : public testing_support::EngineTest {
 protected:
  Location() {
    // The settings are static and outlive a test, so they are emptied here and again in the
    // destructor; a "location" left behind would change what the next test sees.
    engine::Settings::Clear();
    engine::RegisterType<Fetcher>();
    WriteScene("s", R"({"objects": []})");
    Load("s");
    fetcher = engine::GameObject::Create("fetcher")->AddComponent<Fetcher>();
  }
  ~Location() override { engine::Settings::Clear(); }

  void Script(const std::string& text) {
    engine().SetInputFeed(
        std::make_unique<engine::detail::InputScript>(engine::detail::InputScript::Parse(text, "t")));
  }
  // Runs the fetch to its end (25 s of game time is more than it can take).
  const std::vector<int>& FetchAll() {
    fetcher->StartCoroutine(fetcher->Fetch());
    // The returned list belongs to the fetcher and grows with each fetch, so a test that fetches
    // repeatedly must clear it first.
    RunFrames(25 * 60);
    return fetcher->seen;
  }

  Fetcher* fetcher = nullptr;
};

TEST_F(Location, ReportsTheSetLocationAfterASecondAndFailsWithoutOne) {
  struct Case {
    std::optional<std::string> setting;
    std::vector<int> seen;
    bool located;
  };
  // An absent setting and an empty one are separate cases. Spaces around the numbers are accepted.
  // Decimal commas split "51,5,-0,125,30" into five parts instead of three, and 91 and 181 lie
  // just past the limits of latitude and longitude.
  const Case cases[] = {
      {"51.5,-0.125,30", {1, 2}, true},  {" 51.5 , -0.125 , 30 ", {1, 2}, true},
      {std::nullopt, {1, 3}, false},     {"51.5;-0.125;30", {1, 3}, false},
      {"51,5,-0,125,30", {1, 3}, false}, {"91,0,0", {1, 3}, false},
      {"0,181,0", {1, 3}, false},        {"", {1, 3}, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.setting.value_or("(no setting)"));
    engine::Settings::Clear();
    if (test.setting) engine::Settings::Set("location", *test.setting);
    // The engine lives on through the loop, and starting a running service leaves it running.
    // Without this stop, the case after a success would read 2 at once instead of 1.
    DeviceSettings::StopLocationServiceUpdates();
    fetcher->seen.clear();
    EXPECT_EQ(FetchAll(), test.seen);
    const engine::LocationInfo last = engine::DeviceInput::lastLocation();
    if (test.located) {
      EXPECT_EQ(last.latitude, 51.5f);
      EXPECT_EQ(last.longitude, -0.125f);
      EXPECT_EQ(last.altitude, 30.0f);
    }
  }
  // A bad value is reported once, and never with the coordinates in it.
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "the setting 'location' is not LAT,LON,ALT"), 1);
  // Two of the refused values contain 51, so finding those digits in a log line would mean that a
  // coordinate had been written out.
  for (const auto& line : log().lines())
    EXPECT_EQ(line.message.find("51"), std::string::npos) << line.message;
}

TEST_F(Location, StoppingAndStartingAgainInitializesAgain) {
  engine::Settings::Set("location", "10,20,30");
  EXPECT_EQ(Status(), 0);
  DeviceSettings::StartLocationServiceUpdates();
  // At 60 frames a second, 61 frames are just over the one second of initializing.
  RunFrames(61);
  EXPECT_EQ(Status(), 2);
  DeviceSettings::StartLocationServiceUpdates();  // already running: it stays so
  EXPECT_EQ(Status(), 2);
  DeviceSettings::StopLocationServiceUpdates();
  EXPECT_EQ(Status(), 0);
  EXPECT_EQ(engine::DeviceInput::lastLocation().longitude, 20.0f);  // the last location stays
  DeviceSettings::StartLocationServiceUpdates();
  EXPECT_EQ(Status(), 1);
  // Half a second after the restart the service is still initializing, and 31 more frames make 61
  // again: the second start waits its full second anew.
  RunFrames(30);
  EXPECT_EQ(Status(), 1);
  RunFrames(31);
  EXPECT_EQ(Status(), 2);
}

TEST_F(Location, AnInputScriptDecidesWhatTheServiceReports) {
  engine::Settings::Set("location", "10,20,30");
  // The readings fall at about 0, 1, 2 and 3 seconds, and the change at 2.5 comes between the last
  // two, hence {1, 1, 1, 2}. The setting alone would have given {1, 2} and other coordinates.
  Script("0 location initializing\n2.5 location running -33.9 151.2 12\n");
  RunFrames(1);
  EXPECT_EQ(FetchAll(), (std::vector<int>{1, 1, 1, 2}));
  const engine::LocationInfo last = engine::DeviceInput::lastLocation();
  EXPECT_EQ(last.latitude, -33.9f);
  EXPECT_EQ(last.longitude, 151.2f);
  EXPECT_EQ(last.altitude, 12.0f);
}

TEST_F(Location, AScriptedFailureOverridesTheSetting) {
  engine::Settings::Set("location", "10,20,30");
  Script("0 location failed\n");
  // This frame lets the script's line at time 0 take effect before the fetch starts. The first
  // reading is then already 3 and no wait follows.
  RunFrames(1);
  EXPECT_EQ(FetchAll(), (std::vector<int>{3}));
}

}  // namespace
