#pragma once
// The video of an Ogg Theora file, taken out of its Ogg pages into memory:
// the Theora stream's three header packets and one packet for each frame.
// Streams of other kinds in the file (sound) are passed over; the first
// Theora stream is the video.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::detail {

struct TheoraClip {
  // The shown picture, pixels.
  int width = 0;
  int height = 0;
  std::uint32_t fpsNumerator = 0;
  std::uint32_t fpsDenominator = 1;
  std::vector<std::string> headers;
  // In playing order; an empty packet repeats the frame before it.
  std::vector<std::string> frames;
};

// Throws FormatError, its message starting with the name, for bytes that are
// not Ogg, an Ogg file without Theora video, damaged pages or headers, a file
// cut short (a page left incomplete, or no end-of-stream mark), no frames, a
// picture outside 1 to 1024 pixels a side, or more than 4096 frames or 2^25
// pixels in all frames (655 frames of 320 x 160).
TheoraClip ReadTheoraClip(const std::string& bytes, const std::string& name);

}  // namespace engine::detail
