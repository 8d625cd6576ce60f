#pragma once

#include <string>

namespace engine::detail {

// $XDG_DATA_HOME/slipmark/prefs.sqlite, or $HOME/.local/share/slipmark/prefs.sqlite when XDG_DATA_HOME is
// unset, empty or relative (the XDG rules say to ignore it then). Empty when neither names a folder; the
// store then stays in memory.
std::string DefaultPreferencePath();

}  // namespace engine::detail
