/*
 * Sorts the command line into help, check or write and turns the outcome into an exit code. Run
 * throws on bad arguments, and RunGenerator catches that along with any std::exception from the
 * tool's own functions.
 */
#include "tools/artgen/generator_main.hpp"

#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace artgen {
namespace {

// A type of its own lets RunGenerator add the usage text. Its handler has to stand before the one
// for std::exception, which would otherwise catch it first.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int Run(const GeneratorCommands& commands, const std::vector<std::string>& arguments) {
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::cout << commands.usage << "\n";
    return 0;
  }
  if (!arguments.empty() && arguments[0] == "--check") {
    if (arguments.size() != 2) throw UsageError("--check takes one folder");
    return commands.check(arguments[1]);
  }
  if (arguments.size() != 1) throw UsageError(std::string(commands.folderExpected));
  // Refuses a mistyped option such as "--chek", which would otherwise be taken as a folder name
  // and written to.
  if (arguments[0].starts_with("-")) throw UsageError("unknown option " + arguments[0]);
  commands.write(arguments[0]);
  return 0;
}

}  // namespace

int RunGenerator(const GeneratorCommands& commands, int argc, char** argv) {
  try {
    return Run(commands, std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& error) {
    std::cerr << commands.program << ": " << error.what() << " (" << commands.usage << ")\n";
  } catch (const std::exception& error) {
    std::cerr << commands.program << ": " << error.what() << "\n";
  }
  return 1;
}

}  // namespace artgen
