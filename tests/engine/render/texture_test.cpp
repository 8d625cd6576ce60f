/*
 * Checks decoding, pixel access and PNG writing on pixels held in memory, without a window. Small
 * image files with known colours pin down the row order, and textures built in code pin down
 * clamping, rounding and size checks. Damaged input must end in a FormatError.
 */
#include <gtest/gtest.h>

#include "engine/core/errors.hpp"
#include "engine/data/file_bytes.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/texture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using engine::Color;
using engine::Texture2D;

// The path is relative, so the tests must run from the folder that holds tests/.
std::unique_ptr<Texture2D> LoadFixture(const std::string& name) {
  return Texture2D::Decode(engine::detail::ReadFileBytes("tests/data/render/" + name), name);
}

TEST(Texture2DTest, PngPixelsComeBottomRowFirstLeftToRight) {
  // The file's top row is red, green, blue; its bottom row white, black, half-transparent grey.
  auto texture = LoadFixture("corners_3x2.png");
  ASSERT_EQ(texture->width(), 3);
  ASSERT_EQ(texture->height(), 2);
  // Pixel (x, y) is at index y * width + x. Green at (1, 1) is therefore index 4, and index 3
  // starts the file's top row.
  const std::vector<Color> pixels = texture->GetPixels();
  ASSERT_EQ(pixels.size(), 6u);
  EXPECT_EQ(pixels[0], Color::white());
  EXPECT_EQ(pixels[1], Color::black());
  EXPECT_EQ(pixels[2], Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f));
  EXPECT_EQ(pixels[3], Color::red());
  EXPECT_EQ(pixels[5], Color::blue());
  EXPECT_EQ(texture->GetPixel(1, 1), Color::green()) << "y = 0 is the bottom row";
}

TEST(Texture2DTest, JpegPixelsComeBottomRowFirst) {
  // The file's upper half is orange, its lower half dark blue (left 8 columns).
  auto texture = LoadFixture("halves_16x8.jpg");
  ASSERT_EQ(texture->width(), 16);
  ASSERT_EQ(texture->height(), 8);
  // Rows 1 and 6 keep away from the edge between the halves, where JPEG compression mixes the
  // colours. The tolerance of 0.05, about 13 of 255 steps, allows for the loss elsewhere.
  const Color bottom = texture->GetPixel(2, 1);
  const Color top = texture->GetPixel(2, 6);
  EXPECT_NEAR(bottom.r, 20 / 255.0f, 0.05f);
  EXPECT_NEAR(bottom.b, 120 / 255.0f, 0.05f);
  EXPECT_NEAR(top.r, 240 / 255.0f, 0.05f);
  EXPECT_NEAR(top.g, 140 / 255.0f, 0.05f);
  EXPECT_EQ(top.a, 1.0f);
}

TEST(Texture2DTest, DamagedOrUnknownBytesAreAFormatError) {
  const std::string png = engine::detail::ReadFileBytes("tests/data/render/corners_3x2.png");
  const std::string jpeg = engine::detail::ReadFileBytes("tests/data/render/halves_16x8.jpg");
  // The inputs are no bytes at all, the start of another format, a PNG cut in half and the first
  // 40 bytes of a JPEG. The last two begin correctly, so the decoder has to notice the missing
  // rest.
  for (const std::string& bytes :
       {std::string(), std::string("GIF89a..."), png.substr(0, png.size() / 2), jpeg.substr(0, 40)}) {
    EXPECT_THROW(Texture2D::Decode(bytes, "x"), engine::FormatError) << bytes.size() << " bytes";
  }
}

TEST(Texture2DTest, SetPixelOutsideTheTextureIsIgnored) {
  Texture2D texture(2, 2);
  const std::vector<Color> before = texture.GetPixels();
  // Each side is crossed by one pixel, then both axes by a large amount. A write that wrapped into
  // a neighbouring row would change the pixels compared below.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {-100000, 100000}}) {
    texture.SetPixel(x, y, Color::red());
  }
  EXPECT_EQ(texture.GetPixels(), before);
  texture.SetPixel(1, 0, Color::red());
  EXPECT_EQ(texture.GetPixels()[1], Color::red());
  // On a 2 x 2 texture (5, -3) is clamped to (1, 0), the pixel just painted red.
  EXPECT_EQ(texture.GetPixel(5, -3), Color::red()) << "reads outside take the nearest edge pixel";
}

TEST(Texture2DTest, ChannelsAreStoredInEightBitsAndClamped) {
  Texture2D texture(1, 1);
  texture.SetPixel(0, 0, Color(2.0f, -1.0f, 0.5f, 0.25f));
  // Values are clamped to 0..1 and rounded to the nearest step: 0.5 * 255 = 127.5 becomes 128 and
  // 0.25 * 255 = 63.75 becomes 64. Cutting off the fraction would give 127 and 63.
  EXPECT_EQ(texture.GetPixel(0, 0), Color(1.0f, 0.0f, 128 / 255.0f, 64 / 255.0f));
}

TEST(Texture2DTest, SetPixelsNeedsOneColourPerPixel) {
  Texture2D texture(2, 1);
  EXPECT_THROW(texture.SetPixels({Color::red()}), engine::ArgumentError);
  texture.SetPixels({Color::red(), Color::blue()});
  EXPECT_EQ(texture.GetPixels(), (std::vector<Color>{Color::red(), Color::blue()}));
  EXPECT_THROW(Texture2D(0, 4), engine::ArgumentError);
}

TEST(Texture2DTest, ApplyWithoutAGraphicsContextKeepsThePixels) {
  Texture2D texture(1, 1);
  texture.SetPixel(0, 0, Color::green());
  // With no context there is nothing to upload to, so the call must leave the pixels in memory
  // alone.
  texture.Apply();
  EXPECT_EQ(texture.GetPixel(0, 0), Color::green());
}

TEST(ImageCodecTest, WrittenPngReadsBackTheSamePixels) {
  testing_support::TempDir folder;
  // Every colour byte differs, so swapped channels, rows or columns would show. The low alphas 10
  // and 14 would expose colours multiplied by alpha on the way.
  const std::vector<std::uint8_t> rgba{1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 10, 11, 12, 13, 14};
  const auto file = folder.path() / "out.png";
  engine::detail::WritePng(file, 2, 2, rgba);
  const engine::detail::DecodedImage image =
      engine::detail::DecodeImage(engine::detail::ReadFileBytes(file), "out");
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.rgba, rgba);
}

}  // namespace
