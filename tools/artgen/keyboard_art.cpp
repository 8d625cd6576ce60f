/*
 * Paints the keyboard's panel, then one cap for each run of equal characters in the layout's rows.
 * DrawKeyboard scales the context first, so the coordinates after that, including those in
 * DrawCap, are in layout units whatever the picture's size. Row extents and key widths come from
 * the app's own layout, so the caps move with it.
 */
#include "tools/artgen/keyboard_art.hpp"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/key_picture_layout.hpp"
#include "tools/artgen/stroke_letters.hpp"

namespace artgen {
namespace {

constexpr double kCapGap = 3;
constexpr double kCapRadius = 6;
constexpr double kLetterWidth = 12;
constexpr double kLetterHeight = 18;
constexpr double kSymbolWidth = 22;
constexpr double kStrokeWidth = 2.6;

bool IsCommand(char key) {
  return key == ' ' || key == OnScreenKeyboard::backspaceKey || key == OnScreenKeyboard::enterKey;
}

// A cap from x0 to x1 in the row at y, its key's symbol in the middle.
void DrawCap(cairo_t* context, char key, double x0, double x1, double y) {
  // Tested before anything of this cap is painted: a key added to the layout without strokes stops
  // the render instead of leaving a blank cap.
  if (!HasStrokes(key))
    throw std::runtime_error(std::string("the keyboard has a key without strokes: ") + key);
  const Rect cap = Rect{x0, y, x1 - x0, key_picture::kRowHeight}.Inset(kCapGap);
  FillRoundedRectangle(context, {cap.x, cap.y + 2, cap.width, cap.height - 2}, kCapRadius,
                       IsCommand(key) ? palette::kGreyLip : palette::kOrangeLip);
  // The face covers most of the lip painted before it. The lip reaches the cap's bottom and the
  // face ends 3 units above, which leaves a darker edge showing below.
  FillRoundedRectangle(context, {cap.x, cap.y, cap.width, cap.height - 3}, kCapRadius,
                       IsCommand(key) ? palette::kGrey : palette::kOrange);
  const double width = IsCommand(key) ? kSymbolWidth : kLetterWidth;
  const double middleX = (x0 + x1) / 2;
  // The face is 3 units shorter than the cap at the bottom, so its middle lies 1.5 above the row's
  // middle.
  const double middleY = y + key_picture::kRowHeight / 2.0 - 1.5;
  StrokeCharacter(context, key, {middleX - width / 2, middleY - kLetterHeight / 2, width, kLetterHeight},
                  kStrokeWidth, palette::kWhite);
}

}  // namespace

void DrawKeyboard(cairo_t* context, double width, double height) {
  cairo_scale(context, width / key_picture::kWidth, height / key_picture::kHeight);
  FillRoundedRectangle(context, {0, 0, key_picture::kWidth, key_picture::kHeight}, 8, palette::kSlateRim);
  FillRoundedRectangle(context, Rect{0, 0, key_picture::kWidth, key_picture::kHeight}.Inset(2), 6,
                       palette::kSlateDeep);
  const std::vector<key_picture::Row> rows = key_picture::Rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const key_picture::Row& row = rows[r];
    const double y = static_cast<double>(r) * key_picture::kRowHeight;
    // A run of one character is one cap; the last one reaches to the row's end.
    for (std::size_t first = 0; first < row.keys.size();) {
      // One past the run's last key. For keys "aab" the first run is 0 to 2 and its cap is two key
      // widths wide; the next starts at 2 and stretches to row.x1.
      std::size_t end = first + 1;
      while (end < row.keys.size() && row.keys[end] == row.keys[first]) ++end;
      const double x0 = row.x0 + static_cast<double>(first) * OnScreenKeyboard::keyWidth;
      const double x1 =
          end == row.keys.size() ? row.x1 : row.x0 + static_cast<double>(end) * OnScreenKeyboard::keyWidth;
      DrawCap(context, row.keys[first], x0, x1, y);
      first = end;
    }
  }
}

}  // namespace artgen
