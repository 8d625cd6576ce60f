// The shader fallback test against quality levels, shader support and the
// device's chip and vendor texts.

#include "scenery/gpu_compat.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/debug.hpp"
#include "engine/render/quality_settings.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/system_info.hpp"

namespace {

// Runs GpuCompat::NeedsFallback through one table of cases, checking both its answer and the log
// line that goes with it. Each case sets the quality level and the device texts first, because the
// call takes only the shader as argument and the rest is global state. The destructor sets that
// state again so that the last case does not leak into later tests.
class GpuCompatTest : public ::testing::Test {
 protected:
  ~GpuCompatTest() override {
    engine::detail::SetGraphicsDevice("", "");
    engine::QualitySettings::set_currentLevel(3);
  }
};

TEST_F(GpuCompatTest, AFallbackAboveTheLowestLevelsForAShaderThatFailsOrAListedChip) {
  struct Case {
    const char* what;
    int level;
    bool supported;
    const char* vendor;
    const char* device;
    bool fallback;
    const char* logged;
  };
  // The rows pin how the conditions combine: levels 0 and 1 give false even for a failing shader
  // on a Mali-400, and from level 2 a chip counts only under its own vendor, so GC2000 with ARM
  // gives false.
  const Case cases[] = {
      {"lowest level, even a shader that fails", 0, false, "ARM", "Mali-400 MP", false, nullptr},
      {"second lowest level", 1, false, "ARM", "Mali-400 MP", false, nullptr},
      {"a shader that fails", 2, false, "Mesa", "llvmpipe", true, GpuCompat::kUnsupportedText},
      {"a listed chip of the first vendor, in any case, anywhere in the name", 2, true, "ARM",
       "Mali-T628 MP6", true, GpuCompat::kFirstVendorText},
      {"a listed chip of the second vendor", 5, true, "Vivante Corporation", "Vivante GC2000 rev 5108", true,
       GpuCompat::kSecondVendorText},
      {"the first vendor with a chip of the second vendor's list", 3, true, "ARM", "GC2000", false, nullptr},
      {"the second vendor with a chip of the first vendor's list", 3, true, "Vivante", "Mali-400", false,
       nullptr},
      {"a chip of the first vendor that is not listed", 3, true, "ARM", "Mali-G76 MC4", false, nullptr},
      {"another vendor", 4, true, "NVIDIA Corporation", "GeForce GTX 1060", false, nullptr},
      {"no device", 3, true, "", "", false, nullptr},
  };
  // Without a graphics context a source with one section is the shader that fails.
  auto fails = engine::Shader::FromSource("fails", "[vertex]\nvoid main() {}\n");
  auto works = engine::Shader::BuiltIn("Unlit/Texture");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::QualitySettings::set_currentLevel(c.level);
    engine::detail::SetGraphicsDevice(c.device, c.vendor);
    // A new capture for each case, so the lines counted below come from this call alone.
    engine::detail::LogCapture log;
    EXPECT_EQ(GpuCompat::NeedsFallback(c.supported ? *works : *fails), c.fallback);
    if (c.logged != nullptr) {
      // Asserted, since indexing an empty list on the next line would be undefined.
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_EQ(log.lines()[0].message, c.logged);
    } else {
      EXPECT_TRUE(log.lines().empty());
    }
  }
}

}  // namespace
