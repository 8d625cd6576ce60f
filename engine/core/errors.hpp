#pragma once
// The runtime faults that engine and game code raise. A fault that escapes a
// handler ends that handler only: the engine logs it and the frame goes on.

#include <stdexcept>
#include <string>

namespace engine {

// Text that does not have the expected form (Base64, numbers).
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A missing or unusable argument, such as a null text.
struct ArgumentError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// A checked conversion whose value does not fit the target type.
struct OverflowError : std::overflow_error {
  using std::overflow_error::overflow_error;
};

// An index outside an array or record.
struct IndexError : std::out_of_range {
  using std::out_of_range::out_of_range;
};

// Use of a reference whose target is gone (destroyed or never set).
struct NullReferenceError : std::logic_error {
  using std::logic_error::logic_error;
};

}  // namespace engine
