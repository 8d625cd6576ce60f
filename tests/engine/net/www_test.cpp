// Web requests against local servers: what arrives, how failures end, and
// that no transfer outlives its request.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <thread>

#include "engine/core/settings.hpp"
#include "engine/data/data_source.hpp"
#include "engine/net/net_world.hpp"
#include "engine/net/web_transfer.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/ref.hpp"
#include "tests/engine/net/form_decoding.hpp"
#include "tests/engine/net/net_test_support.hpp"
#include "tests/engine/net/slow_name_lookup.hpp"
#include "tests/engine/net/test_http_server.hpp"

namespace net_test {
namespace {

using engine::Ref;
using engine::WWW;
using engine::WWWForm;
using Fields = std::vector<std::pair<std::string, std::string>>;

using Server = TestHttpServer;
const Server::Tls kLocalhostTls{kLocalhostCertificate, kLocalhostKey};

// Every character the form encoding must protect, and text beyond ASCII.
const Fields kAwkwardFields = {
    {"kind", "a&b=c"},           {"line", "QUJD+/z=="}, {"percent", "100% sure"},
    {"player name", "Zoë 東京"}, {"empty", ""},         {"+/=&%", "  two  spaces  "},
};

// Adds the fields in the order given. Fields is a list of pairs and not a map, so a comparison
// with the decoded body also checks the order.
WWWForm FormOf(const Fields& fields) {
  WWWForm form;
  for (const auto& [name, value] : fields) form.AddField(name, value);
  return form;
}

class Requests : public NetTest {};

TEST_F(Requests, FieldsArriveInOrderOverHttpAndHttps) {
  // Set for both rounds, though only the https round has a certificate to check against it.
  engine::Settings::Set("ca_file", kTestCa);
  for (const std::optional<Server::Tls>& tls : {std::optional<Server::Tls>(), std::optional(kLocalhostTls)}) {
    SCOPED_TRACE(tls ? "https" : "http");
    Server server(Server::Reply::Echo, tls);
    Ref<WWW> request = WWW::Post(server.Url(), FormOf(kAwkwardFields));
    // No frame has run since the request was made, so it cannot be done yet, however fast the
    // server is.
    EXPECT_FALSE(request->isDone());
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_EQ(request->error(), "");

    const auto received = server.requests();
    // No wait is needed: the server records a request before it replies, and the reply has
    // arrived.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, "/post");
    EXPECT_EQ(received[0].headers.at("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(DecodeForm(received[0].body), kAwkwardFields);
    EXPECT_EQ(request->text(), received[0].body);  // the echo: the reply body as it came
  }
}

TEST_F(Requests, FailuresEndDoneWithAnErrorAndNoWorkerLeft) {
  Server failing(Server::Reply::ServerError);
  Server unknownAuthority(Server::Reply::Echo, kLocalhostTls);
  // Tested with kTestCa as the authority, so that the refusal comes from the host name in the
  // certificate and not from its issuer.
  Server wrongHost(Server::Reply::Echo, Server::Tls{kOtherHostCertificate, kOtherHostKey});
  struct Case {
    const char* what;
    std::string url;
    const char* caFile;
  };
  const Case cases[] = {
      {"closed port", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/post", ""},
      {"HTTP 500", failing.Url(), ""},
      {"certificate of an unknown authority", unknownAuthority.Url(), ""},
      {"certificate for another host", wrongHost.Url(), kTestCa},
      {"not a web address", "file:///etc/hostname", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // Set in every round, because the value of the round before would otherwise remain.
    engine::Settings::Set("ca_file", test.caFile);
    Ref<WWW> request = WWW::Post(test.url, FormOf({{"a", "b"}}));
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_NE(request->error(), "");
    EXPECT_EQ(LiveWorkers(), 0);
  }
  // The failing server got its request exactly once, so an error status leads to no second try.
  // The two TLS servers recorded nothing: the client gave up in the handshake, before it sent any
  // of the form.
  EXPECT_EQ(failing.requests().size(), 1u);
  EXPECT_TRUE(unknownAuthority.requests().empty());
  EXPECT_TRUE(wrongHost.requests().empty());
}

TEST_F(Requests, AStatusOutside2xxFailsTheRequestAndStillGivesItsBody) {
  const struct {
    Server::Reply reply;
    const char* error;
    const char* body;
  } cases[] = {
      {Server::Reply::ServerError, "HTTP status 500", "server fault"},
      // Not followed: the redirect names the same server, which sees one request only.
      {Server::Reply::Redirect, "HTTP status 302", "moved"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.error);
    Server server(test.reply);
    Ref<WWW> request = WWW::Post(server.Url(), WWWForm());
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_EQ(request->error(), test.error);
    // The body stays readable beside the error, unlike that of a response beyond the size bound,
    // whose text is empty.
    EXPECT_EQ(request->text(), test.body);
    EXPECT_EQ(server.requests().size(), 1u);
  }
}

TEST_F(Requests, AResponseBodyBeyondTheBoundFailsTheRequest) {
  using engine::detail::WebTransfer;
  // The echo's body is the form's "a=" and the value.
  const struct {
    const char* what;
    Server::Reply reply;
    // The wanted size of the whole echoed body, not of the field's value; the Flood row does not
    // use it.
    std::size_t echoed;
    bool fails;
  } cases[] = {
      {"a body at the bound", Server::Reply::Echo, WebTransfer::kMaxBodyBytes, false},
      {"a byte beyond it", Server::Reply::Echo, WebTransfer::kMaxBodyBytes + 1, true},
      {"a 50 MB stream", Server::Reply::Flood, 0, true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    Server server(test.reply);
    // "a=" takes two bytes and 'x' needs no escaping, so a bound of 1048576 gives a value of
    // 1048574 characters and an echo of exactly 1048576 bytes. The test for sizes up to 2 keeps
    // the unsigned subtraction from wrapping in the Flood row, where echoed is 0.
    const std::string value(test.echoed > 2 ? test.echoed - 2 : 0, 'x');
    Ref<WWW> request = WWW::Post(server.Url(), FormOf({{"a", value}}));
    ASSERT_TRUE(RunUntilDone(*request));
    if (test.fails) {
      EXPECT_EQ(request->error(), "the response is larger than 1048576 bytes");
      // The part received before the bound was passed is not handed out.
      EXPECT_EQ(request->text(), "");
    } else {
      EXPECT_EQ(request->error(), "");
      EXPECT_EQ(request->text().size(), WebTransfer::kMaxBodyBytes);
    }
    // Also holds after the stream: the worker ends although the server still had most of its 50 MB
    // to send.
    EXPECT_EQ(LiveWorkers(), 0);
  }
}

TEST_F(Requests, DestroyingARequestAbortsItsTransferAtOnce) {
  Server server(Server::Reply::Silent);
  WWW* request = WWW::Post(server.Url(), FormOf({{"a", "b"}}));
  // The raw pointer and the Ref are both kept, because they behave differently after Destroy: the
  // object can still be read through the pointer for the rest of the frame, while the Ref is null
  // at once.
  Ref<WWW> held = request;
  while (server.requests().empty()) RunFrames(1);
  // The request has reached the server by now; these frames show that it stays open while no
  // answer comes.
  RunFrames(3);
  EXPECT_FALSE(request->isDone());

  // The measured span covers both Destroy and the frame after it, so a wait for the transfer in
  // either place would show.
  const auto start = std::chrono::steady_clock::now();
  engine::Object::Destroy(request);
  EXPECT_TRUE(request->isDone());  // still readable until the end of the frame
  EXPECT_NE(request->error(), "");
  EXPECT_FALSE(held);
  RunFrames(1);
  // The abort takes effect at once, not at one of the transfer's time-outs.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(engine().GetSubsystem<engine::detail::NetWorld>().requestCount(), 0u);
  EXPECT_EQ(LiveWorkers(), 0);
}

TEST_F(Requests, DestroyingARequestWhileItsServerNameIsLookedUpAbortsItAtOnce) {
  WWW* request = WWW::Post(std::string("http://") + kSlowHost + "/post", WWWForm());
  // Without this wait the request might be destroyed before its lookup starts, and the test would
  // not reach the case it is about.
  ASSERT_TRUE(SlowNameLookup::WaitUntilBegun());
  const auto start = std::chrono::steady_clock::now();
  engine::Object::Destroy(request);
  RunFrames(1);
  // Taken before Release, which itself waits until no lookup is held and would distort the
  // measurement. Release comes before the checks, so that no held lookup is left behind.
  const auto took = std::chrono::steady_clock::now() - start;
  SlowNameLookup::Release();
  EXPECT_LT(took, std::chrono::milliseconds(500));
  EXPECT_EQ(engine().GetSubsystem<engine::detail::NetWorld>().requestCount(), 0u);
  EXPECT_EQ(LiveWorkers(), 0);
}

TEST_F(Requests, LoadingASceneDestroysEveryRequest) {
  Server server(Server::Reply::Silent);
  Ref<WWW> first = WWW::Post(server.Url(), WWWForm());
  Ref<WWW> second = WWW::Post(server.Url(), WWWForm());
  while (server.requests().size() < 2) RunFrames(1);
  engine().LoadScene("other");
  // No frame runs between LoadScene and these checks, so the requests must be gone by the time
  // LoadScene returns.
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(engine().GetSubsystem<engine::detail::NetWorld>().requestCount(), 0u);
  EXPECT_EQ(LiveWorkers(), 0);
}

TEST_F(Requests, OverlappingRequestsEachGetTheirOwnReply) {
  Server server(Server::Reply::Echo);
  std::vector<Ref<WWW>> requests;
  // All eight are started before any is waited for, so that their transfers overlap.
  for (int i = 0; i < 8; ++i)
    requests.emplace_back(WWW::Post(server.Url(), FormOf({{"n", std::to_string(i)}})));
  for (int i = 0; i < 8; ++i) {
    // Waits in the order of starting, whatever order the replies come in. The echo carries the
    // request's own number, so swapped replies would show: request 3 must read "n=3".
    ASSERT_TRUE(RunUntilDone(*requests[i]));
    EXPECT_EQ(requests[i]->text(), "n=" + std::to_string(i));
  }
  EXPECT_EQ(LiveWorkers(), 0);
}

TEST_F(Requests, TheOutcomeAppearsAtTheEndOfAFrame) {
  Server server(Server::Reply::Echo);
  Ref<WWW> request = WWW::Post(server.Url(), FormOf({{"a", "b"}}));
  while (server.connectionsClosed() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The server counts a connection once its reply is written; the pause gives the client's worker
  // time to take it in. No frame runs meanwhile.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(request->isDone());  // finished on its worker, not yet published
  ASSERT_TRUE(RunUntilDone(*request));
  EXPECT_EQ(request->text(), "a=b");
}

TEST_F(Requests, ThisMachineIsReachedWithoutTheEnvironmentsProxy) {
  // A proxy nobody listens on: a request sent through it would fail.
  setenv("http_proxy", "http://127.0.0.1:9", 1);
  // Either spelling could exempt the local address from the proxy, and the test would then pass
  // without proving anything.
  unsetenv("no_proxy");
  unsetenv("NO_PROXY");
  Server server(Server::Reply::Echo);
  Ref<WWW> request = WWW::Post(server.Url(), FormOf({{"a", "b"}}));
  const bool done = RunUntilDone(*request);
  // Unset before the assertion, which leaves the test on failure and would let the dead proxy
  // affect later tests.
  unsetenv("http_proxy");
  ASSERT_TRUE(done);
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->text(), "a=b");
}

// Without the fixture's engine: one that goes away with a transfer in flight.
TEST(RequestsAtShutdown, StoppingTheEngineEndsEveryTransfer) {
  setenv("no_proxy", "*", 1);
  // Declared outside the block so that it outlives the engine. It never answers and still holds
  // its connection, so only the engine's destruction can end the transfer.
  Server server(Server::Reply::Silent);
  {
    // Declared before the engine, so that the folder is removed only after the engine that opened
    // it is gone.
    testing_support::TempDir data;
    engine::detail::Engine running(engine::DataSource::OpenFolder(data.path()));
    WWW::Post(server.Url(), WWWForm());
    while (server.requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(LiveWorkers(), 1);
  }
  EXPECT_EQ(LiveWorkers(), 0);
}

}  // namespace
}  // namespace net_test
