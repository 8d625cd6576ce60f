#pragma once
// One run of the game: the data, the preference store, the log and the
// engine set up from the options, the first scene loaded, frames run until
// the run ends, everything saved. A --set key that is no setting, or a
// setting the game would refuse, stops the run before the engine starts
// (settings_check.hpp).

#include <functional>

#include "app/app_options.hpp"

// Registers the component classes that scene files may name.
using TypeRegistration = std::function<void()>;

// Runs headless with fixed 1/60 s frames until --frames or --seconds are used
// up, a quit event arrives or the game quits: as fast as they run, except
// while a web request is in flight, when each frame takes at least 1/60 s of
// real time, so a request's time-out of game time is as long in real time.
// Returns the exit code: 0, or 1 after a one-line reason on stderr.
int RunHeadless(const AppOptions& options, const TypeRegistration& registerTypes);

// Runs in a window at the display's refresh (real frame times) until the
// window is closed, Escape is pressed, the game quits or --frames/--seconds
// are used up. With --screenshot the window is offscreen, frames are 1/60 s
// as in headless runs, and the run ends after writing the chosen frame as a
// PNG. Same exit codes as RunHeadless.
int RunWindowed(const AppOptions& options, const TypeRegistration& registerTypes);
