/*
 * Builds the text of one Makefile-style rule: each path is escaped on its own, then the
 * dependencies follow the target on continuation lines.
 */
#include "tools/pak/depfile.hpp"

#include <stdexcept>

namespace pak {
namespace {

std::string Escape(const std::string& path) {
  std::string escaped;
  for (const char c : path) {
    if (c == '\n' || c == '\r' || c == '\\') {
      throw std::runtime_error("cannot name \"" + path +
                               "\" in a depfile: it has a line break or a backslash");
    }
    if (c == ' ' || c == '#') escaped += '\\';
    if (c == '$') escaped += '$';
    escaped += c;
  }
  return escaped;
}

}  // namespace

std::string FormatDepfile(const std::string& target, const std::vector<std::string>& dependencies) {
  std::string text = Escape(target) + ":";
  for (const std::string& dependency : dependencies) text += " \\\n  " + Escape(dependency);
  text += "\n";
  return text;
}

}  // namespace pak
