#pragma once
// The debug text of the math types: "(1.0, -2.5, 0.0)", one decimal per
// component, with a "." whatever the user's locale.

#include <initializer_list>
#include <string>

namespace engine::detail {

std::string FormatComponents(std::initializer_list<float> components);

}  // namespace engine::detail
