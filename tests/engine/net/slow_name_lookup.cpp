/*
 * Replaces the process's getaddrinfo so that a lookup of one host name blocks on a shared
 * condition variable, while other names go on to the next definition. The looking-up thread counts
 * itself in and out under one mutex; a test thread waits for the first lookup to begin, then
 * releases and waits for the held count to reach zero. The release flag is never reset, so a later
 * lookup of that name in the same process fails without a hold.
 */
#include "tests/engine/net/slow_name_lookup.hpp"

#include <dlfcn.h>
#include <netdb.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace net_test {
namespace {

struct Lookups {
  std::mutex mutex;
  std::condition_variable changed;
  int held = 0;
  int begun = 0;
  bool released = false;
};

Lookups& State() {
  static Lookups lookups;
  return lookups;
}

// Long enough that a wait for it shows, short enough that nothing hangs for good.
constexpr auto kLongestHold = std::chrono::seconds(3);

int HoldSlowLookup() {
  Lookups& lookups = State();
  std::unique_lock lock(lookups.mutex);
  ++lookups.held;
  ++lookups.begun;
  lookups.changed.notify_all();
  // The result is ignored on purpose: released or timed out after three seconds, the lookup ends
  // with the same EAI_AGAIN.
  lookups.changed.wait_for(lock, kLongestHold, [&lookups] { return lookups.released; });
  --lookups.held;
  lookups.changed.notify_all();
  return EAI_AGAIN;
}

}  // namespace

bool SlowNameLookup::WaitUntilBegun() {
  Lookups& lookups = State();
  std::unique_lock lock(lookups.mutex);
  return lookups.changed.wait_for(lock, kLongestHold, [&lookups] { return lookups.begun > 0; });
}

void SlowNameLookup::Release() {
  Lookups& lookups = State();
  std::unique_lock lock(lookups.mutex);
  lookups.released = true;
  lookups.changed.notify_all();
  // Waiting gives up the mutex, so held lookups can wake and count themselves out; each notifies
  // again after its decrement.
  lookups.changed.wait(lock, [&lookups] { return lookups.held == 0; });
}

}  // namespace net_test

extern "C" int getaddrinfo(const char* __restrict node, const char* __restrict service,
                           const addrinfo* __restrict hints, addrinfo** __restrict result) {
  if (node != nullptr && std::strcmp(node, net_test::kSlowHost) == 0) return net_test::HoldSlowLookup();
  using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
  // RTLD_NEXT skips this definition, which a plain lookup of the name could find again and recurse
  // into.
  static const auto next = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
  return next(node, service, hints, result);
}
