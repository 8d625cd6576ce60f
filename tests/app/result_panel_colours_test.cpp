// Every text on the result panels stands out from what is behind it by at least 4.5 to 1, the contrast
// the web's accessibility guidelines ask of normal text, reckoned from the race screen's own colours: the
// text mesh's colour times its material's, over the pictures of the quads behind it, each laid over the
// next, down to the course, which shows through the translucent panel as its lightest or its darkest
// ground. A list line's label is reckoned in the red that marks the player's own line as well.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/file_bytes.hpp"
#include "tests/app/race_screen_layout.hpp"

namespace {

using app_test::Rgb;

constexpr double kLeastContrast = 4.5;
// The texts filled in while the game runs are reckoned as long as this.
constexpr const char* kFilledText = "Name 00:00.00";
// Points along a text where what is behind it is read.
constexpr int kSamples = 7;

const Rgb kMarkRed{255, 0, 0};
const Rgb kLightestGround{255, 255, 255};
const Rgb kDarkestGround{0, 0, 0};

// What one screen of the results shows together.
struct ResultScreen {
  std::string name;
  std::vector<std::string> panels;
};

void PrintTo(const ResultScreen& screen, std::ostream* out) { *out << screen.name; }

const std::vector<ResultScreen> kScreens = {
    {"single result", {"finishBasePanel", "finishCommonPanel", "singleResultPanel"}},
    {"multi result", {"finishBasePanel", "finishCommonPanel", "multiResultPanel"}},
    {"online result", {"finishBasePanel", "finishCommonPanel", "onlineResultPanel"}},
    {"online error", {"finishBasePanel", "finishCommonPanel", "onlineErrorPanel"}},
    {"waiting", {"finishBasePanel", "waiting"}},
    {"menu loading", {"finishBasePanel", "menuLoading"}},
};

const app_test::RaceScreenLayout& Layout() {
  static const app_test::RaceScreenLayout layout;
  return layout;
}

Rgb Times(const Rgb& colour, const std::vector<double>& tint) {
  return {colour.red * tint[0], colour.green * tint[1], colour.blue * tint[2]};
}

Rgb Over(const Rgb& top, double alpha, const Rgb& below) {
  return {top.red * alpha + below.red * (1 - alpha), top.green * alpha + below.green * (1 - alpha),
          top.blue * alpha + below.blue * (1 - alpha)};
}

std::vector<double> TextMaterialColour(const std::string& id) {
  const std::string material =
      Layout().Component(id, "MeshRenderer")->at("fields").at("material").at("asset").get<std::string>();
  const nlohmann::json description =
      nlohmann::json::parse(engine::detail::ReadFileBytes("assets/" + material));
  return description.value("color", std::vector<double>{1, 1, 1, 1});
}

// The labels that list lines colour to mark a line.
bool IsListLabel(const std::vector<std::string>& ids, const std::string& id) {
  return std::any_of(ids.begin(), ids.end(), [&](const std::string& line) {
    const nlohmann::json* component = Layout().Component(line, "VGUITextListLine");
    return component != nullptr && component->at("fields").at("label").at("ref") == id;
  });
}

class ResultPanelColours : public ::testing::TestWithParam<ResultScreen> {
 protected:
  // What the screen shows at the point behind a text at that depth, over the given ground.
  Rgb Behind(engine::Vector2 point, double depth, const Rgb& ground) const {
    std::vector<std::string> quads;
    for (const std::string& id : shown_) {
      if (Layout().Component(id, "MeshFilter") == nullptr || Layout().PictureFile(id).empty()) continue;
      if (Layout().Depth(id) > depth && Layout().Place(id).Contains(point)) quads.push_back(id);
    }
    // The furthest first, each nearer one laid over it.
    std::sort(quads.begin(), quads.end(), [](const std::string& a, const std::string& b) {
      return Layout().Depth(a) > Layout().Depth(b);
    });
    Rgb seen = ground;
    for (const std::string& id : quads) {
      const app_test::ScreenRect place = Layout().Place(id);
      const double u = (point.x - (place.centre.x - place.size.x / 2)) / place.size.x;
      const double v = (point.y - (place.centre.y - place.size.y / 2)) / place.size.y;
      double alpha = 0.0;
      const Rgb colour = Layout().LoadPicture(Layout().PictureFile(id)).At(u, v, &alpha);
      seen = Over(colour, alpha, seen);
    }
    return seen;
  }

  void SetUp() override {
    for (const std::string& panel : GetParam().panels) {
      const std::vector<std::string> ids = Layout().Subtree(panel);
      shown_.insert(shown_.end(), ids.begin(), ids.end());
    }
  }

  std::vector<std::string> shown_;
};

TEST_P(ResultPanelColours, EveryTextStandsOutFromWhatIsBehindIt) {
  int texts = 0;
  for (const std::string& id : shown_) {
    const nlohmann::json* mesh = Layout().Component(id, "TextMesh");
    if (mesh == nullptr) continue;
    ++texts;
    const nlohmann::json& fields = mesh->at("fields");
    const Rgb ink = Times(Times({255, 255, 255}, fields.value("color", std::vector<double>{1, 1, 1, 1})),
                          TextMaterialColour(id));
    std::vector<Rgb> inks{ink};
    if (IsListLabel(shown_, id))
      inks.push_back(Times(kMarkRed, {ink.red / 255, ink.green / 255, ink.blue / 255}));
    // Anchored at the middle of its left end (3) or at its middle (4).
    const int anchor = fields.value("anchor", 0);
    const double width = Layout().TextWidth(id, kFilledText);
    const engine::Vector2 at = Layout().Place(id).centre;
    const double left = anchor % 3 == 0 ? at.x : at.x - width / 2;
    for (int s = 0; s < kSamples; ++s) {
      const engine::Vector2 point(static_cast<float>(left + width * (0.05 + 0.9 * s / (kSamples - 1))), at.y);
      for (const Rgb& ground : {kLightestGround, kDarkestGround}) {
        const Rgb behind = Behind(point, Layout().Depth(id), ground);
        for (const Rgb& colour : inks) {
          EXPECT_GE(app_test::Contrast(colour, behind), kLeastContrast)
              << id << " at x " << point.x << ": text (" << colour.red << ", " << colour.green << ", "
              << colour.blue << ") on (" << behind.red << ", " << behind.green << ", " << behind.blue << ")";
        }
      }
    }
  }
  EXPECT_GT(texts, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultPanelColours, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ResultScreen>& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

}  // namespace
