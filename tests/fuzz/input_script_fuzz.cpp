// Input scripts from outside: any text either parses or fails with an InputScriptError.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto script = engine::detail::InputScript::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    engine::detail::InputState state;
    script.Sample(1e9, state);
  } catch (const engine::detail::InputScriptError&) {
  }
  return 0;
}
