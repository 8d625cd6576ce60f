#pragma once
// One test of a shader against the device: whether to show a fallback
// instead. Never at the two lowest quality levels, where the content is the
// cheap one already; above them, when the shader does not work here or when
// the graphics chip is on its vendor's list of chips known to draw it badly.
// Each list is tried only for its own vendor, by substring of the lower-cased
// device texts; every hit is logged.

#include "engine/render/shader.hpp"

class GpuCompat {
 public:
  GpuCompat() = delete;

  static constexpr const char* kFirstVendorKey = "arm";
  static constexpr const char* kSecondVendorKey = "vivante";
  static constexpr const char* kUnsupportedText = "gpu compat: the shader does not work on this device";
  static constexpr const char* kFirstVendorText = "gpu compat: a mali chip that is on the fallback list";
  static constexpr const char* kSecondVendorText = "gpu compat: a vivante chip that is on the fallback list";

  static bool NeedsFallback(engine::Shader& shader);
};
