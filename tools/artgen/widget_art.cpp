/*
 * Paints buttons, panels, popups and list rows as stacked rounded rectangles, each inset from the
 * one beneath so that the lower one shows as a rim or lip. The translucent widgets are painted
 * opaquely into a cairo group first and the finished group is then laid down with one alpha, so
 * the layers do not show through each other. Each push of a group needs its matching pop before
 * the paint. Sizes are in the context's own units.
 */
#include "tools/artgen/widget_art.hpp"

#include <algorithm>

#include "tools/artgen/shapes.hpp"

namespace artgen {
namespace {

constexpr double kMargin = 2;

struct ButtonLook {
  Colour face;
  Colour lip;
  double sink;  // how far the face sits below its raised place, as a share of the lip
  bool highlight;
  double opacity;
};

ButtonLook LookOf(ButtonState state) {
  switch (state) {
    case ButtonState::kNormal:
      return {palette::kOrange, palette::kOrangeLip, 0.0, true, 1.0};
    case ButtonState::kPressed:
      return {palette::kOrangePressed, palette::kOrangeLip, 0.7, false, 1.0};
    case ButtonState::kDisabled:
      return {palette::kGrey, palette::kGreyLip, 0.0, false, 0.8};
  }
  // Reached only by a value outside the enumerators.
  return {};
}

}  // namespace

void DrawButton(cairo_t* context, double width, double height, ButtonState state) {
  const ButtonLook look = LookOf(state);
  const Rect outer = Rect{0, 0, width, height}.Inset(kMargin);
  const double shortSide = std::min(outer.width, outer.height);
  const double radius = shortSide * 0.25;
  // For a button 64 high the lip is 6.4. Pressed, the face sinks 0.7 * 6.4 = 4.48, which leaves
  // 1.92 of the lip showing under it.
  const double lip = std::max(2.0, height * 0.1);
  const double sink = lip * look.sink;
  const Rect face{outer.x, outer.y + sink, outer.width, outer.height - lip};

  // Drawn as one group so a translucent disabled button does not show its lip through its face.
  cairo_push_group(context);
  // What the top edge sinks is taken off the height, so the bottom edge stays put in every state
  // and only the face seems to move.
  FillRoundedRectangle(context, {outer.x, outer.y + sink, outer.width, outer.height - sink}, radius,
                       look.lip);
  FillRoundedRectangle(context, face, radius, look.face);
  if (look.highlight) {
    const Rect band = face.Inset(shortSide * 0.08);
    FillRoundedRectangle(context, {band.x, band.y, band.width, band.height * 0.45}, radius * 0.7,
                         palette::kOrangeBright.WithAlpha(0.55));
  }
  cairo_pop_group_to_source(context);
  cairo_paint_with_alpha(context, look.opacity);
}

void DrawPanel(cairo_t* context, double width, double height) {
  const Rect outer = Rect{0, 0, width, height}.Inset(kMargin);
  const double radius = std::min(width, height) * 0.1;
  const double rim = 3;
  cairo_push_group(context);
  FillRoundedRectangle(context, outer, radius, palette::kSlateRim);
  // Taking the rim off the radius as well keeps the two corner arcs concentric and the rim evenly
  // wide. The inner radius stays positive while the picture's shorter side is over 30.
  FillRoundedRectangle(context, outer.Inset(rim), radius - rim, palette::kSlate);
  cairo_pop_group_to_source(context);
  cairo_paint_with_alpha(context, 0.85);
}

void DrawPopup(cairo_t* context, double width, double height) {
  const Rect outer = Rect{0, 0, width, height}.Inset(kMargin);
  const double radius = std::min(width, height) * 0.125;
  const double outline = 2;
  const double border = 5;
  cairo_push_group(context);
  FillRoundedRectangle(context, outer, radius, palette::kSlateDeep);
  FillRoundedRectangle(context, outer.Inset(outline), radius - outline, palette::kOrange);
  // A shorter side of 128 gives radii of 16, 14 and 9 from the outside in; this innermost one is
  // positive for sides over 56.
  FillRoundedRectangle(context, outer.Inset(outline + border), radius - outline - border, palette::kSlate);
  cairo_pop_group_to_source(context);
  cairo_paint_with_alpha(context, 0.96);
}

void DrawRowBacking(cairo_t* context, double width, double height) {
  const Rect outer = Rect{0, 0, width, height}.Inset(1);
  // A single shape, so it needs no group.
  FillRoundedRectangle(context, outer, outer.height * 0.3, palette::kSlateNight);
}

}  // namespace artgen
