#pragma once
// A Theora stream's three headers as libtheora reads them, released with it.
// Private to the movie reader and decoder, the only files that see libtheora.

#include <ogg/ogg.h>
#include <theora/theoradec.h>

namespace engine::detail {

class TheoraHeaders {
 public:
  TheoraHeaders() {
    th_info_init(&info);
    th_comment_init(&comment);
  }
  ~TheoraHeaders() {
    th_setup_free(setup);
    th_comment_clear(&comment);
    th_info_clear(&info);
  }
  TheoraHeaders(const TheoraHeaders&) = delete;
  TheoraHeaders& operator=(const TheoraHeaders&) = delete;

  // Above 0 for a header packet it has read; 0 for the first frame's packet
  // once all three are read; below 0 for a packet that is no Theora header.
  int Read(ogg_packet& packet) { return th_decode_headerin(&info, &comment, &setup, &packet); }

  th_info info;
  th_comment comment;
  th_setup_info* setup = nullptr;
};

}  // namespace engine::detail
