#pragma once
// Every picture the tool makes, in the order it makes them.

#include <span>

#include "tools/artgen/picture.hpp"

namespace artgen {

std::span<const Picture> Pictures();

}  // namespace artgen
