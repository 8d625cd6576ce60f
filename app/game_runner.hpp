#pragma once
// One run of the game: the data, the preference store, the log and the
// engine set up from the options, the first scene loaded, frames run until
// the run ends, everything saved.

#include <functional>

#include "app/app_options.hpp"

// Registers the component classes that scene files may name.
using TypeRegistration = std::function<void()>;

// Runs headless with fixed 1/60 s frames until --frames or --seconds are used
// up, a quit event arrives or the game quits. Returns the exit code: 0, or 1
// after a one-line reason on stderr.
int RunHeadless(const AppOptions& options, const TypeRegistration& registerTypes);
