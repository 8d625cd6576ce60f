// Arbitrary bytes as a movie file: refused with a FormatError, or decoded and
// then played on the game clock past its end, so that it wraps and decodes
// again from its headers. Neither may fault, and a played movie shows one of
// its frames, as many bytes as its picture needs. Nearly every edit breaks a
// page's checksum, which stops it at the Ogg layer, so an input with a page
// whose checksum is wrong is tried again with the checksums set to match.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/data/data_source.hpp"
#include "engine/render/movie_texture.hpp"
#include "engine/scene/engine.hpp"
#include "tests/engine/render/movie_ogg_pages.hpp"
#include "tests/fuzz/fuzz_property.hpp"

namespace {

using fuzz_support::Require;

class NoData final : public engine::DataSource {
 public:
  std::optional<std::string> Read(std::string_view) const override { return std::nullopt; }
  bool Exists(std::string_view) const override { return false; }
  std::vector<std::string> List(std::string_view) const override { return {}; }
  std::string Describe() const override { return "no data"; }
};

// Frames of a third of a second, the longest the clock takes: three seconds
// of game time, past the end of the game's own clip.
constexpr int kFrames = 9;
constexpr double kFrameTime = 1.0 / 3.0;

void RequireShowsAFrame(const engine::MovieTexture& movie) {
  Require(movie.frame() >= 0 && movie.frame() < movie.frameCount(), "the shown frame is one of the movie's");
  Require(movie.rgba().size() ==
              static_cast<std::size_t>(movie.width()) * static_cast<std::size_t>(movie.height()) * 4,
          "the pixels fill the picture");
}

void DecodeAndPlay(const std::string& bytes) {
  std::unique_ptr<engine::MovieTexture> movie;
  try {
    movie = engine::MovieTexture::Decode(bytes, "fuzz input");
  } catch (const engine::FormatError&) {
    return;
  }
  RequireShowsAFrame(*movie);
  engine::detail::Engine engine(std::make_unique<NoData>());
  movie->set_loop(true);
  movie->Play();
  for (int frame = 0; frame < kFrames; ++frame) {
    engine.RunFrame(kFrameTime);
    RequireShowsAFrame(*movie);
  }
  Require(movie->isPlaying(), "a looping movie plays on");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  DecodeAndPlay(bytes);
  std::string checked = bytes;
  for (const std::size_t page : movie_test::PageStarts(checked)) movie_test::FixPageChecksum(checked, page);
  if (checked != bytes) DecodeAndPlay(checked);
  return 0;
}
