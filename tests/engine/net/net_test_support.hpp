#pragma once
// What the web request tests share: an engine with one empty scene, the
// settings cleared and no proxy in the way, frames run until a request is
// done, and a count of the transfer workers alive.

#include <string>
#include <utility>
#include <vector>

#include "engine/net/www.hpp"
#include "engine/net/www_form.hpp"
#include "tests/support/engine_fixture.hpp"

namespace net_test {

class NetTest : public testing_support::EngineTest {
 protected:
  NetTest();
  ~NetTest() override;

  // Runs frames until the request is done; false after 20 s of waiting.
  bool RunUntilDone(const engine::WWW& request);
};

// The transfer worker threads of this process that are still running.
int LiveWorkers();

// The test certificate authority and the server certificates it signed.
inline constexpr const char* kTestCa = "tests/data/net/ca.pem";
inline constexpr const char* kLocalhostCertificate = "tests/data/net/localhost.pem";
inline constexpr const char* kLocalhostKey = "tests/data/net/localhost.key";
inline constexpr const char* kOtherHostCertificate = "tests/data/net/other_host.pem";
inline constexpr const char* kOtherHostKey = "tests/data/net/other_host.key";

}  // namespace net_test
