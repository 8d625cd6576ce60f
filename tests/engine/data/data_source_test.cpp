/*
 * Holds folder and archive sources to the same expectations, so that the two cannot differ
 * unnoticed in what they read, list, hide or refuse. SetUp writes one tree to disk, and for the
 * archive run also packs it, then opens the source that the test parameter names. The TEST_P
 * bodies use only source_ and do not know which kind they have. The DataSourceOpen tests cover how
 * Open picks the kind, and the messages for sources that cannot be opened.
 */
#include "engine/data/data_source.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/archive_format.hpp"
#include "tests/engine/data/data_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using engine::DataError;
using engine::DataSource;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The tree every source of these tests holds; hidden names are on disk only.
const std::map<std::string, std::string>& TreeFiles() {
  // Being static, the map outlives the call and the returned reference stays valid.
  static const std::map<std::string, std::string> files = {
      {"empty", ""},
      {"scenes/levels/1.json", "one"},
      {"scenes/menu.json", "menu"},
      {"textures/every.bin", data_test::EveryByteValue(2)},
  };
  return files;
}

class DataSourceTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    for (const auto& [path, bytes] : TreeFiles()) data_test::WriteFile(root_ / path, bytes);
    // These hidden files lie under root_ but are not in TreeFiles(), so the archive does not
    // contain them. The folder source meets them on disk and has to leave them out itself.
    data_test::WriteFile(root_ / ".hidden", "h");
    data_test::WriteFile(root_ / "scenes/.menu.json.swp", "s");
    data_test::WriteFile(root_ / ".git/config", "c");
    // A real file next to root_ makes "../outside/secret" point at something, so a path that got
    // out would return its bytes instead of passing for a missing file.
    data_test::WriteFile(temp_.path() / "outside/secret", "secret");
    if (GetParam() == "folder") {
      source_ = DataSource::OpenFolder(root_);
    } else {
      std::vector<engine::ArchiveFile> files;
      for (const auto& [path, bytes] : TreeFiles()) files.push_back({path, bytes});
      data_test::WriteFile(temp_.path() / "data.pak", engine::PackArchive(files));
      source_ = DataSource::OpenArchive(temp_.path() / "data.pak");
    }
  }

  // The order of these members matters: root_ is initialised from temp_, which must therefore come
  // first, and source_ is destroyed before temp_ because it comes last.
  testing_support::TempDir temp_;
  std::filesystem::path root_ = temp_.path() / "root";
  std::unique_ptr<DataSource> source_;
};

TEST_P(DataSourceTest, ReadsFilesByteForByte) {
  for (const auto& [path, bytes] : TreeFiles()) {
    const auto read = source_->Read(path);
    ASSERT_TRUE(read.has_value()) << path;
    EXPECT_TRUE(*read == bytes) << path;
    EXPECT_TRUE(source_->Exists(path)) << path;
  }
  // Well-formed paths that name no file give nothing instead of an error: folders, a path that
  // goes on below a file, and "Empty", which differs from "empty" by case.
  for (const std::string missing : {"scenes", "scenes/levels", "nothing", "scenes/menu.json/x", "Empty"}) {
    EXPECT_EQ(source_->Read(missing), std::nullopt) << missing;
    EXPECT_FALSE(source_->Exists(missing)) << missing;
  }
}

TEST_P(DataSourceTest, HiddenNamesAreNotPartOfTheTree) {
  for (const std::string hidden : {".hidden", "scenes/.menu.json.swp", ".git/config"}) {
    EXPECT_EQ(source_->Read(hidden), std::nullopt) << hidden;
    EXPECT_FALSE(source_->Exists(hidden)) << hidden;
  }
  EXPECT_THAT(source_->List(".git"), IsEmpty());
}

TEST_P(DataSourceTest, ListsTheFilesBelowAFolderSorted) {
  EXPECT_THAT(source_->List(""),
              ElementsAre("empty", "scenes/levels/1.json", "scenes/menu.json", "textures/every.bin"));
  EXPECT_THAT(source_->List("scenes"), ElementsAre("scenes/levels/1.json", "scenes/menu.json"));
  // List accepts a trailing slash, although DataPathProblem reports "a/" as having an empty
  // component.
  EXPECT_THAT(source_->List("scenes/"), ElementsAre("scenes/levels/1.json", "scenes/menu.json"));
  EXPECT_THAT(source_->List("scenes/levels"), ElementsAre("scenes/levels/1.json"));
  // A partial folder name matches nothing, and a file has nothing below it, so both lists are
  // empty rather than errors.
  EXPECT_THAT(source_->List("scene"), IsEmpty());
  EXPECT_THAT(source_->List("empty"), IsEmpty());
  EXPECT_THAT(source_->List("nothing"), IsEmpty());
}

TEST_P(DataSourceTest, RefusesPathsThatWouldLeaveTheTree) {
  const std::string prefix = source_->Describe() + ": the path ";
  // The empty path is refused here because it names no file, whereas List("") above means the
  // whole tree.
  for (const std::string path : {"../outside/secret", "scenes/../../outside/secret", "/etc/passwd", "",
                                 "a//b", "./empty", "scenes\\menu.json"}) {
    EXPECT_THROW(source_->Read(path), DataError) << path;
    EXPECT_THROW(source_->Exists(path), DataError) << path;
    try {
      // EXPECT_THROW discards the exception, so the call is repeated to look at its message. If
      // nothing is thrown here, the check above has already failed.
      source_->Read(path);
    } catch (const DataError& error) {
      EXPECT_THAT(error.what(), StartsWith(prefix)) << path;
    }
  }
  EXPECT_THROW(source_->List("../outside"), DataError);
  // The tolerance for a trailing slash must not turn "/" into "", which would list the whole tree.
  EXPECT_THROW(source_->List("/"), DataError);
}

// The parameter doubles as the test name suffix, as in ReadsFilesByteForByte/folder, so a new
// value may hold only characters that GoogleTest allows in names.
INSTANTIATE_TEST_SUITE_P(FolderAndArchive, DataSourceTest, ::testing::Values("folder", "archive"),
                         [](const auto& info) { return info.param; });

TEST(DataSourceOpen, OpenTellsAFolderFromAnArchive) {
  testing_support::TempDir temp;
  data_test::WriteFile(temp.path() / "tree/a", "A");
  data_test::WriteFile(temp.path() / "data.pak", engine::PackArchive({{"a", "A"}}));

  const auto folder = DataSource::Open(temp.path() / "tree");
  EXPECT_EQ(folder->Describe(), "data folder " + (temp.path() / "tree").string());
  const auto archive = DataSource::Open(temp.path() / "data.pak");
  EXPECT_EQ(archive->Describe(), "data archive " + (temp.path() / "data.pak").string());
  // Both sides are optionals, so this alone would also hold if neither source found "a".
  EXPECT_EQ(folder->Read("a"), archive->Read("a"));
}

// The message DataSource::Open refuses the path with.
std::string OpenError(const std::function<void()>& open) {
  try {
    // The callable may use whichever opener a case needs. An empty result means that nothing was
    // thrown, and it equals none of the expected messages.
    open();
    return "";
  } catch (const DataError& error) {
    return error.what();
  }
}

TEST(DataSourceOpen, NamesWhatCannotBeOpenedAndWhy) {
  testing_support::TempDir temp;
  const std::string missing = temp.File("missing");
  const std::string file = temp.File("file");
  const std::string damaged = temp.File("damaged.pak");
  data_test::WriteFile(file, "x");
  // The first 20 bytes contain the whole 12-byte xz stream header, so the file is recognised as xz
  // and fails as truncated rather than as some other format.
  data_test::WriteFile(damaged, engine::PackArchive({{"a", "A"}}).substr(0, 20));

  EXPECT_EQ(OpenError([&] { DataSource::OpenFolder(missing); }),
            "data folder " + missing + " cannot be read: No such file or directory");
  EXPECT_EQ(OpenError([&] { DataSource::OpenFolder(file); }),
            "data folder " + file + " cannot be read: it is not a folder");
  // A path that does not exist is reported as an archive, since Open has no folder there to
  // recognise.
  EXPECT_EQ(OpenError([&] { DataSource::Open(missing); }),
            "data archive " + missing + " cannot be read: No such file or directory");
  EXPECT_EQ(OpenError([&] { DataSource::OpenArchive(temp.path()); }),
            "data archive " + temp.path().string() + " cannot be read: it is a folder");
  EXPECT_EQ(OpenError([&] { DataSource::Open(damaged); }),
            "data archive " + damaged + " is damaged: the compressed stream is truncated");
}

}  // namespace
