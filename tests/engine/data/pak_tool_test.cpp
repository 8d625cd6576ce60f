/*
 * Runs the packing tool as a separate process and judges it by its exit code, its two output
 * streams and the files it leaves behind. RunPak builds a shell command, sends both streams to
 * temporary files and returns them in a ToolRun. WriteTree lays out the input folders, and the
 * engine's own reader opens the resulting archives, so the tool and the engine have to agree on
 * the format. SLIPMARK_PAK_TOOL must be defined for the compiler as a string with the tool's path.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/data/archive_format.hpp"
#include "engine/data/data_source.hpp"
#include "tests/engine/data/data_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// exitCode is -1 if the command did not exit normally, a value that no real exit code from 0 to
// 255 can equal.
struct ToolRun {
  int exitCode;
  std::string out;
  std::string err;
};

// Within single quotes the shell takes everything literally except the quote itself. Each one
// therefore closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

ToolRun RunPak(const std::vector<std::string>& arguments) {
  // Has to live until the return value is built, because the output files are read from it there.
  const testing_support::TempDir capture;
  std::string command = ShellQuote(SLIPMARK_PAK_TOOL);
  for (const std::string& argument : arguments) command += " " + ShellQuote(argument);
  command += " >" + ShellQuote(capture.File("out")) + " 2>" + ShellQuote(capture.File("err"));
  // std::system waits for the command to end, so both output files are complete when they are
  // read. It returns a wait status and not the exit code, hence the macros below.
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, data_test::ReadFile(capture.File("out")),
          data_test::ReadFile(capture.File("err"))};
}

void WriteTree(const std::filesystem::path& root, const std::map<std::string, std::string>& files) {
  for (const auto& [path, bytes] : files) data_test::WriteFile(root / path, bytes);
}

// The data of a small game: binary and empty files, nested folders, and one file of several MB.
std::map<std::string, std::string> GameLikeFiles() {
  // The long file has 4 * 1048576 + 3 = 4194307 bytes, so it does not end on a power-of-two block
  // boundary.
  return {
      {"every.bin", data_test::EveryByteValue(4)},
      {"empty", ""},
      {"scenes/menu.json", "{\"objects\": []}\n"},
      {"scenes/levels/deep/er/level 1.json", "{}"},
      {"sounds/long.wav", data_test::MixedBytes((4u << 20) + 3)},
      {"textures/track.png", data_test::MixedBytes(70000)},
  };
}

TEST(PakTool, PacksEveryFileOfATreeAndNamesThemAllInTheDepfile) {
  testing_support::TempDir temp;
  const auto root = temp.path() / "assets";
  const std::map<std::string, std::string> files = GameLikeFiles();
  WriteTree(root, files);
  // Hidden names go to disk but not into `files`, so packing one of them would break the listing
  // and the depfile comparison below.
  WriteTree(root, {{".gitkeep", ""}, {".cache/x", "x"}, {"scenes/.menu.json.swp", "s"}});
  const std::string archive = temp.File("app/slipmark.pak");
  const std::string depfile = temp.File("slipmark.pak.d");

  const ToolRun run = RunPak({"--depfile", depfile, archive, root.string()});
  // Stops the test here with the tool's own message, since the rest needs the archive.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");

  const auto source = engine::DataSource::OpenArchive(archive);
  std::vector<std::string> paths;
  for (const auto& [path, bytes] : files) {
    // The map iterates in sorted order, which is also the order List has to return.
    paths.push_back(path);
    const auto read = source->Read(path);
    ASSERT_TRUE(read.has_value()) << path;
    EXPECT_TRUE(*read == bytes) << path;
  }
  EXPECT_THAT(source->List(""), ElementsAreArray(paths));

  // Folders first, then files, each sorted; a space is escaped the way Ninja reads it.
  std::string expected = archive + ":";
  // Folders belong in the list because adding or removing a file changes the time stamp of its
  // folder and of no remaining file; with files alone, Ninja would not rebuild. The empty string
  // stands for the root itself.
  for (const std::string dependency :
       {"", "/scenes", "/scenes/levels", "/scenes/levels/deep", "/scenes/levels/deep/er", "/sounds",
        "/textures", "/empty", "/every.bin", "/scenes/levels/deep/er/level\\ 1.json", "/scenes/menu.json",
        "/sounds/long.wav", "/textures/track.png"}) {
    // A backslash before the line break continues the rule, so the whole depfile is one logical
    // line.
    expected += " \\\n  " + root.string() + dependency;
  }
  EXPECT_EQ(data_test::ReadFile(depfile), expected + "\n");
}

TEST(PakTool, TheSameTreeGivesTheSameArchiveWhateverOrderItWasWrittenIn) {
  testing_support::TempDir temp;
  const std::map<std::string, std::string> files = {
      {"b/2", "two"}, {"a/1", "one"}, {"c", data_test::EveryByteValue()}, {"a/0", ""}, {"b/1/x", "x"}};
  WriteTree(temp.path() / "first", files);
  // The map sorts its keys whatever the order of the initialiser, so WriteTree creates the first
  // tree in ascending order and this loop creates the second in descending order.
  for (auto it = files.rbegin(); it != files.rend(); ++it)
    data_test::WriteFile(temp.path() / "second" / it->first, it->second);

  // Packing the same folder twice shows that a run adds nothing of its own. The second tree shows
  // that the root's name and the order of creation do not reach the archive.
  ASSERT_EQ(RunPak({temp.File("first.pak"), temp.File("first")}).exitCode, 0);
  ASSERT_EQ(RunPak({temp.File("again.pak"), temp.File("first")}).exitCode, 0);
  ASSERT_EQ(RunPak({temp.File("second.pak"), temp.File("second")}).exitCode, 0);
  const std::string first = data_test::ReadFile(temp.File("first.pak"));
  EXPECT_TRUE(data_test::ReadFile(temp.File("again.pak")) == first);
  EXPECT_TRUE(data_test::ReadFile(temp.File("second.pak")) == first);
}

TEST(PakTool, ListsAnArchiveAndPacksAnEmptyTree) {
  testing_support::TempDir temp;
  WriteTree(temp.path() / "tree", {{"b.txt", "12345"}, {"a/c.bin", ""}});
  // Folders without files leave no trace in an archive, so this tree packs to zero entries.
  std::filesystem::create_directories(temp.path() / "empty/only/folders");

  ASSERT_EQ(RunPak({temp.File("tree.pak"), temp.File("tree")}).exitCode, 0);
  const ToolRun list = RunPak({"--list", temp.File("tree.pak")});
  EXPECT_EQ(list.exitCode, 0);
  // Rows follow path order, and the last line adds them up: 0 + 5 = 5 bytes in 2 files.
  EXPECT_EQ(list.out, "           0  a/c.bin\n           5  b.txt\n2 files, 5 bytes\n");

  ASSERT_EQ(RunPak({temp.File("empty.pak"), temp.File("empty")}).exitCode, 0);
  EXPECT_THAT(engine::UnpackArchiveFile(temp.File("empty.pak")).Paths(), ::testing::IsEmpty());
  EXPECT_EQ(RunPak({"--list", temp.File("empty.pak")}).out, "0 files, 0 bytes\n");
}

TEST(PakTool, FailsWithOneLineAndExitCodeOne) {
  testing_support::TempDir temp;
  WriteTree(temp.path() / "tree", {{"a", "A"}});
  data_test::WriteFile(temp.File("damaged.pak"), "not an archive");
  const std::string tree = temp.File("tree");
  const std::string out = temp.File("out.pak");
  // Each message is the part that must appear in stderr, not the whole line. The inside.pak case
  // uses a tree that packs properly otherwise, so that only the place of the output is at fault.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "expected an OUTPUT archive and a ROOT folder"},
      {{out}, "expected an OUTPUT archive and a ROOT folder"},
      {{out, tree, "extra"}, "expected an OUTPUT archive and a ROOT folder"},
      {{"--frobnicate", out, tree}, "unknown option --frobnicate"},
      {{out, tree, "--depfile"}, "--depfile needs a file"},
      {{"--list"}, "--list takes one archive"},
      {{out, temp.File("missing")},
       "cannot read the data folder \"" + temp.File("missing") + "\": No such file or directory"},
      {{out, temp.File("damaged.pak")}, "it is not a folder"},
      {{tree + "/inside.pak", tree}, "would lie inside the tree it packs"},
      {{"--list", temp.File("damaged.pak")}, "data archive " + temp.File("damaged.pak") + " is damaged: "},
      {{"--list", temp.File("missing")}, "cannot be read: No such file or directory"},
  };
  for (const auto& [arguments, message] : cases) {
    const ToolRun run = RunPak(arguments);
    const std::string shown = ::testing::PrintToString(arguments);
    EXPECT_EQ(run.exitCode, 1) << shown;
    // MatchesRegex has to match the whole text, so this demands the tool's name in front and
    // exactly one newline, at the very end.
    EXPECT_THAT(run.err, MatchesRegex("slipmark_pak: [^\n]*\n")) << shown;
    EXPECT_THAT(run.err, HasSubstr(message)) << shown;
    EXPECT_EQ(run.out, "") << shown;
  }
  // Several of the failed runs named this output, and none may have created it.
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_FALSE(std::filesystem::exists(tree + "/inside.pak"));
  EXPECT_EQ(RunPak({"--help"}).exitCode, 0);
}

TEST(PakTool, AFailedPackKeepsTheOldArchiveAndLeavesNoTemporaryFile) {
  testing_support::TempDir temp;
  // A backslash is legal in a Linux file name but not in a data path. The arguments are therefore
  // fine, and the failure comes from the content of the tree.
  WriteTree(temp.path() / "tree", {{"good", "g"}, {"bad\\name", "b"}});
  data_test::WriteFile(temp.File("app/slipmark.pak"), "old archive");

  const ToolRun run = RunPak({temp.File("app/slipmark.pak"), temp.File("tree")});
  EXPECT_EQ(run.exitCode, 1);
  // Quoting doubles the backslash, so the file bad\name appears as bad\\name in the message.
  EXPECT_THAT(run.err, HasSubstr("bad\\\\name\" as data: its path has a backslash"));
  EXPECT_EQ(data_test::ReadFile(temp.File("app/slipmark.pak")), "old archive");
  // One entry means that just the old archive is there; a temporary file left beside it would make
  // two. The empty braces are the end iterator.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path() / "app"), {}), 1);
}

}  // namespace
