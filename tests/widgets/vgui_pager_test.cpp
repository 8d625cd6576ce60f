// The pager: its steps and end buttons driven by messages by name, the strip's slide frame by frame, and
// the remembered page in the preference store, also across a restart.

#include "widgets/vgui_pager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/debug.hpp"
#include "engine/data/data_source.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/engine_types.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_dir.hpp"
#include "widgets/widget_types.hpp"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::detail::PreferenceStore;
using nlohmann::json;

// The scene's prefsKey field and the tests' direct PlayerPrefs calls share this key. If the two
// differed, the tests would watch an entry the pager never writes.
constexpr const char* kKey = "gallery.page";

// A strip of pages 6 units wide under a rail at railX, the strip at its local (startX, 2, 3), with the
// previous and next elements beside it. pagerFields are added to the pager's fields.
std::string PagerScene(const json& pagerFields, float startX = 0.0f, float railX = 0.0f) {
  json fields = {{"previousButton", {{"ref", "prev"}}},
                 {"nextButton", {{"ref", "next"}}},
                 {"prefsKey", kKey},
                 {"pageWidth", 6}};
  // update replaces whole top-level entries, so a field given in pagerFields wins over the default
  // above; a test can change pageWidth or drop a button reference this way.
  fields.update(pagerFields);
  const json element = json::array({{{"type", "VGUIElement"}}});
  // The strip is a child of the rail and the rail has only a position, so the strip's world x is
  // railX + startX: with 10 and 0 it starts at world x 10.
  const json objects = json::array({
      {{"id", "rail"}, {"name", "Rail"}, {"transform", {{"position", {railX, 0, 0}}}}},
      {{"id", "strip"},
       {"name", "Strip"},
       {"parent", "rail"},
       {"transform", {{"position", {startX, 2, 3}}}},
       {"components", json::array({{{"type", "VGUIPager"}, {"fields", fields}}})}},
      {{"id", "prev"}, {"name", "Prev"}, {"components", element}},
      {{"id", "next"}, {"name", "Next"}, {"components", element}},
  });
  return json{{"objects", objects}}.dump();
}

// Both states go into one string, so a failed comparison prints both. The two references are
// followed without a null check, so the pager must have both buttons.
std::string Buttons(const VGUIPager& pager) {
  return std::string("prev ") + (pager.previousButton->IsVisible() ? "shown" : "hidden") + ", next " +
         (pager.nextButton->IsVisible() ? "shown" : "hidden");
}

// Scenes are prepared first and then loaded in the same order. The pager pointer follows the scene
// loaded last, and Send and X work through it.
class PagerTest : public testing_support::EngineTest {
 protected:
  PagerTest() { RegisterWidgetTypes(); }

  // The engine reads its list of scenes once: a test that loads several writes them all first.
  void Prepare(const json& pagerFields, float startX = 0.0f, float railX = 0.0f) {
    // Names count up from pager0 in the order of the Prepare calls, which is the order LoadNext
    // relies on.
    WriteScene("pager" + std::to_string(prepared++), PagerScene(pagerFields, startX, railX));
  }
  // Loads the next prepared scene; the pager has started when this returns, and no frame has run.
  VGUIPager& LoadNext() {
    // This counter runs behind prepared, so the n-th call loads the n-th prepared scene. There
    // must be no more calls than prepared scenes, or the name belongs to no written scene.
    Load("pager" + std::to_string(loaded++));
    pager = GameObject::Find("Strip")->GetComponent<VGUIPager>();
    return *pager;
  }
  // For tests with a single scene. LoadNext takes the oldest scene not loaded yet, so after a
  // separate Prepare this would return that scene's pager and not the one described by the
  // arguments.
  VGUIPager& LoadPager(const json& pagerFields, float startX = 0.0f, float railX = 0.0f) {
    Prepare(pagerFields, startX, railX);
    return LoadNext();
  }
  void Send(const std::string& message) { pager->gameObject().SendMessage(message); }
  // World x, which differs from the local x as soon as the rail is not at 0.
  float X() const { return pager->transform().position().x; }

  // Null until the first LoadNext; Send and X must not be called before it.
  VGUIPager* pager = nullptr;

 private:
  int prepared = 0;
  int loaded = 0;
};

// The start page is defaultPage, as these scenes do not set remember. The steps are message names
// sent in order, and page and buttons are what must hold after the last one.
struct StepCase {
  int lastPage;
  int defaultPage;
  std::vector<std::string> steps;
  int page;
  const char* buttons;
};

TEST_F(PagerTest, StepsStopAtBothEndsAndTheButtonsFollow) {
  const StepCase cases[] = {
      {0, 0, {}, 0, "prev hidden, next hidden"},
      {0, 0, {"Next", "Previous"}, 0, "prev hidden, next hidden"},
      {3, 0, {}, 0, "prev hidden, next shown"},
      {3, 0, {"Previous"}, 0, "prev hidden, next shown"},
      {3, 0, {"Next"}, 1, "prev shown, next shown"},
      {3, 0, {"Next", "Next", "Next"}, 3, "prev shown, next hidden"},
      {3, 3, {}, 3, "prev shown, next hidden"},
      {3, 3, {"Next"}, 3, "prev shown, next hidden"},
      {3, 2, {"Previous", "Previous"}, 0, "prev hidden, next shown"},
  };
  for (const StepCase& test : cases) {
    Prepare({{"lastPage", test.lastPage}, {"defaultPage", test.defaultPage}});
  }
  // Must go through the cases in the same order as the loop above, because LoadNext pairs scenes
  // with cases by position alone.
  for (const StepCase& test : cases) {
    VGUIPager& paged = LoadNext();
    std::string trace =
        "lastPage " + std::to_string(test.lastPage) + ", from " + std::to_string(test.defaultPage);
    for (const std::string& step : test.steps) trace += " " + step;
    SCOPED_TRACE(trace);
    for (const std::string& step : test.steps) Send(step);
    EXPECT_EQ(paged.page, test.page);
    // Page 3 of width 6 gives -18. For page 0 the product is negative zero, which still compares
    // equal to 0.
    EXPECT_EQ(paged.targetX, -6.0f * static_cast<float>(test.page));
    EXPECT_EQ(Buttons(paged), test.buttons);
  }
  EXPECT_FALSE(PlayerPrefs::HasKey(kKey)) << "nothing is saved without remember";
}

TEST_F(PagerTest, StepsThatChangeNothingSaveNothing) {
  LoadPager({{"lastPage", 2}, {"remember", true}});
  // 9 lies outside the pages 0 to 2, so it survives only if the pager does not write. It is set
  // after the load because a remembering pager would otherwise start on page 9.
  PlayerPrefs::SetInt(kKey, 9);
  Send("Previous");
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 9);
  Send("Next");
  Send("Next");
  // Proves that real steps, 0 to 1 to 2, do save. Without that, the last check would pass for a
  // pager that never writes at all.
  ASSERT_EQ(PlayerPrefs::GetInt(kKey), 2);
  PlayerPrefs::SetInt(kKey, 9);
  Send("Next");
  EXPECT_EQ(pager->page, 2);
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 9);
}

// An empty optional means that the key is absent, which is different from a stored page 0.
struct RememberCase {
  const char* title;
  bool remember;
  std::optional<int> stored;  // before the start
  int page;                   // after the start
  std::optional<int> storedAfterStart;
  std::optional<int> storedAfterNext;
};

TEST_F(PagerTest, RemembersThePageOnlyWhenAskedTo) {
  const RememberCase cases[] = {
      {"a remembered page", true, 2, 2, 2, 3},
      {"nothing remembered yet", true, std::nullopt, 1, 1, 2},
      {"a stored page without remember", false, 2, 1, 2, 2},
      {"nothing stored, no remember", false, std::nullopt, 1, std::nullopt, std::nullopt},
  };
  for (const RememberCase& test : cases) {
    Prepare({{"lastPage", 3}, {"defaultPage", 1}, {"remember", test.remember}});
  }
  for (const RememberCase& test : cases) {
    SCOPED_TRACE(test.title);
    // Removes what the previous case left behind: the first case ends with page 3 stored, which
    // the second must not find.
    PlayerPrefs::DeleteAll();
    // Has to come before the load, since the stored page is read while the pager starts.
    if (test.stored) PlayerPrefs::SetInt(kKey, *test.stored);
    VGUIPager& paged = LoadNext();
    EXPECT_EQ(paged.page, test.page);
    EXPECT_EQ(Buttons(paged), "prev shown, next shown");
    // Reads the store anew at each call, once after the start and once after the step. HasKey is
    // asked first so that a missing key comes out as an empty optional and not as a number.
    const auto stored = [] {
      return PlayerPrefs::HasKey(kKey) ? std::optional(PlayerPrefs::GetInt(kKey)) : std::nullopt;
    };
    EXPECT_EQ(stored(), test.storedAfterStart);
    Send("Next");
    // The fourth case is the one that shows a step writes nothing without remember; in the third
    // the new page 2 equals the stored 2.
    EXPECT_EQ(stored(), test.storedAfterNext);
  }
}

TEST_F(PagerTest, AStoredPageBeyondTheLastIsUsedAsItComes) {
  PlayerPrefs::SetInt(kKey, 5);
  VGUIPager& paged = LoadPager({{"lastPage", 3}, {"remember", true}});
  EXPECT_EQ(paged.page, 5);
  EXPECT_EQ(paged.targetX, -30.0f);
  EXPECT_EQ(Buttons(paged), "prev shown, next shown");
  // Page 5 is already past the last page 3, so Next changes nothing. Previous goes down by one to
  // 4, which is still past the end, and saves it; neither step jumps back to 3.
  Send("Next");
  EXPECT_EQ(paged.page, 5);
  Send("Previous");
  EXPECT_EQ(paged.page, 4);
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 4);
}

TEST_F(PagerTest, SlidesFromItsScenePositionByAShareOfTheDistancePerFrame) {
  VGUIPager& paged = LoadPager({{"lastPage", 3}, {"defaultPage", 1}});
  EXPECT_EQ(X(), 0.0f) << "the strip is not placed at once";
  // Speed 0.5 at 30 frames a second covers 1/60 of the remaining distance each frame.
  RunFrames(1, 1.0 / 30.0);
  EXPECT_NEAR(X(), -0.1, 1e-6);
  RunFrames(1, 1.0 / 30.0);
  // The remaining distance shrinks by the factor 59/60 per frame: 6 becomes 5.9 and then about
  // 5.8017, so x is about -0.1983.
  EXPECT_NEAR(X(), -6.0 + 6.0 * (59.0 / 60.0) * (59.0 / 60.0), 1e-6);
  const engine::Vector3 position = paged.transform().position();
  EXPECT_EQ(position.y, 2.0f);
  EXPECT_EQ(position.z, 3.0f);
}

TEST_F(PagerTest, SlidesInWorldSpaceTowardsWorldXZeroForPageZero) {
  LoadPager({{"lastPage", 3}}, 0.0f, 10.0f);
  RunFrames(1, 1.0 / 30.0);
  // The target is world x 0, so from 10 the first frame leads to about 9.8333, which is about
  // -0.1667 in the rail's space. A slide in local space would already be at its target and stand
  // still.
  EXPECT_NEAR(X(), 10.0 * 59.0 / 60.0, 1e-5);
  EXPECT_NEAR(pager->transform().localPosition().x, 10.0 * 59.0 / 60.0 - 10.0, 1e-5);
}

TEST_F(PagerTest, SettlesWithinTheStopThresholdAndStaysThere) {
  LoadPager({{"lastPage", 3}, {"defaultPage", 1}});
  // 6 times 59/60 to the power n falls below 0.01 at n = 381, so 500 frames are enough to settle.
  RunFrames(500, 1.0 / 30.0);
  const float settled = X();
  EXPECT_LE(std::fabs(settled + 6.0f), 0.01f);
  // The last step starts from a distance above 0.01 and leaves 59/60 of it, so the strip ends more
  // than 0.00983 away. Snapping to -6 would leave no distance and fail here.
  EXPECT_GT(std::fabs(settled + 6.0f), 0.0098f) << "the strip stops at the threshold, not at the target";
  RunFrames(10, 1.0 / 30.0);
  EXPECT_EQ(X(), settled);
}

TEST_F(PagerTest, AStripWithinTheStopThresholdDoesNotMove) {
  struct Case {
    float startX;
    float threshold;
    bool moves;
  };
  // The target is -6. Both sides of it are tried, and -5.5 and -6.5 with threshold 0.5 lie exactly
  // on the limit, which counts as within.
  const Case cases[] = {
      {-5.995f, 0.01f, false}, {-6.005f, 0.01f, false}, {-5.5f, 0.5f, false},
      {-6.5f, 0.5f, false},    {-5.4f, 0.5f, true},     {-5.9f, 0.01f, true},
  };
  for (const Case& test : cases) {
    Prepare({{"lastPage", 3}, {"defaultPage", 1}, {"stopThreshold", test.threshold}}, test.startX);
  }
  for (const Case& test : cases) {
    SCOPED_TRACE(std::to_string(test.startX) + " with threshold " + std::to_string(test.threshold));
    LoadNext();
    RunFrames(1, 1.0 / 30.0);
    EXPECT_EQ(X() != test.startX, test.moves);
  }
}

TEST_F(PagerTest, ALongFrameOvershootsAndBeyondTwiceTheDistanceGrows) {
  struct Case {
    float slideSpeed;  // times the frame time of 0.25 s: the share t per frame
    float x[3];        // after each of three frames, from 0 towards -6
  };
  // Each frame multiplies the distance to -6 by 1 - t. With t = 1.5 it goes 6, -3, 1.5, -0.75;
  // with t = 2.5 it goes 6, -9, 13.5, -20.25.
  const Case cases[] = {
      {6.0f, {-9.0f, -4.5f, -6.75f}},    // t = 1.5: past the target and back, closing in
      {10.0f, {-15.0f, 7.5f, -26.25f}},  // t = 2.5: the distance grows by half each frame
  };
  for (const Case& test : cases) {
    Prepare({{"lastPage", 3}, {"defaultPage", 1}, {"slideSpeed", test.slideSpeed}});
  }
  for (const Case& test : cases) {
    SCOPED_TRACE("slideSpeed " + std::to_string(test.slideSpeed));
    LoadNext();
    for (float expected : test.x) {
      RunFrames(1, 0.25);
      // Exact comparison works because the speeds, the frame time and all the positions are binary
      // fractions that a float holds without rounding.
      EXPECT_EQ(X(), expected);
    }
  }
}

// Each run is a start of the program: the store opened on the same file, an engine over the same data, the
// engine released and the store closed at the end, as the program does at exit.
class PagerRestartTest : public ::testing::Test {
 protected:
  PagerRestartTest() {
    // This fixture derives from the plain test class, so it registers the engine's types and
    // resets the store itself.
    engine::RegisterEngineTypes();
    RegisterWidgetTypes();
    PreferenceStore::Instance().Reset();
    Write("scenes/registry.json", R"({"scenes": ["pager"]})");
    Write("scenes/pager.json", PagerScene({{"lastPage", 3}, {"remember", true}}));
  }
  ~PagerRestartTest() override { PreferenceStore::Instance().Reset(); }

  // The pager given to play lives in the engine of this run, so play must not keep the reference.
  // An ASSERT inside play leaves play only, and the store is still closed afterwards.
  void Run(const std::function<void(engine::detail::Engine&, VGUIPager&)>& play) {
    ASSERT_TRUE(PreferenceStore::Instance().Open(prefs.File("prefs.sqlite")));
    {
      // The inner block ends the engine's life before Close is called, so the store is still open
      // while the engine is released.
      engine::detail::Engine engine(engine::DataSource::OpenFolder(data.path()));
      engine.LoadScene("pager");
      play(engine, *GameObject::Find("Strip")->GetComponent<VGUIPager>());
    }
    PreferenceStore::Instance().Close();
  }

 private:
  void Write(const std::string& path, const std::string& text) {
    const std::filesystem::path file = data.path() / path;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before an engine reads it.
    std::ofstream(file, std::ios::binary) << text;
  }

  testing_support::TempDir data;
  // Belongs to the fixture and not to a run, so the second Run of a test opens the file the first
  // one left.
  testing_support::TempDir prefs;
  engine::detail::LogCapture log{false};
};

TEST_F(PagerRestartTest, TheRememberedPageSurvivesARestart) {
  Run([](engine::detail::Engine& engine, VGUIPager& pager) {
    ASSERT_EQ(pager.page, 0);
    pager.gameObject().SendMessage("Next");
    engine.RunFrame(1.0 / 60.0);
    // No frame follows this step, so page 2 has to reach the file without another frame running.
    pager.gameObject().SendMessage("Next");
  });
  Run([](engine::detail::Engine& engine, VGUIPager& pager) {
    EXPECT_EQ(pager.page, 2);
    EXPECT_EQ(pager.targetX, -12.0f);
    EXPECT_EQ(Buttons(pager), "prev shown, next shown");
    EXPECT_EQ(pager.transform().position().x, 0.0f) << "it slides from the scene position";
    engine.RunFrame(1.0 / 60.0);
    EXPECT_LT(pager.transform().position().x, 0.0f);
  });
}

}  // namespace
