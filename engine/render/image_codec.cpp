/*
 * Picks a decoder from the leading bytes, not from a file name, and turns the picture into 8-bit
 * RGBA. Both decoders flip the rows while reading, and WritePng flips them back, so a picture
 * keeps its orientation through a round trip. Failures in libpng come back as return values, while
 * those in libjpeg arrive through a callback that must not return, hence the jump machinery around
 * ReadJpeg.
 */
#include "engine/render/image_codec.hpp"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>

#include "engine/core/errors.hpp"

namespace engine::detail {

namespace {

// At this limit a picture takes 16384 * 16384 * 4 = 2^30 bytes, which still fits a 32-bit int.
constexpr int kMaxSide = 16384;

bool IsPng(const std::string& bytes) {
  // The length is tested first because png_sig_cmp reads eight bytes.
  return bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

bool IsJpeg(const std::string& bytes) {
  // The casts matter where char is signed: there the byte 0xFF would compare as -1 and never equal
  // 0xFF.
  return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

void CheckSide(std::uint32_t width, std::uint32_t height, const std::string& name) {
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    throw FormatError(name + ": a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels is not supported");
  }
}

DecodedImage DecodePng(const std::string& bytes, const std::string& name) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    throw FormatError(name + ": not a readable PNG: " + image.message);
  }
  // Set between the two read calls, this makes libpng convert whatever the file holds, such as
  // palette or grey, to RGBA.
  image.format = PNG_FORMAT_RGBA;
  try {
    CheckSide(image.width, image.height, name);
  } catch (...) {
    // libpng frees its state itself when one of its calls fails, but not when the size check
    // throws in between.
    png_image_free(&image);
    throw;
  }
  DecodedImage decoded{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  decoded.rgba.resize(PNG_IMAGE_SIZE(image));
  // A negative stride stores the file's top row last: bottom row first.
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (png_image_finish_read(&image, nullptr, decoded.rgba.data(), stride, nullptr) == 0) {
    throw FormatError(name + ": damaged PNG: " + image.message);
  }
  return decoded;
}

// The manager must stay the first member: libjpeg only knows a pointer to it, and OnJpegError
// casts that back to the whole trap.
struct JpegErrorTrap {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default handler, which ends the process. The message is saved before the
// jump, while the failing call's details are still at hand.
void OnJpegError(j_common_ptr info) {
  auto* trap = reinterpret_cast<JpegErrorTrap*>(info->err);
  (*info->err->format_message)(info, trap->message);
  std::longjmp(trap->jump, 1);
}

// Kept free of C++ objects with destructors, since a libjpeg failure jumps out of it.
bool ReadJpeg(const std::string& bytes, DecodedImage& decoded, JpegErrorTrap& trap,
              jpeg_decompress_struct& info) {
  info.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = OnJpegError;
  // setjmp gives 0 on the first pass and 1 when OnJpegError jumps back here. The trap and info
  // belong to the caller, so both are still usable after the jump.
  if (setjmp(trap.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Reading the header sets a default colour space, so this has to come after it and before
  // decompression starts.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  if (info.output_width == 0 || info.output_height == 0 || info.output_width > kMaxSide ||
      info.output_height > kMaxSide) {
    std::strcpy(trap.message, "unsupported size");
    jpeg_destroy_decompress(&info);
    return false;
  }
  decoded.width = static_cast<int>(info.output_width);
  decoded.height = static_cast<int>(info.output_height);
  decoded.rgba.resize(static_cast<std::size_t>(decoded.width) * static_cast<std::size_t>(decoded.height) * 4);
  const std::size_t stride = static_cast<std::size_t>(decoded.width) * 4;
  while (info.output_scanline < info.output_height) {
    // The file's top row goes last.
    JSAMPROW row = decoded.rgba.data() + (info.output_height - 1 - info.output_scanline) * stride;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

DecodedImage DecodeJpeg(const std::string& bytes, const std::string& name) {
  DecodedImage decoded;
  JpegErrorTrap trap{};
  jpeg_decompress_struct info{};
  if (!ReadJpeg(bytes, decoded, trap, info)) throw FormatError(name + ": damaged JPEG: " + trap.message);
  return decoded;
}

}  // namespace

DecodedImage DecodeImage(const std::string& bytes, const std::string& name) {
  if (IsPng(bytes)) return DecodePng(bytes, name);
  if (IsJpeg(bytes)) return DecodeJpeg(bytes, name);
  throw FormatError(name + ": neither a PNG nor a JPEG picture");
}

void WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // Memory holds the bottom row first, so the negative stride writes the last row in memory at the
  // top of the file. The buffer must hold width * height * 4 bytes.
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), stride, nullptr) == 0) {
    throw std::runtime_error(path.string() + ": cannot write the PNG: " + image.message);
  }
}

}  // namespace engine::detail
