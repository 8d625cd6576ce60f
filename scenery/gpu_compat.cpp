/*
 * Decides whether a shader should give way to a fallback, testing the quality level first, then
 * the shader's own support, then the graphics chip. The first test that settles the matter
 * returns, so at most one text is logged per call.
 */
#include "scenery/gpu_compat.hpp"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/render/quality_settings.hpp"
#include "engine/render/system_info.hpp"
#include "game/string_util.hpp"

namespace {

// The device texts are ASCII, so a byte-wise lower case is enough.
std::string LowerCase(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The chips of each vendor that draw the game's shaders badly, in lower case.
const std::vector<std::string>& FirstVendorGpuNames() {
  static const std::vector<std::string> names{
      "mali-200",  "mali-300",  "mali-400",  "mali-450",  "mali-470",  "mali-t604", "mali-t622",
      "mali-t624", "mali-t628", "mali-t720", "mali-t760", "mali-t820", "mali-t830", "mali-t860",
  };
  return names;
}

// Entries match as substrings, so a short one also catches longer names: "gc400" is found in
// "gc4000" too.
const std::vector<std::string>& SecondVendorGpuNames() {
  static const std::vector<std::string> names{
      "gc400", "gc600", "gc800", "gc860", "gc880", "gc1000", "gc2000", "gc3000", "gc4000", "gc5000", "gc7000",
  };
  return names;
}

}  // namespace

bool GpuCompat::NeedsFallback(engine::Shader& shader) {
  if (engine::QualitySettings::currentLevel() <= 1) return false;
  if (!shader.isSupported()) {
    engine::Debug::Log(kUnsupportedText);
    return true;
  }
  const std::string name = LowerCase(engine::SystemInfo::graphicsDeviceName());
  const std::string vendor = LowerCase(engine::SystemInfo::graphicsDeviceVendor());
  // Both must hold: a name such as "Mali-T760 MP8" is lowered and matches "mali-t760", but counts
  // only if the vendor text holds the key.
  if (vendor.find(kFirstVendorKey) != std::string::npos &&
      StringUtil::ContainsAny(name, FirstVendorGpuNames())) {
    engine::Debug::Log(kFirstVendorText);
    return true;
  }
  if (vendor.find(kSecondVendorKey) != std::string::npos &&
      StringUtil::ContainsAny(name, SecondVendorGpuNames())) {
    engine::Debug::Log(kSecondVendorText);
    return true;
  }
  return false;
}
