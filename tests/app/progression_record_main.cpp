// Records the progression into the folder given, for the progression tests of one CTest run.

#include <exception>
#include <iostream>

#include "tests/app/progression_recording.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: progression_record FOLDER\n";
    return 2;
  }
  try {
    app_test::RecordProgression(argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "progression_record: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
