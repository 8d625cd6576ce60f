/*
 * Accepts loopback connections on one thread and gives each a thread of its own, which reads one
 * request, records it and sends the reply chosen at construction. The connection threads share the
 * socket list and the recorded requests under one mutex; the stop flag and the count of finished
 * connections are atomics. Destruction goes in a fixed order: stop and join the acceptor, shut
 * down the sockets still listed so that blocked reads and writes return, then join the connection
 * threads.
 */
#include "tests/engine/net/test_http_server.hpp"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <stdexcept>

#include "tests/engine/net/loopback_socket.hpp"

namespace net_test {
namespace {

// One connection's byte stream, plain or TLS.
class Stream {
 public:
  Stream(int socket, SSL* tls) : socket_(socket), tls_(tls) {}
  // Bytes read, or 0 at the end of the stream or on any failure.
  long Read(char* buffer, int size) {
    // OpenSSL and recv report failure with a negative number. Clamping it to 0 gives callers one
    // test for the end, and keeps a negative count from turning into a huge size when it is cast
    // for append.
    if (tls_ != nullptr) return std::max(0, SSL_read(tls_, buffer, size));
    return std::max(0L, static_cast<long>(::recv(socket_, buffer, static_cast<std::size_t>(size), 0)));
  }
  // False when the client is gone.
  bool Write(const std::string& data) {
    if (tls_ != nullptr) return SSL_write(tls_, data.data(), static_cast<int>(data.size())) > 0;
    // MSG_NOSIGNAL covers plain sockets only. OpenSSL writes without it, so the TLS path depends
    // on the constructor having ignored SIGPIPE.
    return ::send(socket_, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<long>(data.size());
  }

 private:
  int socket_;
  SSL* tls_;
};

std::string Lower(std::string text) {
  // The parameter is unsigned because std::tolower is undefined for a negative char, which a
  // header byte beyond ASCII could be.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Reads the head and the Content-Length body of one request.
std::optional<ReceivedRequest> ReadRequest(Stream& stream) {
  std::string data;
  char buffer[4096];
  std::size_t headEnd = std::string::npos;
  // Searches all the data again after each read, since the blank line may be split between two
  // reads.
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
    const long count = stream.Read(buffer, sizeof buffer);
    if (count == 0) return std::nullopt;
    data.append(buffer, static_cast<std::size_t>(count));
  }
  ReceivedRequest request;
  const std::string head = data.substr(0, headEnd);
  std::size_t lineEnd = head.find("\r\n");
  const std::string requestLine = head.substr(0, lineEnd);
  const std::size_t firstSpace = requestLine.find(' ');
  request.method = requestLine.substr(0, firstSpace);
  // For "POST /post HTTP/1.1" the first space is at 4 and the last at 10, so the target is the 10
  // - 4 - 1 = 5 characters from position 5: "/post".
  request.target = requestLine.substr(firstSpace + 1, requestLine.rfind(' ') - firstSpace - 1);
  // lineEnd stands on the line break before the next header. The head was cut before its final
  // line break, so the last header finds no further one, takes the rest of the head and ends the
  // loop.
  while (lineEnd != std::string::npos && lineEnd < head.size()) {
    const std::size_t next = head.find("\r\n", lineEnd + 2);
    const std::string line =
        head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
      const std::size_t valueStart = line.find_first_not_of(' ', colon + 1);
      // A header with nothing after its colon is stored as an empty string; when a name is
      // repeated, the last value wins.
      request.headers[Lower(line.substr(0, colon))] =
          valueStart == std::string::npos ? std::string() : line.substr(valueStart);
    }
    lineEnd = next;
  }
  // The last read may have brought part of the body along with the head; those bytes count towards
  // the wanted length.
  request.body = data.substr(headEnd + 4);
  const auto length = request.headers.find("content-length");
  const std::size_t wanted = length == request.headers.end() ? 0 : std::stoul(length->second);
  while (request.body.size() < wanted) {
    const long count = stream.Read(buffer, sizeof buffer);
    // A client that leaves in the middle of its body yields no request, so nothing is recorded or
    // answered.
    if (count == 0) return std::nullopt;
    request.body.append(buffer, static_cast<std::size_t>(count));
  }
  return request;
}

// Each line in extraHeaders must bring its own line break, as the Location line of the redirect
// does.
std::string Response(int status, const std::string& reason, const std::string& body,
                     const std::string& extraHeaders = "") {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nContent-Type: text/plain; charset=utf-8\r\n" + extraHeaders +
         "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

TestHttpServer::TestHttpServer(Reply reply, std::optional<Tls> tls) : reply_(reply) {
  // A client that goes away mid-write must not end the test program.
  std::signal(SIGPIPE, SIG_IGN);
  if (tls) {
    tls_ = SSL_CTX_new(TLS_server_method());
    if (tls_ == nullptr || SSL_CTX_use_certificate_chain_file(tls_, tls->certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(tls_, tls->keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
      // The destructor does not run when a constructor throws, so the context is freed here;
      // SSL_CTX_free accepts null.
      SSL_CTX_free(tls_);
      throw std::runtime_error("cannot load the test certificate " + tls->certificateFile);
    }
  }
  listener_ = OpenLoopback(0, true);
  port_ = PortOf(listener_);
  // Started last, because the loop uses the listener from its first step.
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
  // Must be set before the shutdown: the acceptor tests it again once accept returns, and would
  // otherwise go on looping.
  stopping_.store(true);
  ::shutdown(listener_, SHUT_RDWR);  // wakes accept()
  acceptor_.join();
  {
    // The lock is released before the joins, since each connection thread needs it in Forget and
    // would deadlock. The sockets are only shut down here; the threads close them.
    std::lock_guard lock(mutex_);
    for (const int socket : sockets_) ::shutdown(socket, SHUT_RDWR);
  }
  // No new connection can start now: the acceptor is gone.
  for (std::thread& connection : connections_) connection.join();
  ::close(listener_);
  SSL_CTX_free(tls_);
}

std::string TestHttpServer::Url() const {
  return std::string(tls_ != nullptr ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + "/post";
}

std::vector<ReceivedRequest> TestHttpServer::requests() const {
  // Returns a copy made under the lock, as connection threads may append while a test reads.
  std::lock_guard lock(mutex_);
  return requests_;
}

void TestHttpServer::AcceptLoop() {
  while (!stopping_.load()) {
    const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) continue;
    std::lock_guard lock(mutex_);
    // A connection accepted while the server is stopping is closed without a thread. One that
    // passed this test is in sockets_ before the destructor, which joins this thread first, walks
    // the list.
    if (stopping_.load()) {
      ::close(socket);
      break;
    }
    sockets_.push_back(socket);
    connections_.emplace_back([this, socket] { Serve(socket); });
  }
}

void TestHttpServer::Serve(int socket) {
  SSL* tls = nullptr;
  if (tls_ != nullptr) {
    tls = SSL_new(tls_);
    SSL_set_fd(tls, socket);
    // A client that refuses the certificate ends here: its connection counts as closed, but no
    // request is recorded.
    if (SSL_accept(tls) != 1) {
      connectionsClosed_.fetch_add(1);
      SSL_free(tls);
      Forget(socket);
      return;
    }
  }
  Stream stream(socket, tls);
  if (std::optional<ReceivedRequest> request = ReadRequest(stream)) {
    {
      // Recorded before the reply goes out, so a test that has its reply also finds the request.
      std::lock_guard lock(mutex_);
      requests_.push_back(*request);
    }
    switch (reply_) {
      case Reply::Echo:
        stream.Write(Response(200, "OK", request->body));
        break;
      case Reply::ServerError:
        stream.Write(Response(500, "Internal Server Error", "server fault"));
        break;
      case Reply::Redirect:
        stream.Write(Response(302, "Found", "moved", "Location: " + Url() + "\r\n"));
        break;
      case Reply::Flood: {
        const std::string piece(64 * 1024, 'A');
        bool open = stream.Write(
            "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: close\r\n\r\n");
        // Sends 800 pieces of 64 KiB for the full 50 MiB, and stops early at the first failed
        // write. With no length announced, closing the connection marks the end of the body.
        for (std::size_t sent = 0; open && sent < kFloodBytes; sent += piece.size()) open = stream.Write(piece);
        break;
      }
      case Reply::Silent: {
        char buffer[256];
        // Discards whatever arrives; the loop ends when the client closes or the destructor shuts
        // the socket down.
        while (stream.Read(buffer, sizeof buffer) > 0) {
        }
        break;
      }
    }
  }
  connectionsClosed_.fetch_add(1);
  if (tls != nullptr) {
    // The TLS closing message needs the socket, so Forget, which closes it, comes last.
    SSL_shutdown(tls);
    SSL_free(tls);
  }
  Forget(socket);
}

void TestHttpServer::Forget(int socket) {
  std::lock_guard lock(mutex_);
  // Erased before the close and under the same lock: once closed, the number may be given to a new
  // socket, which the destructor would then shut down by mistake.
  std::erase(sockets_, socket);
  ::close(socket);
}

int ClosedPort() {
  const int socket = OpenLoopback(0, false);
  const int port = PortOf(socket);
  ::close(socket);
  return port;
}

}  // namespace net_test
