// The small shared helpers: time texts, decimals, screen coordinates, arrays,
// stored truth values, fragments and rectangles.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/errors.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/prefs/preference_store.hpp"
#include "game/array_util.hpp"
#include "game/math_util.hpp"
#include "game/player_prefs_bool.hpp"
#include "game/rect_util.hpp"
#include "game/screen_coords.hpp"
#include "game/string_util.hpp"
#include "game/time_format.hpp"

namespace {

using engine::Rect;
using engine::Vector2;

// Each row pairs a formatter with a time and its full text. -0.25 s comes out as seconds -1 and
// hundredths -25; both are below 10, so the pad goes in front of the minus sign, giving "0-1" and
// "0-25". `SecondsTenths` still prints two places: 7.25 is cut to 7.2 and then closed with a 0.
TEST(TimeFormat, KeepsEveryDigitOfTheFloatTime) {
  static_assert(TimeFormat::kSeparator == '.' && TimeFormat::kPad == '0',
                "the expected texts below spell the separator and the pad");
  struct Case {
    std::string (*format)(float);
    float t;
    const char* expected;
  };
  const Case cases[] = {
      // 5.37 is just below 5.37 as a float, and the hundredths are cut, not rounded.
      {TimeFormat::SecondsHundredths, 5.37f, "05.36"},
      {TimeFormat::SecondsHundredths, 2.3f, "02.29"},
      {TimeFormat::SecondsHundredths, 12.07f, "12.06"},
      {TimeFormat::SecondsHundredths, 125.2f, "125.19"},
      {TimeFormat::SecondsHundredths, 0.0f, "00.00"},
      {TimeFormat::SecondsHundredths, 83.5f, "83.50"},
      {TimeFormat::SecondsHundredths, -0.25f, "0-1.0-25"},
      {TimeFormat::MinutesSecondsHundredths, 83.5f, "1.23.50"},
      {TimeFormat::MinutesSecondsHundredths, 65.37f, "1.05.37"},
      {TimeFormat::SecondsTenths, 7.25f, "07.20"},
      {TimeFormat::MinutesSeconds, -1.5f, "0.0-1"},
      {TimeFormat::MinutesSeconds, 600.0f, "10.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.format(c.t), c.expected) << c.t;
}

TEST(TimeFormat, TimesThatAreNotFiniteAreAnOverflow) {
  for (float t : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    EXPECT_THROW(TimeFormat::SecondsHundredths(t), engine::OverflowError);
    // The negated value brings in negative infinity as well; NaN stays NaN.
    EXPECT_THROW(TimeFormat::SecondsTenths(-t), engine::OverflowError);
    EXPECT_THROW(TimeFormat::MinutesSecondsHundredths(t), engine::OverflowError);
    EXPECT_THROW(TimeFormat::MinutesSeconds(t), engine::OverflowError);
  }
  // Beyond 32 bits the seconds wrap: 2^32 s has the low 32 bits 0.
  EXPECT_EQ(TimeFormat::MinutesSeconds(4294967296.0f), "0.00");
}

// Unlike the time texts, 5.37 stays 5.37 at two decimals: the float lies just below 5.37, but its
// product with 100 rounds to 537 before the floor is taken. Flooring goes downwards for negatives
// too, so -1.234 becomes -1.3.
TEST(MathUtil, FloorsToDecimalsAfterRoundingTheScaledValue) {
  EXPECT_EQ(MathUtil::FloorToDecimals(7.999f, 0), 7.0f);
  EXPECT_EQ(MathUtil::FloorToDecimals(5.37f, 2), 5.37f);
  EXPECT_EQ(MathUtil::FloorToDecimals(5.37f, 1), 5.3f);
  EXPECT_EQ(MathUtil::FloorToDecimals(-1.234f, 1), -1.3f);
  EXPECT_TRUE(std::isnan(MathUtil::FloorToDecimals(1.5f, -1)));
  // 10^10 keeps its low 32 bits, 1410065408.
  EXPECT_EQ(MathUtil::FloorToDecimals(1.0f, 10), 1.0f);
  // 10^19 is beyond the signed 64-bit range, whose top is about 9.22 * 10^18, and throws, whereas
  // 10^10 above only wraps.
  EXPECT_THROW(MathUtil::FloorToDecimals(1.0f, 19), engine::OverflowError);
}

// Pixel y 80 of 320 is a quarter of the height and becomes 1 - 0.25 = 0.75. Without clamping, y
// 400 gives 1 - 1.25 = -0.25.
TEST(ScreenCoords, MirrorsTheVerticalAxis) {
  const Vector2 screen(480, 320);
  for (bool clamp : {false, true}) {
    EXPECT_EQ(ScreenCoords::PixelsToNormalized({240, 80}, screen, clamp), Vector2(0.5f, 0.75f));
  }
  EXPECT_EQ(ScreenCoords::PixelsToNormalized({-10, 400}, screen, true), Vector2(0, 0));
  const Vector2 outside = ScreenCoords::PixelsToNormalized({-10, 400}, screen, false);
  EXPECT_FLOAT_EQ(outside.x, -10.0f / 480.0f);  // -0.0208333
  EXPECT_FLOAT_EQ(outside.y, -0.25f);

  // Clamping comes before the mirroring: (1.5, -1) is first limited to (1, 0), and y 0 is then
  // pixel row 320.
  EXPECT_EQ(ScreenCoords::NormalizedToPixels({1.5f, -1}, screen, true), Vector2(480, 320));
  // The first point lies off the screen, so it returns only because neither direction clamps.
  for (const Vector2 p : {Vector2(-10, 400), Vector2(123, 45), Vector2(479, 1)}) {
    const Vector2 back =
        ScreenCoords::NormalizedToPixels(ScreenCoords::PixelsToNormalized(p, screen, false), screen, false);
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
  }
}

TEST(ArrayUtil, JoinsIntoANewArray) {
  const std::vector<int> a{1, 2};
  EXPECT_EQ(ArrayUtil::ConcatInt(a, {3}), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(a, (std::vector<int>{1, 2}));
  EXPECT_TRUE(ArrayUtil::ConcatInt({}, {}).empty());
  EXPECT_EQ(ArrayUtil::ConcatVector2({{1, 2}}, {{3, 4}}), (std::vector<Vector2>{{1, 2}, {3, 4}}));
  EXPECT_EQ(ArrayUtil::ConcatVector3({}, {{1, 2, 3}}), (std::vector<engine::Vector3>{{1, 2, 3}}));
}

// The store is one instance shared by the whole process, so it is emptied before and after to keep
// other tests apart. False is stored as 0, not by removing the key: `GetInt` returns 0 and not its
// default of -1. An integer 2 and a string "1" both read as false.
TEST(PlayerPrefsBool, OnlyAStoredOneIsTrue) {
  engine::detail::PreferenceStore::Instance().Reset();
  PlayerPrefsBool::SetBool("sound", true);
  PlayerPrefsBool::SetBool("music", false);
  engine::PlayerPrefs::SetInt("other", 2);
  engine::PlayerPrefs::SetString("text", "1");
  EXPECT_TRUE(PlayerPrefsBool::GetBool("sound"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("music", -1), 0);
  for (const char* key : {"music", "other", "text", "never stored"})
    EXPECT_FALSE(PlayerPrefsBool::GetBool(key));
  engine::detail::PreferenceStore::Instance().Reset();
}

// An empty fragment is found in every text, even an empty one, but an empty list finds nothing.
TEST(StringUtil, FindsAnyFragment) {
  EXPECT_TRUE(StringUtil::ContainsAny("mali-400 mp", {"adreno", "mali"}));
  EXPECT_FALSE(StringUtil::ContainsAny("mali-400 mp", {"Mali", "sgx"})) << "case-sensitive";
  EXPECT_FALSE(StringUtil::ContainsAny("anything", {}));
  EXPECT_TRUE(StringUtil::ContainsAny("", {"x", ""}));
}

// Scaling by 2 keeps the centre (60, 45), so the left edge is 60 - 100 = -40 and the top 45 - 50 =
// -5. Moving by 0.5 covers half the way from centre (5, 5) to (105, 5), and a factor of 2
// overshoots. The last case scales the corner's offset from (240, 160), giving (120, 80), and
// leaves the size alone.
TEST(RectUtil, MovesAndScalesRectangles) {
  EXPECT_EQ(RectUtil::ScaleAroundCentre({10, 20, 100, 50}, 2), Rect(-40, -5, 200, 100));
  EXPECT_EQ(RectUtil::ScaleAroundCentre({10, 20, 100, 50}, 1), Rect(10, 20, 100, 50));
  EXPECT_EQ(RectUtil::CentredAt({0, 0, 100, 50}, {240, 160}), Rect(190, 135, 100, 50));
  EXPECT_EQ(RectUtil::MoveTowardsCentre({0, 0, 10, 10}, {105, 5}, 0.5), Rect(50, 0, 10, 10));
  EXPECT_EQ(RectUtil::MoveTowardsCentre({0, 0, 10, 10}, {105, 5}, 2), Rect(200, 0, 10, 10));
  EXPECT_EQ(RectUtil::ScalePositionAboutScreenCentre({0, 0, 10, 10}, 0.5), Rect(120, 80, 10, 10));
}

}  // namespace
