/*
 * Holds the table of pictures the tool makes, each with its file name, pixel size and drawing
 * function, and hands it out as a span. The templates adapt drawing functions that need one more
 * argument to the plain signature the table stores. The table is a compile-time constant, which
 * lets the size rule be checked while building. A new picture takes one row, plus an entry in
 * kScreenSized if a side is not a power of two.
 */
#include "tools/artgen/picture_list.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>

#include "app/key_picture_layout.hpp"
#include "tools/artgen/icon_art.hpp"
#include "tools/artgen/keyboard_art.hpp"
#include "tools/artgen/race_art.hpp"
#include "tools/artgen/racer_art.hpp"
#include "tools/artgen/widget_art.hpp"

namespace artgen {
namespace {

// Picture::draw is a plain function pointer and cannot carry a captured value, so the state is a
// template argument. Button<ButtonState::kPressed> is thus a function of its own with the
// signature the table needs.
template <ButtonState state>
void Button(cairo_t* context, double width, double height) {
  DrawButton(context, width, height, state);
}

// Fixes the direction at compile time, so the two arrow rows hold different pointers that both
// lead to DrawArrow.
template <ArrowDirection direction>
void Arrow(cairo_t* context, double width, double height) {
  DrawArrow(context, width, height, direction);
}

// Each badge named in the table gets its own instance. A badge added to the enum yields no picture
// until a row here uses it.
template <RacerBadge badge>
void Racer(cairo_t* context, double width, double height) {
  DrawRacerBadge(context, width, height, badge);
}

// The pattern is chosen by the row, not derived from the file name, so the two have to be kept in
// step by hand.
template <FlagPattern pattern>
void Flag(cairo_t* context, double width, double height) {
  DrawPatternFlag(context, width, height, pattern);
}

// The array's length is deduced from the rows. One function may serve several shapes:
// Button<ButtonState::kNormal> is drawn at 256 x 64, 64 x 64 and 256 x 128, so it has to work from
// the size it is given. File names must be unique, since the later of two rows sharing a name
// would overwrite the earlier one's file, and --check would then report the earlier row wherever
// their bytes differ.
constexpr std::array kPictures{
    Picture{"textures/ui/button_normal.png", 256, 64, Button<ButtonState::kNormal>},
    Picture{"textures/ui/button_pressed.png", 256, 64, Button<ButtonState::kPressed>},
    Picture{"textures/ui/button_disabled.png", 256, 64, Button<ButtonState::kDisabled>},
    Picture{"textures/ui/square_normal.png", 64, 64, Button<ButtonState::kNormal>},
    Picture{"textures/ui/square_pressed.png", 64, 64, Button<ButtonState::kPressed>},
    Picture{"textures/ui/square_disabled.png", 64, 64, Button<ButtonState::kDisabled>},
    // The level list's buttons, twice as wide as high.
    Picture{"textures/ui/tile_normal.png", 256, 128, Button<ButtonState::kNormal>},
    Picture{"textures/ui/tile_disabled.png", 256, 128, Button<ButtonState::kDisabled>},
    Picture{"textures/ui/panel_large.png", 512, 256, DrawPanel},
    Picture{"textures/ui/panel_small.png", 256, 128, DrawPanel},
    Picture{"textures/ui/popup_wide.png", 512, 128, DrawPopup},
    Picture{"textures/ui/popup_square.png", 256, 256, DrawPopup},
    Picture{"textures/ui/row_backing.png", 256, 32, DrawRowBacking},
    Picture{"textures/ui/lock.png", 64, 64, DrawLock},
    Picture{"textures/ui/medal_none.png", 64, 64, DrawEmptyMedal},
    Picture{"textures/ui/medal_win.png", 64, 64, DrawWonMedal},
    Picture{"textures/ui/check.png", 64, 64, DrawCheck},
    Picture{"textures/ui/arrow_left.png", 64, 64, Arrow<ArrowDirection::kLeft>},
    Picture{"textures/ui/arrow_right.png", 64, 64, Arrow<ArrowDirection::kRight>},
    Picture{"textures/ui/white.png", 8, 8, DrawWhite},
    Picture{"textures/ui/dot.png", 32, 32, DrawDot},
    Picture{"textures/ui/keyboard.png", key_picture::kWidth, key_picture::kHeight, DrawKeyboard},
    Picture{"textures/race/line_arrow.png", 32, 32, DrawLineArrow},
    Picture{"textures/race/line_dot.png", 32, 32, DrawLineDot},
    Picture{"textures/race/finger_ring.png", 64, 64, DrawFingerRing},
    Picture{"textures/race/start_arrow.png", 64, 64, DrawStartArrow},
    Picture{"textures/race/start_target.png", 64, 64, DrawStartTarget},
    Picture{"textures/race/gate_start.png", 128, 16, DrawStartGate},
    Picture{"textures/race/gate_next.png", 128, 16, DrawNextGate},
    Picture{"textures/race/gate_finish.png", 128, 16, DrawFinishGate},
    Picture{"textures/race/car_body.png", 32, 64, DrawCarBody},
    Picture{"textures/race/meter_bar.png", 32, 128, DrawMeterBar},
    Picture{"textures/race/waiting.png", 64, 64, DrawWaiting},
    // The results' ranking lines name each racer with one of these.
    Picture{"textures/race/racer_you.png", 256, 64, Racer<RacerBadge::kYou>},
    Picture{"textures/race/racer_course.png", 256, 64, Racer<RacerBadge::kCourseLine>},
    Picture{"textures/race/racer_own_best.png", 256, 64, Racer<RacerBadge::kOwnBest>},
    Picture{"textures/race/racer_online.png", 256, 64, Racer<RacerBadge::kOnlineLine>},
    Picture{"textures/race/racer_player1.png", 256, 64, Racer<RacerBadge::kPlayer1>},
    Picture{"textures/race/racer_player2.png", 256, 64, Racer<RacerBadge::kPlayer2>},
    Picture{"textures/race/racer_player3.png", 256, 64, Racer<RacerBadge::kPlayer3>},
    // Flags by the score service's keys, which the race screen loads by name.
    Picture{"resources/flags/flag_xx.png", 64, 32, Flag<FlagPattern::kUnknown>},
    Picture{"resources/flags/flag_red.png", 64, 32, Flag<FlagPattern::kRed>},
    Picture{"resources/flags/flag_blue.png", 64, 32, Flag<FlagPattern::kBlue>},
    Picture{"resources/flags/flag_green.png", 64, 32, Flag<FlagPattern::kGreen>},
    Picture{"resources/flags/flag_gold.png", 64, 32, Flag<FlagPattern::kGold>},
};

// Drawn by the GUI at their own size, never stretched or repeated, so their sides need not be powers
// of two.
constexpr std::array<std::string_view, 1> kScreenSized{"textures/ui/keyboard.png"};

// Textures with power-of-two sides work with every filter and wrap mode.
constexpr bool AllSidesPowersOfTwo() {
  for (const Picture& picture : kPictures) {
    // Matched by the full file name, so renaming an exempt picture in the table means renaming it
    // in kScreenSized too. Otherwise its sides are tested like the rest.
    if (std::find(kScreenSized.begin(), kScreenSized.end(), picture.fileName) != kScreenSized.end()) continue;
    // True for exactly one set bit: 64 and 256 pass, while 96 (64 + 32) and 0 fail. The casts are
    // needed because has_single_bit accepts only unsigned types.
    if (!std::has_single_bit(static_cast<unsigned>(picture.width)) ||
        !std::has_single_bit(static_cast<unsigned>(picture.height))) {
      return false;
    }
  }
  return true;
}
// A row with a wrong size stops the build here, before the tool can write such a picture. This
// works only while the table and everything in it stay constexpr.
static_assert(AllSidesPowersOfTwo());

}  // namespace

// The span views the static table without copying it, so it stays valid for the whole run. Row
// order is the order in which files are written and differences reported.
std::span<const Picture> Pictures() { return kPictures; }

}  // namespace artgen
