#pragma once

// Registers the component classes of the demo scene and the widget gallery.
void RegisterDemoTypes();
