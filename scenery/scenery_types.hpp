#pragma once
// Registers the scene behaviours; safe to call more than once.

void RegisterSceneryTypes();
