// slipmark_moviegen: draws the game's movies with cairo and encodes them as Ogg Theora (libtheora): the
// title screen's backdrop loop (assets/movies/backdrop.ogv) with its first frame as a still picture for
// the lowest quality levels (assets/textures/menu/backdrop_still.png), and a tiny seed for the movie
// reader's fuzzer (tests/data/fuzz/movie/).
//
//   slipmark_moviegen ROOT           write every movie to its place under the source tree ROOT
//   slipmark_moviegen --check ROOT   make every movie in memory and compare it with ROOT
//
// The same build always writes the same bytes. --check exits 1 and names each file that is missing or
// differs, so a movie left stale by a change here fails the build's tests. Otherwise exits 0, or 1 with
// one line on stderr.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/artgen/art_folder.hpp"
#include "tools/artgen/generator_main.hpp"
#include "tools/artgen/picture.hpp"
#include "tools/moviegen/backdrop.hpp"
#include "tools/moviegen/fuzz_seed.hpp"
#include "tools/moviegen/movie.hpp"

namespace {

// Shown instead of the movie where the quality setting is too low to play it.
constexpr const char* kBackdropStill = "assets/textures/menu/backdrop_still.png";

std::vector<artgen::GeneratedFile> Files() {
  std::vector<artgen::GeneratedFile> files;
  for (const moviegen::Movie* movie : {&moviegen::Backdrop(), &moviegen::FuzzSeed()}) {
    files.push_back({std::string(movie->fileName), moviegen::RenderMovie(*movie)});
  }
  const moviegen::Movie& backdrop = moviegen::Backdrop();
  files.push_back({std::string(kBackdropStill),
                   artgen::RenderDrawing(kBackdropStill, backdrop.width, backdrop.height,
                                         [&backdrop](cairo_t* context, double width, double height) {
                                           backdrop.draw(context, width, height, 0.0);
                                         })});
  return files;
}

int Check(const std::filesystem::path& root) {
  const std::vector<artgen::Difference> differences = artgen::FindDifferences(Files(), root);
  for (const artgen::Difference& difference : differences) {
    std::cerr << "slipmark_moviegen: " << (root / difference.fileName).string()
              << (difference.missing ? " is missing\n" : " differs from a fresh run\n");
  }
  if (differences.empty()) return 0;
  std::cerr << "slipmark_moviegen: out of date; run slipmark_moviegen " << root.string() << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  return artgen::RunGenerator(
      {"slipmark_moviegen", "usage: slipmark_moviegen ROOT | slipmark_moviegen --check ROOT",
       "expected the source tree's folder",
       [](const std::filesystem::path& root) { artgen::WriteFiles(Files(), root); }, Check},
      argc, argv);
}
