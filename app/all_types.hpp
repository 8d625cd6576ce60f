#pragma once
// Registers every component class that the game's scene files may name: the
// engine's, each layer's and the showcase scenes'. Safe to call more than once.

void RegisterAllTypes();
