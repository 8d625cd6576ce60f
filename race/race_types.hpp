#pragma once
// Registers the race scene's components and screens; safe to call more than once.

void RegisterRaceTypes();
