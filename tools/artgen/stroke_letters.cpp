/*
 * Draws single characters as polylines from a fixed table, scaled into a box the caller gives.
 * Both public functions look the character up through Find, so HasStrokes is true for exactly the
 * characters StrokeCharacter can draw. A caller that must not lose a letter asks HasStrokes first,
 * because StrokeCharacter skips an unknown one silently. The lookup compares exactly, so
 * lower-case letters are unknown.
 */
#include "tools/artgen/stroke_letters.hpp"

#include <span>
#include <vector>

namespace artgen {
namespace {

using Stroke = std::vector<Point>;

struct StrokedCharacter {
  char character;
  // Each stroke needs at least one point, because StrokeCharacter reads its front unchecked. A
  // closed shape such as 'O' repeats its first point at the end.
  std::vector<Stroke> strokes;
};

const std::vector<StrokedCharacter>& Characters() {
  // Built on the first call and kept until the program ends, so the pointers Find returns into it
  // stay valid.
  static const std::vector<StrokedCharacter> characters{
      {'A', {{{0, 6}, {2, 0}, {4, 6}}, {{0.7, 4}, {3.3, 4}}}},
      {'B', {{{0, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}}}},
      {'C', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}}},
      {'D', {{{0, 0}, {0, 6}, {2.5, 6}, {4, 4.5}, {4, 1.5}, {2.5, 0}, {0, 0}}}},
      {'E', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
      {'F', {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}}},
      {'G', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3.5}, {2.5, 3.5}}}},
      {'H', {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}}},
      {'I', {{{1, 0}, {3, 0}}, {{2, 0}, {2, 6}}, {{1, 6}, {3, 6}}}},
      {'J', {{{4, 0}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
      {'K', {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.5}}, {{1.3, 2.7}, {4, 6}}}},
      {'L', {{{0, 0}, {0, 6}, {4, 6}}}},
      {'M', {{{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}}},
      {'N', {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
      {'O', {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
      {'P', {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}}},
      {'Q', {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}, {{2.5, 4.5}, {4, 6}}}},
      {'R', {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{2, 3}, {4, 6}}}},
      {'S',
       {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
      {'T', {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}}},
      {'U', {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}}},
      {'V', {{{0, 0}, {2, 6}, {4, 0}}}},
      {'W', {{{0, 0}, {1, 6}, {2, 2.5}, {3, 6}, {4, 0}}}},
      {'X', {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}}},
      {'Y', {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}}},
      {'Z', {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}}},
      {'1', {{{0.8, 1.2}, {2.2, 0}, {2.2, 6}}, {{0.8, 6}, {3.6, 6}}}},
      {'2', {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2.2}, {0, 6}, {4, 6}}}},
      {'3', {{{0, 0}, {4, 0}, {1.8, 2.6}, {3, 2.6}, {4, 3.6}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
      {'<', {{{4, 3}, {0, 3}}, {{1.5, 1.5}, {0, 3}, {1.5, 4.5}}}},
      {'|', {{{4, 0.5}, {4, 4}, {0, 4}}, {{1.5, 2.5}, {0, 4}, {1.5, 5.5}}}},
      {' ', {{{0, 4.5}, {0, 6}, {4, 6}, {4, 4.5}}}},
  };
  return characters;
}

const StrokedCharacter* Find(char character) {
  for (const StrokedCharacter& stroked : Characters()) {
    if (stroked.character == character) return &stroked;
  }
  return nullptr;
}

}  // namespace

bool HasStrokes(char character) { return Find(character) != nullptr; }

void StrokeCharacter(cairo_t* context, char character, Rect box, double lineWidth, Colour colour) {
  const StrokedCharacter* stroked = Find(character);
  if (stroked == nullptr) return;
  // Drops any path left on the context, which would otherwise be stroked along with the letter.
  cairo_new_path(context);
  for (const Stroke& stroke : stroked->strokes) {
    // Moving starts a new subpath, so the pen lifts between strokes. In a box at (76, 17), 15 wide
    // and 30 high, the bar of 'A' starts at (0.7, 4), which lands at x = 76 + 0.7 / 4 * 15 =
    // 78.625 and y = 17 + 4 / 6 * 30 = 37.
    cairo_move_to(context, box.x + stroke.front().x / 4 * box.width,
                  box.y + stroke.front().y / 6 * box.height);
    for (const Point& point : std::span(stroke).subspan(1)) {
      cairo_line_to(context, box.x + point.x / 4 * box.width, box.y + point.y / 6 * box.height);
    }
  }
  cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
  // Not scaled with the box: where a letter touches the box's side, the stroke reaches half this
  // width beyond it.
  cairo_set_line_width(context, lineWidth);
  SetColour(context, colour);
  // One call strokes the whole letter, so crossing strokes do not add up where the colour is
  // translucent.
  cairo_stroke(context);
}

}  // namespace artgen
