#pragma once
// A stand-in score service on 127.0.0.1 (an ephemeral port, plain HTTP) for the client tests. It reads
// one request per connection, records its body, and answers the n-th request with the n-th scripted
// reply (the last one again once the script runs out): a status and a body, after a delay of real
// time, all at once or a byte at a time, whole or cut off. The destructor shuts every connection down,
// cuts every delay and pause short and joins every thread.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace scores_test {

struct StubReply {
  std::string body;
  int status = 200;
  std::chrono::milliseconds delay{0};
  // Above zero: the response goes out a byte at a time, this far apart.
  std::chrono::milliseconds drip{0};
  // The connection is closed after this many bytes of the body; the head announces the whole body.
  std::size_t cutAfter = std::string::npos;
};

class ScoreServiceStub {
 public:
  explicit ScoreServiceStub(std::vector<StubReply> script);
  ~ScoreServiceStub();
  ScoreServiceStub(const ScoreServiceStub&) = delete;
  ScoreServiceStub& operator=(const ScoreServiceStub&) = delete;

  std::string Url() const;
  // The bodies of the requests read so far, in the order they arrived.
  std::vector<std::string> bodies() const;
  // Replies whose delay is over and that were written (or found their client gone).
  int replied() const;

 private:
  void AcceptLoop();
  void Serve(int socket);

  std::vector<StubReply> script_;
  int listener_ = -1;
  int port_ = 0;
  bool stopping_ = false;
  int replied_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<int> sockets_;
  std::vector<std::string> bodies_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

// A port on 127.0.0.1 that nothing listens on.
int UnusedLoopbackPort();

}  // namespace scores_test
