#pragma once
// A preference file that cannot be opened, read or written. The message names the file and the cause, so
// the store can log it as it is.

#include <stdexcept>

namespace engine::detail {

struct PreferenceFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace engine::detail
