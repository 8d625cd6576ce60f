#pragma once
// Whether an OpenGL context is current in this process. Headless runs never
// have one, so nothing that asks here makes a GL call there.

namespace engine::detail {

bool HasGraphicsContext();
// Set by the window that owns the context while it exists.
void SetGraphicsContext(bool present);

}  // namespace engine::detail
