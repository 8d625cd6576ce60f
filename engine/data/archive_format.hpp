#pragma once
// The data archive format (slipmark.pak), written by slipmark_pak and read by
// the engine.
//
// The file is one xz stream (LZMA2, CRC64 integrity check, nothing before or
// after it). Its decompressed bytes are, with integers unsigned little-endian:
//
//   magic        8 bytes   "SLIPPAK\n"
//   version      u32       1
//   count        u32       number of files
//   count times:
//     pathLength u32       bytes of the path that follows
//     path       bytes     UTF-8, relative, '/' between components (DataPathProblem)
//     size       u64       bytes of the file
//   file data              every file's bytes, back to back, in index order
//
// and nothing after the last file. Paths are unique. The writer orders the
// index by path (byte order) and stores no times, owners or modes, so the same
// files always give the same archive bytes; the reader accepts any order.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/archive_contents.hpp"

namespace engine {

inline constexpr std::string_view kArchiveMagic{"SLIPPAK\n", 8};
inline constexpr std::uint32_t kArchiveVersion = 1;
// The game's data is a few MB: anything that decompresses to more is damaged.
inline constexpr std::size_t kMaxArchiveContentBytes = std::size_t{1} << 30;

struct ArchiveFile {
  std::string path;
  std::string bytes;
};

// The archive bytes for these files, in any order. Throws DataError for an
// invalid or repeated path.
std::string PackArchive(std::vector<ArchiveFile> files);

// Checks everything and unpacks. `name` says what the bytes are ("data
// archive build/app/slipmark.pak") and starts every DataError message:
// "<name> is damaged: <what is wrong>".
ArchiveContents UnpackArchive(std::string_view archive, std::string_view name);

// Reads and unpacks the file, named "data archive <file>" in messages.
ArchiveContents UnpackArchiveFile(const std::filesystem::path& file);

namespace detail {

// The decompressed layout alone. Throws DataError with the reason only.
ArchiveContents ParseArchiveContent(std::string content);

}  // namespace detail
}  // namespace engine
