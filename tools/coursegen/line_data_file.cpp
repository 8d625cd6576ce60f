#include "tools/coursegen/line_data_file.hpp"

#include <sstream>

namespace coursegen {
namespace {

constexpr int kTripletsPerRow = 10;

void WriteArray(std::ostringstream& out, const std::string& name, std::span<const LinePoint> points) {
  out << "constexpr std::array<std::int32_t, " << points.size() * 3 << "> " << name << "{\n";
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (k % kTripletsPerRow == 0) out << "   ";
    out << " " << points[k].x << ", " << points[k].y << ", " << points[k].speed << ",";
    if (k % kTripletsPerRow == kTripletsPerRow - 1 || k + 1 == points.size()) out << "\n";
  }
  out << "};\n\n";
}

}  // namespace

std::string LineDataSource(std::span<const KeyedLine> levels, std::span<const LinePoint> demo) {
  std::ostringstream out;
  out << "// Written by tools/coursegen from assets/courses/; do not edit. Each line is x, y, speed triplets "
         "on\n"
         "// the reference screen, origin at the bottom left.\n\n"
         "#include \"lines/level_paths_data.hpp\"\n\n"
         "#include <array>\n\n"
         "namespace {\n\n";
  for (const KeyedLine& line : levels) WriteArray(out, "k" + line.key, line.points);
  WriteArray(out, "kDemo", demo);
  out << "}  // namespace\n\n"
         "std::span<const LevelPathEntry> BuiltinLevelPaths() {\n"
         "  static const std::array<LevelPathEntry, "
      << levels.size() << "> paths{{\n";
  for (const KeyedLine& line : levels) {
    out << "      {\"" << line.key << "\", {k" << line.key << ".begin(), k" << line.key << ".end()}},\n";
  }
  out << "  }};\n"
         "  return paths;\n"
         "}\n\n"
         "std::span<const std::int32_t> BuiltinDemoPath() { return kDemo; }\n";
  return out.str();
}

}  // namespace coursegen
