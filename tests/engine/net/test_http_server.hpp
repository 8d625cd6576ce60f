#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (an ephemeral port) for the web
// request tests, with TLS when given a certificate. Every connection gets a
// thread of its own; the destructor shuts every socket down and joins every
// thread. It reads one request per connection and records it.

#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <openssl/ssl.h>

namespace net_test {

struct ReceivedRequest {
  std::string method;
  std::string target;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

class TestHttpServer {
 public:
  enum class Reply {
    Echo,         // 200 with the request's body as its body
    ServerError,  // 500 with the body "server fault"
    Redirect,     // 302 to this server's own address, with the body "moved"
    Silent,       // never answers; waits for the client to go away
    Flood,        // 200 and a body of kFloodBytes without a length, or until the client goes away
  };
  struct Tls {
    std::string certificateFile;
    std::string keyFile;
  };

  static constexpr std::size_t kFloodBytes = 50u << 20;

  explicit TestHttpServer(Reply reply, std::optional<Tls> tls = std::nullopt);
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  std::string Url() const;
  std::vector<ReceivedRequest> requests() const;
  // Connections the server is through with: answered, or (silent) left by
  // their client, or refused in the TLS handshake.
  int connectionsClosed() const { return connectionsClosed_.load(); }

 private:
  void AcceptLoop();
  void Serve(int socket);
  void Forget(int socket);

  Reply reply_;
  SSL_CTX* tls_ = nullptr;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connectionsClosed_{0};
  mutable std::mutex mutex_;
  std::vector<int> sockets_;
  std::vector<std::thread> connections_;
  std::vector<ReceivedRequest> requests_;
  std::thread acceptor_;
};

// A port on 127.0.0.1 that nothing listens on (bound once, then closed).
int ClosedPort();

}  // namespace net_test
