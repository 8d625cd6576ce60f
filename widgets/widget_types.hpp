#pragma once

// Registers the widget kit's, the sound scripts' and the debug screen's component classes; safe to call twice.
void RegisterWidgetTypes();
