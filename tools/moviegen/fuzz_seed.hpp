#pragma once
// A tiny movie for the movie reader's fuzzer to start from: the backdrop is
// a good seed but slow to decode, and a seed that plays in well under a
// millisecond lets the fuzzer try thousands of edits a second.

#include "tools/moviegen/movie.hpp"

namespace moviegen {

const Movie& FuzzSeed();

}  // namespace moviegen
