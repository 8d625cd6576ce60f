#pragma once
// The pictures that name the racers on the results' ranking lines: a car seen from above in the colour of
// the racer's car body, and beside it the racer's name in white stroke letters. They are drawn for the
// lists' dark row backing, which shows through everywhere but the car and the letters.

#include <cairo.h>

namespace artgen {

// Who a ranking line's racer is: in a single player's race the player and the kind of line raced
// against, in a race of several players the player's number.
enum class RacerBadge { kYou, kCourseLine, kOwnBest, kOnlineLine, kPlayer1, kPlayer2, kPlayer3 };

// Laid out on a 256 x 64 grid. Throws std::runtime_error when the name has a letter without strokes.
void DrawRacerBadge(cairo_t* context, double width, double height, RacerBadge badge);

}  // namespace artgen
