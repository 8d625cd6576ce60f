#pragma once
// Registers the race core's scene components; safe to call more than once.

void RegisterRaceTypes();
