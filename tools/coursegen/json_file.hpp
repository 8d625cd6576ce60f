#pragma once
// Reading one of the JSON files the course tool is given, so that every fault in it names the file.

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace coursegen {

// read(document) over the parsed file; a file that cannot be read or parsed, or a std::runtime_error or
// JSON error from read, becomes a std::runtime_error that begins with the file's name.
template <class Read>
auto ReadJsonFile(const std::filesystem::path& file, Read read) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  try {
    return read(nlohmann::json::parse(in));
  } catch (const nlohmann::json::exception& error) {
    throw std::runtime_error(file.string() + ": " + error.what());
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(file.string() + ": " + error.what());
  }
}

}  // namespace coursegen
