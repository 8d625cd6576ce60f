/*
 * Checks a movie from its bytes to the screen: decoding, the frame shown as game time passes, the
 * errors for damaged input, loading through the asset store and drawing on a quad. The tests share
 * the bytes that Clip reads, and those that need other bytes edit a copy. Playback tests move time
 * only by running engine frames, so the expected frame numbers follow from 20 movie frames a
 * second. The damage cases use the Ogg page helpers to decide which layer of the decoder meets the
 * fault.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/data/file_bytes.hpp"
#include "engine/render/material.hpp"
#include "engine/render/movie_texture.hpp"
#include "engine/scene/asset_store.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_error.hpp"
#include "tests/engine/render/movie_ogg_pages.hpp"
#include "tests/engine/render/offscreen_fixture.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::MovieTexture;
using movie_test::FixPageChecksum;
using movie_test::PageBody;
using movie_test::PageStarts;

// The game's backdrop loop: 320 x 160, 20 frames a second, 48 frames.
const std::string& Clip() {
  // Read on the first call and kept for the whole run. The path is relative, so the tests must run
  // from the directory that holds assets.
  static const std::string bytes = engine::detail::ReadFileBytes("assets/movies/backdrop.ogv");
  return bytes;
}

std::unique_ptr<MovieTexture> DecodeClip() { return MovieTexture::Decode(Clip(), "backdrop.ogv"); }

// The share of pixels in which some channel differs by more than 16 of 255.
double ChangedShare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  // Both pictures must be RGBA, of the same size and not empty, since b is indexed by a's length
  // and the result is divided by the pixel count.
  std::size_t changed = 0;
  for (std::size_t at = 0; at < a.size(); at += 4) {
    for (std::size_t channel = 0; channel < 3; ++channel) {
      // The bytes are promoted to int before the subtraction, so 10 - 200 gives -190 and not a
      // wrapped value.
      if (std::abs(a[at + channel] - b[at + channel]) > 16) {
        ++changed;
        // Leaving at the first differing channel counts a pixel once, which keeps the share at 1
        // or below.
        break;
      }
    }
  }
  return static_cast<double>(changed) / static_cast<double>(a.size() / 4);
}

class MovieTextureTest : public testing_support::EngineTest {
 protected:
  MovieTextureTest() {
    movie = DecodeClip();
    StartEngine();
  }
  // Frames of 1/60 s, as headless runs use.
  void Seconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

  // Decoded afresh for each test, so a test starts with a movie that has not played.
  std::unique_ptr<MovieTexture> movie;
};

TEST_F(MovieTextureTest, TheClipDecodesWithItsSizeRateAndFirstFrame) {
  EXPECT_EQ(movie->width(), 320);
  EXPECT_EQ(movie->height(), 160);
  EXPECT_EQ(movie->frameCount(), 48);
  EXPECT_FLOAT_EQ(movie->frameRate(), 20.0f);
  // 48 frames at 20 a second last 2.4 s.
  EXPECT_FLOAT_EQ(movie->duration(), 2.4f);
  EXPECT_EQ(movie->name(), "backdrop.ogv");
  EXPECT_EQ(movie->frame(), 0);
  EXPECT_FALSE(movie->isPlaying());
  ASSERT_EQ(movie->rgba().size(), 320u * 160u * 4u);
  // Alpha is each pixel's fourth byte, and the movie must be opaque throughout.
  for (std::size_t at = 3; at < movie->rgba().size(); at += 4) ASSERT_EQ(movie->rgba()[at], 255) << at;
  // The first frame's lamps: on the upper verge at x = 0, 80, 160 ... 30
  // pixels below the top, on the lower one at x = 40, 120 ... 30 above the
  // bottom. Rows come bottom row first.
  const auto green = [&](int x, int rowFromTop) {
    // Turns a row counted from the top into the stored order: (80, 30) lies in stored row 129, so
    // its green byte is at (129 * 320 + 80) * 4 + 1 = 165441.
    return movie
        ->rgba()[(static_cast<std::size_t>(159 - rowFromTop) * 320 + static_cast<std::size_t>(x)) * 4 + 1];
  };
  EXPECT_GT(green(80, 30), 200);
  EXPECT_GT(green(40, 129), 200);
  // The same two columns with the rows exchanged must be dark, so a picture stored upside down
  // fails here.
  EXPECT_LT(green(80, 129), 120);
  EXPECT_LT(green(40, 30), 120);
}

TEST_F(MovieTextureTest, TheShownFrameFollowsGameTimeSincePlay) {
  // Time that passes before Play must not count towards the frame shown.
  Seconds(0.5);
  movie->Play();
  EXPECT_EQ(movie->frame(), 0);
  // Each row: seconds since Play, the frame shown. Three frames of 1/60 s
  // sum to a hair under 0.05 s, which must still show frame 1.
  const std::vector<std::pair<double, int>> shown{
      {1.0 / 60, 0}, {0.05, 1}, {1.0, 20}, {2.0, 40}, {2.3833, 47}};
  double now = 0.0;
  for (const auto& [at, frame] : shown) {
    SCOPED_TRACE(at);
    // Runs only the step from the previous row. The calls come to 1, 2, 57, 60 and 23 engine
    // frames, so the last row is checked 143/60 s after Play, where 2.3833 * 20 = 47.67 shows
    // frame 47.
    Seconds(at - now);
    now = at;
    EXPECT_EQ(movie->frame(), frame);
    EXPECT_TRUE(movie->isPlaying());
  }
}

TEST_F(MovieTextureTest, WithoutLoopItStopsOnItsLastFrame) {
  movie->Play();
  Seconds(2.4);
  // At 2.4 s the time alone would give frame 48, one past the end, so the movie has to hold frame
  // 47.
  EXPECT_EQ(movie->frame(), 47);
  EXPECT_FALSE(movie->isPlaying());
  Seconds(1.0);
  EXPECT_EQ(movie->frame(), 47);
}

TEST_F(MovieTextureTest, ALoopWrapsToTheStartAndShowsTheSameFramesAgain) {
  movie->set_loop(true);
  movie->Play();
  Seconds(0.5);
  ASSERT_EQ(movie->frame(), 10);
  // A copy, so that it keeps the first pass's pixels while the movie decodes on.
  const std::vector<std::uint8_t> firstTime = movie->rgba();
  // One whole duration later the loop is at the same place, 2.9 s - 2.4 s = 0.5 s, which is frame
  // 10 again.
  Seconds(2.4);
  EXPECT_EQ(movie->frame(), 10);
  EXPECT_TRUE(movie->isPlaying());
  EXPECT_EQ(movie->rgba(), firstTime) << "decoding again from the headers gives the same picture";
}

TEST_F(MovieTextureTest, StopRewindsAndPlayStartsAgainFromTheFirstFrame) {
  const std::vector<std::uint8_t> first = movie->rgba();
  movie->Play();
  Seconds(1.0);
  movie->Stop();
  EXPECT_FALSE(movie->isPlaying());
  EXPECT_EQ(movie->frame(), 0);
  EXPECT_EQ(movie->rgba(), first);
  Seconds(0.5);
  EXPECT_EQ(movie->frame(), 0) << "a stopped movie holds its first frame";
  movie->Play();
  // Counts from the second Play: if the second already played or the half second at rest were
  // added, the frame would be far beyond 1.
  Seconds(0.05);
  EXPECT_EQ(movie->frame(), 1);
}

TEST_F(MovieTextureTest, FramesASecondApartDifferOverMostOfThePictureAndTheLoopHasNoSeam) {
  movie->set_loop(true);
  movie->Play();
  std::vector<std::vector<std::uint8_t>> frames{movie->rgba()};
  for (int frame = 1; frame < movie->frameCount(); ++frame) {
    // One engine frame as long as one movie frame, so that every picture is seen once and in
    // order.
    RunFrames(1, 1.0 / 20);
    ASSERT_EQ(movie->frame(), frame);
    frames.push_back(movie->rgba());
  }
  double largestStep = 0.0;
  for (std::size_t frame = 0; frame < frames.size(); ++frame) {
    SCOPED_TRACE(frame);
    // Twenty frames are one second. The index wraps as the loop does: frame 30 is compared with
    // (30 + 20) % 48 = 2.
    EXPECT_GT(ChangedShare(frames[frame], frames[(frame + 20) % frames.size()]), 0.5);
    // The step from the last frame to the first is left out of the largest step, or it would be
    // measured against itself below.
    if (frame + 1 < frames.size())
      largestStep = std::max(largestStep, ChangedShare(frames[frame], frames[frame + 1]));
  }
  // The seam may be up to a quarter larger than the largest step inside the clip.
  EXPECT_LE(ChangedShare(frames.back(), frames.front()), largestStep * 1.25)
      << "from the last frame to the first is a step like any other";
}

TEST(MovieTextureDecodeTest, DamagedOrTruncatedBytesAreOneFormatErrorNamingTheFile) {
  const std::string& clip = Clip();
  const std::vector<std::size_t> pages = PageStarts(clip);
  // The identification header, the other two headers, then the frames.
  ASSERT_GT(pages.size(), 5u);

  std::string notTheora = clip;
  // A Theora header packet starts with a type byte and then the name "theora", so this spoils the
  // name's first letter.
  notTheora[PageBody(clip, pages[0]) + 1] = 'x';
  // With the checksum set again the page passes the Ogg check, and the error has to come from the
  // search for a Theora stream.
  FixPageChecksum(notTheora, pages[0]);
  std::string frameAsHeader = clip;
  // The top bit of a Theora packet's first byte marks a header. Setting it on the first packet
  // after the headers turns frame 0 into something that is not a frame.
  frameAsHeader[PageBody(clip, pages[2])] = static_cast<char>(frameAsHeader[PageBody(clip, pages[2])] | 0x80);
  FixPageChecksum(frameAsHeader, pages[2]);
  // The identification header gives the coded frame's size in 16-pixel
  // blocks, two bytes each way, from its tenth byte on.
  const auto withFrameBlocks = [&](int across, int down) {
    std::string edited = clip;
    // Offset 10 from the packet's start, after the type byte, six bytes of name and three of
    // version.
    const std::size_t at = PageBody(clip, pages[0]) + 10;
    // High byte first: 65 blocks are written as 0 and 65, and stand for 65 * 16 = 1040 pixels.
    edited[at] = static_cast<char>(across >> 8);
    edited[at + 1] = static_cast<char>(across);
    edited[at + 2] = static_cast<char>(down >> 8);
    edited[at + 3] = static_cast<char>(down);
    FixPageChecksum(edited, pages[0]);
    return edited;
  };
  std::string flipped = clip;
  // The checksum is left as it was on purpose, so the page no longer matches it.
  flipped[pages[4] + 100] = static_cast<char>(~flipped[pages[4] + 100]);
  // Cuts out the fourth page exactly at its borders. The pages that remain are whole and keep
  // valid checksums, so only the gap in their sequence numbers tells of the loss.
  std::string pageLeftOut = clip.substr(0, pages[3]) + clip.substr(pages[4]);

  const struct {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"nothing", "", "not an Ogg file"},
      {"a picture", engine::detail::ReadFileBytes("tests/data/render/corners_3x2.png"), "not an Ogg file"},
      {"cut inside a page", clip.substr(0, clip.size() / 2), "cut short: its last page is incomplete"},
      {"cut between pages", clip.substr(0, pages.back()), "cut short: the video has no end mark"},
      {"only the first header", clip.substr(0, pages[1]), "cut short: its Theora headers are incomplete"},
      {"no Theora stream", notTheora, "an Ogg file without Theora video"},
      {"a byte flipped", flipped, "damaged: a page fails its check"},
      {"a page left out", pageLeftOut, "damaged: a page of the video is missing"},
      {"a frame that does not decode", frameAsHeader, "damaged: frame 0 does not decode"},
      {"frames wider than 1024 pixels", withFrameBlocks(65, 10),
       "(in frames of 1040 x 160) is not supported"},
      {"48 frames of 1024 x 1024", withFrameBlocks(64, 64),
       "a movie of 48 frames of 1024 x 1024 pixels is too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Only FormatError is caught, so an exception of another type fails the test as well.
    try {
      MovieTexture::Decode(c.bytes, "movies/x.ogv");
      ADD_FAILURE() << "decoded";
    } catch (const engine::FormatError& error) {
      // Searching backwards from position 0 can match only at the start, so this asks whether the
      // message begins with the file's name.
      EXPECT_EQ(std::string(error.what()).rfind("movies/x.ogv: ", 0), 0u) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

class MovieAssetTest : public testing_support::EngineTest {
 protected:
  MovieAssetTest() { WriteData("movies/backdrop.ogv", Clip()); }
};

TEST_F(MovieAssetTest, AMaterialNamingAnOgvFileHoldsAMovieTexture) {
  WriteData("materials/movie.json", R"({"shader": "Unlit/Texture", "mainTexture": "movies/backdrop.ogv"})");
  // The cast is not checked at run time; it relies on the store returning the type that was asked
  // for by type index.
  auto& material = static_cast<engine::Material&>(
      StartEngine().assets().LoadAsset("materials/movie.json", std::type_index(typeid(engine::Material))));
  // Gives null when the material holds another kind of texture, which the next line reports before
  // the pointer is used.
  auto* movie = dynamic_cast<MovieTexture*>(material.mainTexture());
  ASSERT_NE(movie, nullptr);
  // A movie loaded as an asset is named without its extension, while Decode above keeps the name
  // it was given.
  EXPECT_EQ(movie->name(), "backdrop");
  EXPECT_EQ(movie->frameCount(), 48);
}

TEST_F(MovieAssetTest, ADamagedMovieLogsOneLineAndLoadsAsNull) {
  // The first 5000 bytes of the clip, so the file begins as a proper Ogg file and then breaks off.
  WriteData("resources/broken.ogv", Clip().substr(0, 5000));
  StartEngine();
  EXPECT_EQ(engine::Resources::Load<MovieTexture>("broken"), nullptr);
  // Asserted, not expected, because the lines below index the first entry.
  ASSERT_EQ(log().lines().size(), 1u);
  EXPECT_NE(log().lines()[0].message.find("resources/broken.ogv"), std::string::npos)
      << log().lines()[0].message;
  EXPECT_NE(log().lines()[0].message.find("cut short"), std::string::npos) << log().lines()[0].message;
}

// A quad that fills the middle 320 x 320 pixels of the screen with the movie.
constexpr char kMovieQuad[] = R"({"objects": [
  {"id": "camera", "name": "Camera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 0.5,
                                                "clearFlags": 2, "backgroundColor": [0, 0, 0, 1]}}]},
  {"id": "screen", "name": "screen",
   "components": [{"type": "MeshFilter", "fields": {"mesh": "Quad"}},
                  {"type": "MeshRenderer", "fields": {"material": {"asset": "materials/movie.json"}}}]}
]})";

class MovieDrawnTest : public testing_support::OffscreenTest {
 protected:
  MovieDrawnTest() {
    WriteData("movies/backdrop.ogv", Clip());
    WriteData("materials/movie.json", R"({"shader": "Unlit/Texture", "mainTexture": "movies/backdrop.ogv"})");
    WriteScene("movie", kMovieQuad);
  }

  // Whether every sampled screen pixel lies within the colours of the texels
  // around the one it shows, as linear filtering blends them.
  bool ScreenShows(const MovieTexture& movie) const {
    // The quad starts at screen x = 80 and is 320 pixels each way, so a texel is one pixel wide
    // and two high: pixel (88, 8) shows column 8, row 4. Screen and movie both count rows from the
    // bottom, so none is flipped.
    for (int y = 8; y < 320; y += 24) {
      for (int x = 88; x < 400; x += 24) {
        const engine::Color drawn = Pixel(x, y);
        const int column = x - 80;
        const int row = y / 2;
        const float drawnChannels[3] = {drawn.r, drawn.g, drawn.b};
        for (int channel = 0; channel < 3; ++channel) {
          int least = 255;
          int most = 0;
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              // Clamping keeps the neighbours inside the picture. The present grid covers columns
              // 8 to 296 and rows 4 to 148, so it matters once the grid reaches an edge.
              const int texel = std::clamp(row + dy, 0, 159) * 320 + std::clamp(column + dx, 0, 319);
              least = std::min<int>(least, movie.rgba()[static_cast<std::size_t>(texel) * 4 + channel]);
              most = std::max<int>(most, movie.rgba()[static_cast<std::size_t>(texel) * 4 + channel]);
            }
          }
          const float value = drawnChannels[channel] * 255.0f;
          // The margin of 2.5 of 255 leaves room for rounding on the way through the graphics
          // card.
          if (value < least - 2.5f || value > most + 2.5f) return false;
        }
      }
    }
    return true;
  }
};

TEST_F(MovieDrawnTest, TheScreenShowsEachNewFrame) {
  LoadDrawn("movie");
  auto& material = static_cast<engine::Material&>(
      engine().assets().LoadAsset("materials/movie.json", std::type_index(typeid(engine::Material))));
  // Casting to a reference throws std::bad_cast if the texture is not a movie, which ends the test
  // there.
  auto& movie = dynamic_cast<MovieTexture&>(*material.mainTexture());
  RunFrames(1);
  Capture();
  EXPECT_TRUE(ScreenShows(movie));
  const std::vector<std::uint8_t> first = movie.rgba();

  movie.Play();
  RunFrames(60);
  Capture();
  ASSERT_EQ(movie.frame(), 20);
  // The two pictures must differ clearly, or a screen still showing the first frame could pass the
  // next check.
  EXPECT_GT(ChangedShare(movie.rgba(), first), 0.5);
  EXPECT_TRUE(ScreenShows(movie)) << "the new frame was uploaded";
}

}  // namespace
