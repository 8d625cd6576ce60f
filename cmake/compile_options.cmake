# Options shared by every target of the project. Results must be the same on
# every build, so no fast-math and no FMA contraction.
add_library(slipmark_options INTERFACE)
target_compile_options(slipmark_options INTERFACE
  -Wall -Wextra -Wpedantic
  -ffp-contract=off -fno-fast-math)
target_include_directories(slipmark_options INTERFACE ${PROJECT_SOURCE_DIR})
if(SLIPMARK_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # In a unity unit every source is an included file, so GCC takes the
  # anonymous-namespace types a source uses for a header's, and warns.
  target_compile_options(slipmark_options INTERFACE -Wno-subobject-linkage)
endif()
if(SLIPMARK_WERROR)
  target_compile_options(slipmark_options INTERFACE -Werror)
endif()
if(SLIPMARK_SANITIZE)
  target_compile_options(slipmark_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(slipmark_options INTERFACE -fsanitize=address,undefined)
endif()
if(SLIPMARK_FUZZ)
  # Coverage for libFuzzer in every library; only the fuzz programs link its main.
  target_compile_options(slipmark_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
