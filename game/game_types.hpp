#pragma once

// Registers the components that outlast a scene's phases: the state machine,
// the progress reset and the timer; safe to call twice.
void RegisterGameTypes();
