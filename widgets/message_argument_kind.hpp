#pragma once
// Which argument goes with a message element's message. Stored as a 32-bit
// integer in scene files; any other stored value sends no argument.

#include <cstdint>

enum class MessageArgumentKind : std::int32_t { None = 0, Int = 1, Object = 2, Bool = 3 };
