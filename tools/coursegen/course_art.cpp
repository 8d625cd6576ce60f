/*
 * Draws a course with cairo, either as the full picture (DrawTrack) or as a two-tone image of
 * where the road lies (DrawSurface). Both first call UseScreen, after which the helpers work in
 * reference pixels with y up, straight from the layout's coordinates. Later strokes cover earlier
 * ones, so the order of calls decides what is seen. The helpers share the context's state: each
 * sets the colour and width it needs, and those that change the dash pattern or line cap put it
 * back.
 */
#include "tools/coursegen/course_art.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/coursegen/seeded_random.hpp"

namespace coursegen {
namespace {

// Reference pixels of kerb showing on each side of the road.
constexpr double kKerbWidth = 3;

void Paint(cairo_t* context, Colour colour, double alpha = 1.0) {
  cairo_set_source_rgba(context, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, alpha);
}

// The cap matters for factors above 1: a channel of 200 shaded by 1.4 comes to 280 and is held at
// 255.
Colour Shade(Colour colour, double factor) {
  auto channel = [factor](int value) { return std::min(255, static_cast<int>(std::lround(value * factor))); };
  return {channel(colour.red), channel(colour.green), channel(colour.blue)};
}

// The pen follows the centre curve, so width is the full width of the band, half of it on each
// side. Round joins fill the notches that would open on the outside of a bend between two straight
// pieces of the sampled curve.
void StrokeRoad(cairo_t* context, const ClosedCurve& road, double width, Colour colour) {
  RoadPath(context, road);
  Paint(context, colour);
  cairo_set_line_width(context, width);
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(context);
}

void DrawGround(cairo_t* context, const Look& look) {
  Paint(context, look.ground);
  cairo_paint(context);
  // The fixed seed puts the speckles in the same places on every run and every course. Each
  // speckle takes four draws, in the order x, y, size, colour, so adding or moving a draw changes
  // the whole pattern after it.
  SeededRandom speckles(20270102u);
  for (int i = 0; i < 1100; ++i) {
    const double x = speckles.Next() * kScreenWidth;
    const double y = speckles.Next() * kScreenHeight;
    const double size = 1.0 + speckles.Next() * 2.5;
    Paint(context, speckles.Next() < 0.5 ? look.groundSpeckle : Shade(look.ground, 1.12));
    cairo_rectangle(context, x, y, size, size);
    cairo_fill(context);
  }
}

void Circle(cairo_t* context, Vec at, double radius) {
  // Without a new sub-path, cairo would join the current point to the start of the arc with a
  // straight line.
  cairo_new_sub_path(context);
  cairo_arc(context, at.x, at.y, radius, 0, 2 * std::numbers::pi);
}

void Polygon(cairo_t* context, Vec at, double size, int corners, double turn) {
  for (int i = 0; i < corners; ++i) {
    const double angle = turn + 2 * std::numbers::pi * i / corners;
    // The reach stays between half of size and the whole of it. With six corners the cosine
    // changes sign from one corner to the next: at turn 0 the corners reach 1.0 and 0.5 of size by
    // turns, and at a turn of pi/8 all reach 0.75, a regular hexagon.
    const double reach = size * (0.75 + 0.25 * std::cos(3.0 * angle + turn));
    const double x = at.x + reach * std::cos(angle);
    const double y = at.y + reach * std::sin(angle);
    i == 0 ? cairo_move_to(context, x, y) : cairo_line_to(context, x, y);
  }
  cairo_close_path(context);
}

void DrawSceneryItem(cairo_t* context, const Look& look, const SceneryItem& item) {
  // A variety of 0.5 gives a factor of 1.0, the look's own colour; lower values darken it and
  // higher ones lighten it.
  const Colour base = Shade(look.sceneryColour, 0.85 + 0.3 * item.variety);
  const double turn = item.variety * 2 * std::numbers::pi;
  const double r = item.size / 2;
  if (look.scenery == "trees") {
    Paint(context, Shade(base, 0.6), 0.5);
    // With y up this shadow falls to the lower right, opposite the highlight. It is filled first
    // so that the crown covers most of it.
    Circle(context, item.at + Vec{1.5, -1.5}, r);
    cairo_fill(context);
    Paint(context, base);
    Circle(context, item.at, r);
    cairo_fill(context);
    Paint(context, Shade(base, 1.3));
    Circle(context, item.at + Vec{-r / 3, r / 3}, r / 2.5);
    cairo_fill(context);
  } else if (look.scenery == "rocks" || look.scenery == "ice") {
    Paint(context, base);
    Polygon(context, item.at, r, 6, turn);
    // Keeps the path, which the outline below strokes; a plain fill would clear it.
    cairo_fill_preserve(context);
    Paint(context, Shade(base, 0.6));
    cairo_set_line_width(context, 1);
    cairo_stroke(context);
  } else if (look.scenery == "houses" || look.scenery == "crates") {
    cairo_save(context);
    cairo_translate(context, item.at.x, item.at.y);
    // Houses turn in quarter turns, so a variety of 0.3 rounds to one step, 90 degrees, while
    // crates take any angle. The origin has already moved to the item, so it turns about its own
    // middle.
    cairo_rotate(context,
                 look.scenery == "houses" ? std::round(item.variety * 4) * std::numbers::pi / 2 : turn);
    Paint(context, base);
    cairo_rectangle(context, -r, -r * 0.75, 2 * r, 1.5 * r);
    cairo_fill(context);
    Paint(context, Shade(base, 0.6));
    cairo_set_line_width(context, 1.2);
    cairo_move_to(context, -r, 0);
    cairo_line_to(context, r, 0);
    cairo_stroke(context);
    cairo_restore(context);
  } else if (look.scenery == "dunes") {
    Paint(context, base, 0.8);
    cairo_save(context);
    cairo_translate(context, item.at.x, item.at.y);
    cairo_scale(context, 1.8, 0.7);
    Circle(context, {0, 0}, r);
    // The circle's points were transformed as they were added, so the path stays an ellipse after
    // the restore: a radius of 10 gives half-axes of 18 and 7.
    cairo_restore(context);
    cairo_fill(context);
  } else if (look.scenery == "lamps") {
    Paint(context, base, 0.25);
    Circle(context, item.at, r);
    cairo_fill(context);
    Paint(context, Shade(base, 1.4));
    Circle(context, item.at, 2);
    // A scenery name that matches none of the branches is drawn as reeds too; nothing is thrown.
    cairo_fill(context);
  } else {  // reeds
    Paint(context, base);
    cairo_set_line_width(context, 1.2);
    // Each move_to starts a separate blade, so one stroke draws all five. Blades are 2r long with
    // their feet r below the item's centre, so an upright one ends r above it.
    for (int i = 0; i < 5; ++i) {
      const double angle = std::numbers::pi / 2 + (i - 2) * 0.25 + (item.variety - 0.5) * 0.3;
      cairo_move_to(context, item.at.x + (i - 2) * 1.5, item.at.y - r);
      cairo_line_to(context, item.at.x + (i - 2) * 1.5 + std::cos(angle) * 2 * r,
                    item.at.y - r + std::sin(angle) * 2 * r);
    }
    cairo_stroke(context);
  }
}

void DrawCentreDashes(cairo_t* context, const ClosedCurve& road, Colour colour) {
  RoadPath(context, road);
  Paint(context, colour, 0.55);
  cairo_set_line_width(context, 1.5);
  const std::array<double, 2> dashes{10, 10};
  cairo_set_dash(context, dashes.data(), static_cast<int>(dashes.size()), 0);
  cairo_stroke(context);
  // The dash pattern stays on the context until changed, and would break up the start line and
  // walls drawn later.
  cairo_set_dash(context, nullptr, 0, 0);
}

// Two rows of squares across the road where a lap ends: the last gate, which the line must cross to
// complete a lap.
void DrawFinishLine(cairo_t* context, const CourseLayout& layout) {
  // The layout must have at least one gate, as back() on an empty list is undefined.
  const Placed& finish = layout.gates.back().place;
  const int squares = 8;
  const double side = layout.roadWidth / squares;
  const Vec along = finish.direction;
  const Vec across = along.Left();
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < squares; ++i) {
      // The rows meet on the gate, one just before it and one just after. On a road 64 wide a
      // square is 8: the first starts 32 to one side of the centre and the eighth ends 32 to the
      // other.
      const Vec corner =
          finish.at + across * (-layout.roadWidth / 2 + i * side) + along * ((row - 1) * side);
      cairo_move_to(context, corner.x, corner.y);
      for (Vec step : {along * side, across * side, along * -side})
        cairo_rel_line_to(context, step.x, step.y);
      cairo_close_path(context);
      cairo_set_source_rgb(context, (row + i) % 2 == 0 ? 0.92 : 0.1, (row + i) % 2 == 0 ? 0.92 : 0.1,
                           (row + i) % 2 == 0 ? 0.9 : 0.12);
      cairo_fill(context);
    }
  }
}

// A plain line across the road where the cars stand at the start.
void DrawStartLine(cairo_t* context, const CourseLayout& layout) {
  const Vec across = layout.startLine.direction.Left() * (layout.roadWidth / 2);
  const Vec from = layout.startLine.at - across;
  const Vec to = layout.startLine.at + across;
  cairo_set_source_rgba(context, 0.95, 0.95, 0.92, 0.85);
  cairo_set_line_width(context, 2.0);
  cairo_move_to(context, from.x, from.y);
  cairo_line_to(context, to.x, to.y);
  cairo_stroke(context);
}

// Arrowheads down the middle of the road, pointing the way to drive, one halfway between each two gates
// and so between the finish and the start gate too.
void DrawDirectionArrows(cairo_t* context, const CourseLayout& layout, const ClosedCurve& road) {
  const double length = road.Length();
  // Roads narrower than about 53 get smaller arrows: at a width of 40 the size is 6, for an arrow
  // 12 long and 12 wide.
  const double size = std::min(8.0, layout.roadWidth * 0.15);
  cairo_set_source_rgba(context, 0.97, 0.97, 0.94, 0.75);
  for (std::size_t g = 0; g < layout.gates.size(); ++g) {
    const double from = road.Nearest(layout.gates[g].place.at);
    const double to = road.Nearest(layout.gates[(g + 1) % layout.gates.size()].place.at);
    // Half the way forward is added to the start because a plain average fails across the curve's
    // seam: on a lap of 1000, gates at 900 and 100 average to 500, the far side of the course,
    // while this gives 1000. At and Direction must therefore accept a distance that reaches or
    // passes the length.
    const double s = from + ForwardDistance(from, to, length) / 2;
    const Vec at = road.At(s);
    const Vec along = road.Direction(s);
    const Vec tail = at - along * size;
    const Vec tip = at + along * size;
    const Vec left = tail + along.Left() * size;
    const Vec right = tail - along.Left() * size;
    cairo_move_to(context, tip.x, tip.y);
    cairo_line_to(context, left.x, left.y);
    cairo_line_to(context, right.x, right.y);
    cairo_close_path(context);
    cairo_fill(context);
  }
}

void DrawWalls(cairo_t* context, const Look& look, const CourseLayout& layout) {
  // Round caps close the gaps where two pieces meet at an angle.
  cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
  for (const WallPiece& piece : layout.walls) {
    Paint(context, look.wall);
    cairo_set_line_width(context, kWallThickness);
    cairo_move_to(context, piece.from.x, piece.from.y);
    cairo_line_to(context, piece.to.x, piece.to.y);
    cairo_stroke(context);
  }
  // Red blocks on every other piece, so the walls read as barriers.
  for (std::size_t i = 0; i < layout.walls.size(); i += 2) {
    const WallPiece& piece = layout.walls[i];
    cairo_set_source_rgb(context, 0.77, 0.24, 0.17);
    // Leaves 0.75 of the wall's own colour along each edge of the block.
    cairo_set_line_width(context, kWallThickness - 1.5);
    cairo_move_to(context, piece.from.x, piece.from.y);
    cairo_line_to(context, (piece.from.x + piece.to.x) / 2, (piece.from.y + piece.to.y) / 2);
    cairo_stroke(context);
  }
  cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT);
}

void DrawBarrels(cairo_t* context, const CourseLayout& layout) {
  // Three discs, largest first, each covering the middle of the last. The dark rim is 1.4 wide,
  // from 0.8 outside the barrel's radius to 0.6 inside it.
  for (Vec barrel : layout.barrels) {
    cairo_set_source_rgb(context, 0.2, 0.12, 0.06);
    Circle(context, barrel, kBarrelRadius + 0.8);
    cairo_fill(context);
    cairo_set_source_rgb(context, 0.86, 0.42, 0.1);
    Circle(context, barrel, kBarrelRadius - 0.6);
    cairo_fill(context);
    cairo_set_source_rgb(context, 0.98, 0.78, 0.3);
    Circle(context, barrel, kBarrelRadius / 2.5);
    cairo_fill(context);
  }
}

}  // namespace

// Maps y 0 to the bottom edge of the picture and kScreenHeight to the top. The shift comes after
// the scale, so it is in reference pixels. Both multiply the transform already on the context, so
// a second call without a restore between would apply them twice.
void UseScreen(cairo_t* context, double width, double height) {
  cairo_scale(context, width / kScreenWidth, -height / kScreenHeight);
  cairo_translate(context, 0, -kScreenHeight);
}

// Only adds the path; the caller sets the pen and strokes it. The curve must have at least one
// sample, and closing the path draws the piece from the last sample back to the first.
void RoadPath(cairo_t* context, const ClosedCurve& road) {
  const std::vector<Vec>& samples = road.Samples();
  cairo_move_to(context, samples[0].x, samples[0].y);
  for (std::size_t i = 1; i < samples.size(); ++i) cairo_line_to(context, samples[i].x, samples[i].y);
  cairo_close_path(context);
}

void DrawTrack(cairo_t* context, double width, double height, const Course& course,
               const CourseLayout& layout, const ClosedCurve& road) {
  UseScreen(context, width, height);
  DrawGround(context, course.look);
  for (const SceneryItem& item : layout.scenery) DrawSceneryItem(context, course.look, item);
  // The kerb is a wider band under the road: for a road 60 wide it is 66, and the road then hides
  // all but 3 on each side. Scenery comes before both, so anything reaching into the road is
  // covered.
  StrokeRoad(context, road, layout.roadWidth + 2 * kKerbWidth, course.look.kerb);
  StrokeRoad(context, road, layout.roadWidth, course.look.road);
  DrawCentreDashes(context, road, course.look.kerb);
  DrawDirectionArrows(context, layout, road);
  DrawStartLine(context, layout);
  DrawFinishLine(context, layout);
  DrawWalls(context, course.look, layout);
  DrawBarrels(context, layout);
}

void DrawSurface(cairo_t* context, double width, double height, const CourseLayout& layout,
                 const ClosedCurve& road) {
  UseScreen(context, width, height);
  cairo_set_source_rgb(context, 24 / 255.0, 24 / 255.0, 24 / 255.0);
  cairo_paint(context);
  // Uses the bare road width, so the kerb strip stays dark, as do the places of walls and barrels
  // beside the road.
  StrokeRoad(context, road, layout.roadWidth, {255, 255, 255});
}

}  // namespace coursegen
