#pragma once
// A property a fuzzer checks on every input: a violation aborts, so libFuzzer
// reports it with the input that broke it.

#include <cstdio>
#include <cstdlib>

namespace fuzz_support {

inline void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property violated: %s\n", property);
  std::abort();
}

}  // namespace fuzz_support
