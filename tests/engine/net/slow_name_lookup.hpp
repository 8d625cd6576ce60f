#pragma once
// A host name whose lookup hangs, as it does when the name servers do not
// answer: this test program supplies the C library's getaddrinfo itself and
// holds every lookup of kSlowHost until Release (or a few seconds at most);
// other names resolve as usual.

namespace net_test {

inline constexpr const char* kSlowHost = "slow-lookup.invalid";

class SlowNameLookup {
 public:
  // Waits until a lookup of kSlowHost has begun; false after a few seconds.
  static bool WaitUntilBegun();
  // Lets every held lookup fail at once and waits until none is held.
  static void Release();
};

}  // namespace net_test
