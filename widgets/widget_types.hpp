#pragma once

// Registers the widget kit's and the sound scripts' component classes; safe to call twice.
void RegisterWidgetTypes();
