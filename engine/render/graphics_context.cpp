/*
 * Keeps one process-wide flag, false until the setter is called.
 */
#include "engine/render/graphics_context.hpp"

namespace engine::detail {

namespace {
bool contextPresent = false;
}

bool HasGraphicsContext() { return contextPresent; }
void SetGraphicsContext(bool present) { contextPresent = present; }

}  // namespace engine::detail
