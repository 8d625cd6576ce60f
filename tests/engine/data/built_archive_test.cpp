/*
 * Compares the archive made by the build with the assets folder, first the list of paths and then
 * the bytes of each file. AssetPaths supplies the expected list, leaving out hidden names. The
 * folder is opened by a relative path, so the test has to run from the directory that contains it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/archive_format.hpp"
#include "tests/engine/data/data_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// assets/ as the game sees it, walked here independently of the packer.
std::vector<std::string> AssetPaths() {
  std::vector<std::string> paths;
  const std::filesystem::path root = "assets";
  for (auto it = std::filesystem::recursive_directory_iterator(root); it != std::filesystem::end(it); ++it) {
    if (it->path().filename().string().starts_with(".")) {
      // Skipping the entry alone would still let the walk descend, and a file such as .cache/x
      // would be listed because its own name has no leading dot.
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) paths.push_back(std::filesystem::relative(it->path(), root).generic_string());
  }
  // Directory iteration has no defined order, while ElementsAreArray compares position by
  // position.
  std::sort(paths.begin(), paths.end());
  return paths;
}

TEST(BuiltArchive, HoldsEveryAssetByteForByteAndNothingElse) {
  const engine::ArchiveContents contents =
      engine::UnpackArchiveFile(testing_support::BuildPath("app/slipmark.pak"));
  const std::vector<std::string> assets = AssetPaths();
  EXPECT_THAT(contents.Paths(), ::testing::ElementsAreArray(assets));
  for (const std::string& path : assets) {
    const auto bytes = contents.Find(path);
    ASSERT_TRUE(bytes.has_value()) << path;
    EXPECT_TRUE(*bytes == data_test::ReadFile(std::filesystem::path("assets") / path)) << path;
  }
}

}  // namespace
