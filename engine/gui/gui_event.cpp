/*
 * Keeps a borrowed pointer to the current event, null until set.
 */
#include "engine/gui/gui_event.hpp"

namespace engine {

namespace {
Event* currentEvent = nullptr;
}

Event* Event::current() { return currentEvent; }

void detail::SetCurrentEvent(Event* event) { currentEvent = event; }

}  // namespace engine
