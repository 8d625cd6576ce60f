/*
 * Turns a set of files into one compressed archive and back. Packing sorts the files, refuses bad
 * or repeated paths, lays out header, index and data in one string and compresses it last.
 * Unpacking runs the other way: it decompresses under a size cap, reads the whole index, then
 * assigns each entry its slice of the data. On the reading side the inner steps throw only a
 * reason, and the callers put the archive's name in front of it.
 */
#include "engine/data/archive_format.hpp"

#include <algorithm>

#include "engine/data/data_error.hpp"
#include "engine/data/data_path.hpp"
#include "engine/data/file_bytes.hpp"
#include "engine/data/xz_codec.hpp"

namespace engine {
namespace {

constexpr std::size_t kHeaderBytes = kArchiveMagic.size() + 4 + 4;

// The low byte goes out first whatever the host's byte order: 300 is written as 2C 01 00 00.
void PutU32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFFu);
}

void PutU64(std::string& out, std::uint64_t value) {
  for (int shift = 0; shift < 64; shift += 8) out += static_cast<char>((value >> shift) & 0xFFu);
}

// Reads integers from the front of the content; every read is checked by the caller first.
class ContentReader {
 public:
  explicit ContentReader(std::string_view content) : content_(content) {}
  std::size_t remaining() const { return content_.size() - position_; }
  std::size_t position() const { return position_; }
  std::uint64_t Unsigned(int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
      // Goes through unsigned char because a plain char may be negative from 0x80 up.
      value |= std::uint64_t{static_cast<unsigned char>(content_[position_ + i])} << (8 * i);
    }
    position_ += static_cast<std::size_t>(bytes);
    return value;
  }
  std::string_view Bytes(std::size_t count) {
    const std::string_view bytes = content_.substr(position_, count);
    position_ += count;
    return bytes;
  }

 private:
  std::string_view content_;
  std::size_t position_ = 0;
};

struct PendingEntry {
  std::string_view path;
  std::uint64_t size;
};

}  // namespace

std::string PackArchive(std::vector<ArchiveFile> files) {
  std::sort(files.begin(), files.end(),
            [](const ArchiveFile& a, const ArchiveFile& b) { return a.path < b.path; });
  std::size_t total = kHeaderBytes;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& path = files[i].path;
    if (const auto problem = detail::DataPathProblem(path)) {
      throw DataError("cannot pack " + detail::QuotePath(path) + ": the path " + *problem);
    }
    // The sort has made equal paths neighbours, so comparing with the previous one finds every
    // repeat.
    if (i > 0 && files[i - 1].path == path) {
      throw DataError("cannot pack " + detail::QuotePath(path) + " twice");
    }
    // Mirrors the layout written below (path length, path, file size, file bytes), so the content
    // is built in a single allocation. A change to the entry layout has to be made here too.
    total += 4 + path.size() + 8 + files[i].bytes.size();
  }
  if (files.size() > UINT32_MAX) throw DataError("cannot pack more than 4294967295 files");

  std::string content;
  content.reserve(total);
  content += kArchiveMagic;
  PutU32(content, kArchiveVersion);
  PutU32(content, static_cast<std::uint32_t>(files.size()));
  for (const ArchiveFile& file : files) {
    PutU32(content, static_cast<std::uint32_t>(file.path.size()));
    content += file.path;
    PutU64(content, file.bytes.size());
  }
  for (const ArchiveFile& file : files) content += file.bytes;
  return detail::CompressXz(content);
}

ArchiveContents UnpackArchive(std::string_view archive, std::string_view name) {
  try {
    // Failures of both decompression and parsing arrive here as bare reasons and leave with the
    // name in front.
    return detail::ParseArchiveContent(detail::DecompressXz(archive, kMaxArchiveContentBytes));
  } catch (const DataError& damage) {
    throw DataError(std::string(name) + " is damaged: " + damage.what());
  }
}

ArchiveContents UnpackArchiveFile(const std::filesystem::path& file) {
  const std::string name = "data archive " + file.string();
  std::string bytes;
  try {
    bytes = detail::ReadFileBytes(file);
  } catch (const DataError& failure) {
    // A file that cannot be read is reported apart from a damaged one, so UnpackArchive stays
    // outside this try block.
    throw DataError(name + " cannot be read: " + failure.what());
  }
  return UnpackArchive(bytes, name);
}

namespace detail {

ArchiveContents ParseArchiveContent(std::string content) {
  ContentReader reader(content);
  if (reader.remaining() < kHeaderBytes) {
    throw DataError("it holds " + std::to_string(content.size()) + " bytes, too few for the archive header");
  }
  if (reader.Bytes(kArchiveMagic.size()) != kArchiveMagic) throw DataError("it has the wrong magic");
  const std::uint64_t version = reader.Unsigned(4);
  if (version != kArchiveVersion) {
    throw DataError("it has version " + std::to_string(version) + ", this build reads version " +
                    std::to_string(kArchiveVersion));
  }
  const std::uint64_t count = reader.Unsigned(4);

  // The index is read whole first: the file data starts where it ends.
  std::vector<PendingEntry> pending;
  // The count comes from the file and may be far too large, so the reservation is capped by what
  // the remaining bytes could hold. An entry takes at least 13 bytes (4 + a path of 1 + 8): with
  // 130 bytes left, at most 10 entries are reserved, whatever the count claims.
  pending.reserve(std::min<std::uint64_t>(count, reader.remaining() / (4 + 1 + 8)));
  const auto entryName = [count](std::uint64_t i) {
    return "entry " + std::to_string(i + 1) + " of " + std::to_string(count);
  };
  for (std::uint64_t i = 0; i < count; ++i) {
    if (reader.remaining() < 4) throw DataError("the index ends inside " + entryName(i));
    const std::uint64_t pathLength = reader.Unsigned(4);
    // Covers both the path and the 8-byte size after it, so the next two reads stay in bounds. The
    // length came from 4 bytes, so adding 8 in 64 bits cannot overflow.
    if (reader.remaining() < pathLength + 8) throw DataError("the index ends inside " + entryName(i));
    const std::string_view path = reader.Bytes(pathLength);
    if (const auto problem = DataPathProblem(path)) {
      throw DataError(entryName(i) + " has the path " + QuotePath(path) + ", which " + *problem);
    }
    pending.push_back({path, reader.Unsigned(8)});
  }

  const std::size_t dataStart = reader.position();
  const std::size_t dataSize = reader.remaining();
  ArchiveContents::Index index;
  index.reserve(pending.size());
  std::size_t offset = 0;
  for (const PendingEntry& entry : pending) {
    // The offset never passes dataSize, so the subtraction cannot wrap. Testing offset +
    // entry.size instead could overflow for a huge claimed size and let it through.
    if (entry.size > dataSize - offset) {
      throw DataError(QuotePath(entry.path) + " claims " + std::to_string(entry.size) + " bytes but only " +
                      std::to_string(dataSize - offset) + " bytes of file data remain");
    }
    const auto size = static_cast<std::size_t>(entry.size);
    // Offsets count from the start of the content, header and index included, because the whole
    // string is handed on. For a single file "a" of 3 bytes the header takes 16 bytes and the
    // index 13, so its slice is offset 29, size 3.
    if (!index.emplace(std::string(entry.path), ArchiveContents::Slice{dataStart + offset, size}).second) {
      throw DataError("the index holds " + QuotePath(entry.path) + " twice");
    }
    offset += size;
  }
  if (offset != dataSize) {
    throw DataError(std::to_string(dataSize - offset) + " bytes follow the last file");
  }
  // The reader and the pending paths are views into content and must not be used after this move;
  // the index holds its own copies of the paths.
  return ArchiveContents(std::move(content), std::move(index));
}

}  // namespace detail
}  // namespace engine
