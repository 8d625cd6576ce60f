#pragma once
// Decodes a clip's frames one after another from the first, and gives the
// frame decoded last as RGBA. A Theora frame builds on the frames before it,
// so going back means starting again from the headers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::detail {

struct TheoraClip;

class TheoraDecoder {
 public:
  // The clip must outlive the decoder. Throws FormatError (starting with the
  // name) when the clip's headers do not set up a decoder.
  TheoraDecoder(const TheoraClip& clip, std::string name);
  ~TheoraDecoder();
  TheoraDecoder(const TheoraDecoder&) = delete;
  TheoraDecoder& operator=(const TheoraDecoder&) = delete;

  // The frame decoded last; -1 before the first.
  int frame() const { return frame_; }
  // Decodes the next frame, which the clip must have; throws FormatError
  // when its packet does not decode, leaving frame() as it was.
  void DecodeNext();
  // Back to before the first frame.
  void Rewind();
  // Once a frame is decoded: that frame, Y'CbCr converted to RGBA, bottom row
  // first, width x height of the clip.
  void WriteRgba(std::vector<std::uint8_t>& rgba) const;

 private:
  struct Context;

  const TheoraClip& clip_;
  std::string name_;
  std::unique_ptr<Context> context_;
  int frame_ = -1;
};

}  // namespace engine::detail
