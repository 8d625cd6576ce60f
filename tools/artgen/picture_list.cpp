#include "tools/artgen/picture_list.hpp"

#include <array>
#include <bit>

#include "tools/artgen/icon_art.hpp"
#include "tools/artgen/widget_art.hpp"

namespace artgen {
namespace {

template <ButtonState state>
void Button(cairo_t* context, double width, double height) {
  DrawButton(context, width, height, state);
}

template <ArrowDirection direction>
void Arrow(cairo_t* context, double width, double height) {
  DrawArrow(context, width, height, direction);
}

constexpr std::array kPictures{
    Picture{"button_normal.png", 256, 64, Button<ButtonState::kNormal>},
    Picture{"button_pressed.png", 256, 64, Button<ButtonState::kPressed>},
    Picture{"button_disabled.png", 256, 64, Button<ButtonState::kDisabled>},
    Picture{"square_normal.png", 64, 64, Button<ButtonState::kNormal>},
    Picture{"square_pressed.png", 64, 64, Button<ButtonState::kPressed>},
    Picture{"square_disabled.png", 64, 64, Button<ButtonState::kDisabled>},
    Picture{"panel_large.png", 512, 256, DrawPanel},
    Picture{"panel_small.png", 256, 128, DrawPanel},
    Picture{"popup_wide.png", 512, 128, DrawPopup},
    Picture{"popup_square.png", 256, 256, DrawPopup},
    Picture{"lock.png", 64, 64, DrawLock},
    Picture{"medal_none.png", 64, 64, DrawEmptyMedal},
    Picture{"medal_win.png", 64, 64, DrawWonMedal},
    Picture{"check.png", 64, 64, DrawCheck},
    Picture{"arrow_left.png", 64, 64, Arrow<ArrowDirection::kLeft>},
    Picture{"arrow_right.png", 64, 64, Arrow<ArrowDirection::kRight>},
    Picture{"white.png", 8, 8, DrawWhite},
    Picture{"dot.png", 32, 32, DrawDot},
};

// Textures with power-of-two sides work with every filter and wrap mode.
constexpr bool AllSidesPowersOfTwo() {
  for (const Picture& picture : kPictures) {
    if (!std::has_single_bit(static_cast<unsigned>(picture.width)) ||
        !std::has_single_bit(static_cast<unsigned>(picture.height))) {
      return false;
    }
  }
  return true;
}
static_assert(AllSidesPowersOfTwo());

}  // namespace

std::span<const Picture> Pictures() { return kPictures; }

}  // namespace artgen
