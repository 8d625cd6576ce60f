#pragma once
// A data file or data tree that cannot be opened, or whose contents are not
// what the engine wrote. The message names the source and what is wrong.

#include <stdexcept>

namespace engine {

struct DataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace engine
