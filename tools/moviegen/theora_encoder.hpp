#pragma once
// Frames into the bytes of an Ogg Theora file. The settings and the Ogg
// stream's serial number are fixed, so the same frames give the same bytes
// on every run.

#include <cstdint>
#include <vector>

namespace moviegen {

// One picture in Y'CbCr 4:2:0 (BT.601, studio range): a luma sample a pixel,
// one Cb and one Cr sample for each 2 x 2 pixels, rows top first.
struct YCbCrFrame {
  int width;
  int height;
  std::vector<std::uint8_t> luma;
  std::vector<std::uint8_t> blue;
  std::vector<std::uint8_t> red;
};

struct EncoderSettings {
  int width;
  int height;
  int framesPerSecond;
  // Theora's quality scale, 0 to 63.
  int quality;
};

// The frames must have the settings' size, a multiple of 16 each way.
// Throws std::runtime_error when libtheora refuses the settings or a frame.
std::vector<unsigned char> EncodeTheora(const EncoderSettings& settings,
                                        const std::vector<YCbCrFrame>& frames);

}  // namespace moviegen
