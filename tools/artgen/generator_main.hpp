#pragma once
// The command line of the tools that make committed files:
//
//   PROGRAM FOLDER           write every file to its place under FOLDER
//   PROGRAM --check FOLDER   make every file in memory and compare it with FOLDER
//   PROGRAM --help           print the usage
//
// so that each tool gives only what it writes and how it reports a stale folder.

#include <filesystem>
#include <functional>
#include <string_view>

namespace artgen {

struct GeneratorCommands {
  std::string_view program;  // names the tool in every line on stderr
  std::string_view usage;
  // What a command line with no folder or several says was expected.
  std::string_view folderExpected;
  std::function<void(const std::filesystem::path& folder)> write;
  // The exit code: 0 when the folder is current.
  std::function<int(const std::filesystem::path& folder)> check;
};

// Runs the command line. Returns the exit code: that of --check, or 0, or 1 after one line on stderr (a
// usage error shows the usage there too).
int RunGenerator(const GeneratorCommands& commands, int argc, char** argv);

}  // namespace artgen
