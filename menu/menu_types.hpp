#pragma once

// Registers the menu scene's component classes; safe to call twice.
void RegisterMenuTypes();
