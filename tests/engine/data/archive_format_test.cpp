/*
 * Drives PackArchive and UnpackArchive through round trips, refused paths and damaged input. Sound
 * archives come from PackArchive itself. For a wrong field, RawContent writes the uncompressed
 * bytes and Xz wraps them in a valid stream, so that the reader gets past decompression and has to
 * notice the field. DamagedArchives pairs each broken archive with the words its error must
 * contain, and one test loops over the pairs. The last test checks the output limit of the xz
 * codec by itself.
 */
#include "engine/data/archive_format.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <lzma.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/data_error.hpp"
#include "engine/data/xz_codec.hpp"
#include "tests/engine/data/data_files.hpp"

namespace {

using engine::ArchiveFile;
using engine::DataError;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Shifting gives the lowest byte first whatever the host's byte order: 0x0102 is written as 02 01
// 00 00.
void PutU32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFFu);
}

void PutU64(std::string& out, std::uint64_t value) {
  for (int shift = 0; shift < 64; shift += 8) out += static_cast<char>((value >> shift) & 0xFFu);
}

// Decompressed archive bytes written by hand, so that each field can be wrong on its own.
struct RawEntry {
  std::string path;
  std::uint64_t size;
};

// After magic, version and count, each entry is a 32-bit path length, the path and a 64-bit size;
// the bytes of all files follow together behind the last entry. `count` and `data` are passed
// apart from the entries, so that they can contradict them.
std::string RawContent(const std::vector<RawEntry>& entries, const std::string& data, std::uint32_t count,
                       std::string_view magic = "SLIPPAK\n", std::uint32_t version = 1) {
  std::string content(magic);
  PutU32(content, version);
  PutU32(content, count);
  for (const RawEntry& entry : entries) {
    PutU32(content, static_cast<std::uint32_t>(entry.path.size()));
    content += entry.path;
    PutU64(content, entry.size);
  }
  return content + data;
}

// Takes the count from the entries, for cases where the fault lies elsewhere.
std::string RawContent(const std::vector<RawEntry>& entries, const std::string& data) {
  return RawContent(entries, data, static_cast<std::uint32_t>(entries.size()));
}

std::string Xz(const std::string& content) { return engine::detail::CompressXz(content); }

// Encodes the content correctly but with LZMA_CHECK_NONE, so that a refusal can only be about the
// absent check and not about broken data.
std::string XzWithoutCheck(const std::string& content) {
  // lzma_stream_buffer_bound is the worst-case size for a single-call encode, so the output cannot
  // run out of room. `used` ends as the real length, and the rest of the buffer is dropped.
  std::vector<std::uint8_t> out(lzma_stream_buffer_bound(content.size()));
  std::size_t used = 0;
  const lzma_ret result = lzma_easy_buffer_encode(6, LZMA_CHECK_NONE, nullptr,
                                                  reinterpret_cast<const std::uint8_t*>(content.data()),
                                                  content.size(), out.data(), &used, out.size());
  EXPECT_EQ(result, LZMA_OK);
  return std::string(reinterpret_cast<const char*>(out.data()), used);
}

// The paths are not in sorted order, so a test that expects sorted paths cannot pass by merely
// keeping the input order. The set also holds an empty file, a space and non-ASCII letters in
// paths, and every byte value as content.
std::vector<ArchiveFile> SampleFiles() {
  return {{"textures/track.png", data_test::MixedBytes(20000)},
          {"scenes/menu.json", "{\"objects\": []}"},
          {"empty", ""},
          {"sounds/every byte.wav", data_test::EveryByteValue(3)},
          {"fonts/\xC3\xA9t\xC3\xA9/a.ttf", "font"}};
}

TEST(ArchiveFormat, UnpacksWhatWasPackedWithPathsSorted) {
  const std::vector<ArchiveFile> files = SampleFiles();
  const engine::ArchiveContents contents = engine::UnpackArchive(engine::PackArchive(files), "test");

  EXPECT_THAT(contents.Paths(),
              ::testing::ElementsAre("empty", "fonts/\xC3\xA9t\xC3\xA9/a.ttf", "scenes/menu.json",
                                     "sounds/every byte.wav", "textures/track.png"));
  for (const ArchiveFile& file : files) {
    const auto bytes = contents.Find(file.path);
    ASSERT_TRUE(bytes.has_value()) << file.path;
    // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of binary bytes.
    EXPECT_TRUE(*bytes == file.bytes) << file.path;
  }
  // Neither a folder nor a path short of its last letter counts as a file.
  EXPECT_FALSE(contents.Find("scenes").has_value());
  EXPECT_FALSE(contents.Find("scenes/menu.jso").has_value());
  EXPECT_THAT(contents.PathsBelow("fonts"), ::testing::ElementsAre("fonts/\xC3\xA9t\xC3\xA9/a.ttf"));
  // "font" is a textual prefix of "fonts/...", but names no folder; a lookup that ignored the
  // slash would wrongly match it.
  EXPECT_THAT(contents.PathsBelow("font"), ::testing::IsEmpty());
}

TEST(ArchiveFormat, AnArchiveWithoutFilesRoundTrips) {
  const engine::ArchiveContents contents = engine::UnpackArchive(engine::PackArchive({}), "test");
  EXPECT_THAT(contents.Paths(), ::testing::IsEmpty());
}

TEST(ArchiveFormat, TheSameFilesGiveTheSameBytesInAnyOrder) {
  std::vector<ArchiveFile> files = SampleFiles();
  const std::string first = engine::PackArchive(files);
  std::reverse(files.begin(), files.end());
  EXPECT_TRUE(engine::PackArchive(files) == first);
}

// The message PackArchive refuses the files with, or "" when it packs them.
std::string PackingError(std::vector<ArchiveFile> files) {
  try {
    engine::PackArchive(std::move(files));
    return "";
  } catch (const DataError& error) {
    return error.what();
  }
}

TEST(ArchiveFormat, PackingRefusesBadAndRepeatedPaths) {
  EXPECT_EQ(PackingError({{"../x", "x"}}), "cannot pack \"../x\": the path has a \"..\" component");
  EXPECT_EQ(PackingError({{"/abs", "x"}}), "cannot pack \"/abs\": the path is absolute");
  EXPECT_EQ(PackingError({{"a\\b", "x"}}), "cannot pack \"a\\\\b\": the path has a backslash");
  EXPECT_EQ(PackingError({{"", "x"}}), "cannot pack \"\": the path is empty");
  // The two "a/b" entries are not neighbours here, so comparing adjacent files in input order
  // would miss the repeat.
  EXPECT_EQ(PackingError({{"a/b", "1"}, {"c", "2"}, {"a/b", "3"}}), "cannot pack \"a/b\" twice");
}

// `name` only labels a failure, while `problem` is the part of the message after the archive's
// name and has to appear in it.
struct Damage {
  std::string name;
  std::string archive;
  std::string problem;
};

std::vector<Damage> DamagedArchives() {
  const std::string valid = engine::PackArchive(SampleFiles());
  std::string flipped = valid;
  // Changes one bit and leaves the length alone, so the fault must come out as corruption and not
  // as truncation.
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x20);
  const std::string fine = RawContent({{"a", 3}}, "abc");
  // The first eight cases go wrong in the stream itself; the later ones are valid streams with bad
  // content. In "a size larger than the data", 13 bytes are stored and "a" takes 3, which leaves
  // 10 for the 100 that "b" claims. The header alone is 8 + 4 + 4 = 16 bytes, so 10 are too few.
  // The path past the end announces 0x10 = 16 bytes where 3 follow.
  return {
      {"an empty file", "", "the compressed stream is truncated"},
      {"a cut inside the stream header", valid.substr(0, 7), "the compressed stream is truncated"},
      {"a cut in the middle", valid.substr(0, valid.size() / 2), "the compressed stream is truncated"},
      {"the last byte cut", valid.substr(0, valid.size() - 1), "the compressed stream is truncated"},
      {"a flipped byte", flipped, "the compressed data is corrupt"},
      {"bytes after the stream", valid + "more", "there are bytes after the end of the compressed stream"},
      {"no compression", fine, "it is not an xz stream"},
      {"no integrity check", XzWithoutCheck(fine), "the compressed stream has no integrity check"},
      {"too short a header", Xz(std::string("SLIPPAK\n\1\0", 10)),
       "it holds 10 bytes, too few for the archive header"},
      {"a wrong magic", Xz(RawContent({{"a", 3}}, "abc", 1, "SLIPPAK\r")), "it has the wrong magic"},
      {"another version", Xz(RawContent({{"a", 3}}, "abc", 1, "SLIPPAK\n", 2)),
       "it has version 2, this build reads version 1"},
      {"a size larger than the data", Xz(RawContent({{"a", 3}, {"b", 100}}, "abc0123456789")),
       "\"b\" claims 100 bytes but only 10 bytes of file data remain"},
      {"an absurd size", Xz(RawContent({{"a", std::uint64_t{1} << 62}}, "abc")),
       "\"a\" claims 4611686018427387904 bytes but only 3 bytes of file data remain"},
      {"data after the last file", Xz(RawContent({{"a", 3}}, "abcdef")), "3 bytes follow the last file"},
      {"fewer entries than counted", Xz(RawContent({{"a", 3}}, "abc", 3)),
       "the index ends inside entry 2 of 3"},
      {"an absurd count", Xz(RawContent({{"a", 3}}, "abc", 0xFFFFFFFFu)),
       "the index ends inside entry 2 of 4294967295"},
      {"a path past the end", Xz(RawContent({}, "", 1) + std::string("\x10\0\0\0abc", 7)),
       "the index ends inside entry 1 of 1"},
      {"a \"../x\" entry", Xz(RawContent({{"../x", 3}}, "abc")),
       "entry 1 of 1 has the path \"../x\", which has a \"..\" component"},
      {"an absolute entry", Xz(RawContent({{"a", 0}, {"/etc/passwd", 3}}, "abc")),
       "entry 2 of 2 has the path \"/etc/passwd\", which is absolute"},
      {"an empty entry path", Xz(RawContent({{"", 3}}, "abc")),
       "entry 1 of 1 has the path \"\", which is empty"},
      {"a backslash entry", Xz(RawContent({{"a\\b", 3}}, "abc")),
       "entry 1 of 1 has the path \"a\\\\b\", which has a backslash"},
      {"a duplicate entry", Xz(RawContent({{"a/b", 1}, {"c", 1}, {"a/b", 1}}, "xyz")),
       "the index holds \"a/b\" twice"},
  };
}

TEST(ArchiveFormat, RefusesEveryDamageWithAMessageNamingTheArchive) {
  for (const Damage& damage : DamagedArchives()) {
    try {
      engine::UnpackArchive(damage.archive, "data archive build/app/slipmark.pak");
      // Reached only when nothing was thrown; the failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << damage.name << " was accepted";
    } catch (const DataError& error) {
      EXPECT_THAT(error.what(), StartsWith("data archive build/app/slipmark.pak is damaged: "))
          << damage.name;
      EXPECT_THAT(error.what(), HasSubstr(damage.problem)) << damage.name;
    }
  }
}

TEST(XzCodec, RefusesOutputBeyondTheLimitButNotUpToIt) {
  const std::string bytes = data_test::MixedBytes(200000);
  const std::string compressed = engine::detail::CompressXz(bytes);
  // The limit is inclusive: 200000 bytes pass with a limit of 200000 and are refused with 199999,
  // and the message names the limit rather than the real size.
  EXPECT_TRUE(engine::detail::DecompressXz(compressed, bytes.size()) == bytes);
  try {
    engine::detail::DecompressXz(compressed, bytes.size() - 1);
    ADD_FAILURE() << "the limit was not kept";
  } catch (const DataError& error) {
    EXPECT_STREQ(error.what(), "it decompresses to more than 199999 bytes");
  }
}

}  // namespace
