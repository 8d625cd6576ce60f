// slipmark_artgen: draws the game's pictures as PNG files: the widget kit's (buttons, panels, popups,
// symbols) and the race's (markers, car, meter, flags; the courses' pictures come from the course tool).
//
//   slipmark_artgen FOLDER           write every picture to its place under FOLDER (assets)
//   slipmark_artgen --check FOLDER   render every picture in memory and compare it with FOLDER
//
// The same build always writes the same bytes. --check exits 1 and names each file that is missing or
// differs, so a picture edited by hand or left stale by a change here fails the build's tests.
// Otherwise exits 0, or 1 with one line on stderr.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/artgen/art_folder.hpp"
#include "tools/artgen/picture_list.hpp"

namespace {

constexpr const char* kUsage = "usage: slipmark_artgen FOLDER | slipmark_artgen --check FOLDER";

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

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

int Run(const std::vector<std::string>& arguments) {
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::printf("%s\n", kUsage);
    return 0;
  }
  if (!arguments.empty() && arguments[0] == "--check") {
    if (arguments.size() != 2) throw UsageError("--check takes one folder");
    return Check(arguments[1]);
  }
  if (arguments.size() != 1) throw UsageError("expected one output folder");
  if (arguments[0].starts_with("-")) throw UsageError("unknown option " + arguments[0]);
  artgen::WritePictures(artgen::Pictures(), arguments[0]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& error) {
    std::cerr << "slipmark_artgen: " << error.what() << " (" << kUsage << ")\n";
  } catch (const std::exception& error) {
    std::cerr << "slipmark_artgen: " << error.what() << "\n";
  }
  return 1;
}
