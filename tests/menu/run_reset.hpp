#pragma once
// The run's settings as the program starts them: a single player with no race
// mode, the first level current, no race started and the input lock clear.
// Tests that play the menu start and end with it, so none inherits another's run.

namespace menu_test {

void ResetRun();

}  // namespace menu_test
