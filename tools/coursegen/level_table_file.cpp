#include "tools/coursegen/level_table_file.hpp"

#include <sstream>
#include <stdexcept>

namespace coursegen {
namespace {

// A C++ string literal of a key or a title.
std::string Literal(const std::string& text) {
  std::string literal = "\"";
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20)
      throw std::runtime_error("\"" + text + "\" is not one line of text");
    if (c == '"' || c == '\\') literal += '\\';
    literal += c;
  }
  return literal + "\"";
}

const char* Flag(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string LevelTableSource(std::span<const Course* const> levels) {
  std::ostringstream out;
  out << "// Written by tools/coursegen from assets/courses/; do not edit. Each level is its course's\n"
         "// description's, in the order of assets/courses/levels.json.\n\n"
         "#include \"game/game_state.hpp\"\n\n"
         "std::array<LevelData, GameState::kLevelCount> GameState::levels = {\n";
  for (const Course* course : levels) {
    out << "    LevelData(" << Literal(course->key) << ", " << Literal(course->title) << ", "
        << Flag(course->flagged) << ", " << course->line.laps << ", " << Flag(course->separateStarts)
        << "),\n";
  }
  out << "};\n";
  return out.str();
}

}  // namespace coursegen
