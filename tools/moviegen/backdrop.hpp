#pragma once
// The title screen's backdrop: a road at night seen from above, scrolling by
// under street lamps while cars with their lights on pass in both directions.
// Everything moves by a whole number of its repeats over the loop, so the
// last frame leads back into the first.

#include "tools/moviegen/movie.hpp"

namespace moviegen {

const Movie& Backdrop();

}  // namespace moviegen
