// slipmark_artgen: draws the game's pictures as PNG files: the widget kit's (buttons, panels, popups,
// symbols) and the race's (markers, car, meter, flags; the courses' pictures come from the course tool).
//
//   slipmark_artgen FOLDER           write every picture to its place under FOLDER (assets)
//   slipmark_artgen --check FOLDER   render every picture in memory and compare it with FOLDER
//
// The same build always writes the same bytes. --check exits 1 and names each file that is missing or
// differs, so a picture edited by hand or left stale by a change here fails the build's tests.
// Otherwise exits 0, or 1 with one line on stderr.

#include <filesystem>
#include <iostream>
#include <vector>

#include "tools/artgen/art_folder.hpp"
#include "tools/artgen/generator_main.hpp"
#include "tools/artgen/picture_list.hpp"

namespace {

int Check(const std::filesystem::path& folder) {
  const std::vector<artgen::Difference> differences = artgen::FindDifferences(artgen::Pictures(), folder);
  for (const artgen::Difference& difference : differences) {
    std::cerr << "slipmark_artgen: " << (folder / difference.fileName).string()
              << (difference.missing ? " is missing\n" : " differs from a fresh render\n");
  }
  if (differences.empty()) return 0;
  std::cerr << "slipmark_artgen: " << differences.size() << " of " << artgen::Pictures().size()
            << " pictures out of date; run slipmark_artgen " << folder.string() << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  return artgen::RunGenerator(
      {"slipmark_artgen", "usage: slipmark_artgen FOLDER | slipmark_artgen --check FOLDER",
       "expected one output folder",
       [](const std::filesystem::path& folder) { artgen::WritePictures(artgen::Pictures(), folder); }, Check},
      argc, argv);
}
