#pragma once
// The one rule for the paths of data files, shared by the archive (writing and
// reading) and the folder reader: relative, '/' between non-empty components,
// UTF-8, and never able to leave the data root.

#include <optional>
#include <string>
#include <string_view>

namespace engine::detail {

// What is wrong with the path ("is empty", "has a \"..\" component", ...), or
// nothing for a valid data path.
std::optional<std::string> DataPathProblem(std::string_view path);

// A name that the data tree leaves out: hidden files and folders start with '.'.
bool IsHiddenName(std::string_view name);

// True when some component of a valid data path is hidden.
bool HasHiddenComponent(std::string_view path);

// `path` quoted for a message, with control characters escaped so a damaged
// name cannot break the line.
std::string QuotePath(std::string_view path);

// Throws DataError "<source>: the path \"x\" <problem>" for an invalid path.
void CheckDataPath(std::string_view path, std::string_view source);

// A folder argument of a listing without its trailing '/': "" for the whole
// tree, or else checked like a file path.
std::string_view CheckListFolder(std::string_view folder, std::string_view source);

}  // namespace engine::detail
