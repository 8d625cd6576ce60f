/*
 * Runs a small HTTP server inside the test process: one thread accepts connections, and each gets
 * its own thread that reads a request, picks a scripted reply and writes it. The two kinds of
 * thread and the test's own calls share the stop flag, sockets, bodies and reply count under one
 * mutex. A condition variable makes the scripted waits interruptible, so shutdown need not sit
 * through them.
 */
#include "tests/online/score_service_stub.hpp"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/core/text_split.hpp"
#include "tests/engine/net/loopback_socket.hpp"

namespace scores_test {
namespace {

// The body of one request (its Content-Length bytes), or nothing when the client went away first.
bool ReadBody(int socket, std::string& body) {
  std::string data;
  char buffer[4096];
  std::size_t headEnd = std::string::npos;
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
    const ssize_t count = ::recv(socket, buffer, sizeof buffer, 0);
    if (count <= 0) return false;
    data.append(buffer, static_cast<std::size_t>(count));
  }
  std::string head = data.substr(0, headEnd);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  // The leading line break ties the match to the start of a header line; the head is lowercased
  // first because header names ignore case.
  constexpr std::string_view kLengthHeader = "\r\ncontent-length:";
  const std::size_t header = head.find(kLengthHeader);
  const std::size_t wanted =
      header == std::string::npos ? 0 : std::stoul(head.substr(header + kLengthHeader.size()));
  body = data.substr(headEnd + 4);
  while (body.size() < wanted) {
    const ssize_t count = ::recv(socket, buffer, sizeof buffer, 0);
    if (count <= 0) return false;
    body.append(buffer, static_cast<std::size_t>(count));
  }
  return true;
}

// With the body "hello" and cutAfter 2, the head announces 5 bytes but only "he" follows.
std::string Response(const StubReply& reply) {
  return "HTTP/1.1 " + std::to_string(reply.status) + (reply.status < 400 ? " OK" : " Failed") +
         "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
         std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
         reply.body.substr(0, reply.cutAfter);
}

}  // namespace

ScoreServiceStub::ScoreServiceStub(std::vector<StubReply> script) : script_(std::move(script)) {
  // Serve picks replies with script_.size() - 1, which would wrap round on an empty script.
  if (script_.empty()) throw std::invalid_argument("the stub needs at least one reply");
  listener_ = net_test::OpenLoopback(0, true);
  port_ = net_test::PortOf(listener_);
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

ScoreServiceStub::~ScoreServiceStub() {
  {
    // The lock is released before the joins, since the threads being joined need it to finish.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (const int socket : sockets_) ::shutdown(socket, SHUT_RDWR);
  }
  wake_.notify_all();
  ::shutdown(listener_, SHUT_RDWR);
  acceptor_.join();
  // The acceptor is gone, so no connection starts now.
  for (std::thread& connection : connections_) connection.join();
  ::close(listener_);
}

std::string ScoreServiceStub::Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/scores"; }

std::vector<std::string> ScoreServiceStub::bodies() const {
  std::lock_guard lock(mutex_);
  return bodies_;
}

int ScoreServiceStub::replied() const {
  std::lock_guard lock(mutex_);
  return replied_;
}

void ScoreServiceStub::AcceptLoop() {
  for (;;) {
    const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    // Checking the flag and registering the socket under one lock means the destructor either
    // finds this socket in its list or the loop sees stopping_ here.
    std::lock_guard lock(mutex_);
    if (stopping_) {
      if (socket >= 0) ::close(socket);
      return;
    }
    if (socket < 0) continue;
    sockets_.push_back(socket);
    connections_.emplace_back([this, socket] { Serve(socket); });
  }
}

void ScoreServiceStub::Serve(int socket) {
  std::string body;
  if (ReadBody(socket, body)) {
    std::unique_lock lock(mutex_);
    // A script of two replies serves indices 0, 1, 1, 1. Choosing and recording under one lock
    // keeps simultaneous requests from taking the same turn.
    const std::size_t index = std::min(bodies_.size(), script_.size() - 1);
    bodies_.push_back(body);
    const StubReply& reply = script_[index];
    wake_.wait_for(lock, reply.delay, [this] { return stopping_; });
    if (!stopping_) {
      const std::string response = Response(reply);
      if (reply.drip.count() == 0) {
        // A blocking send must not hold up the other connections or the destructor. MSG_NOSIGNAL
        // turns a vanished client into an error return instead of a SIGPIPE.
        lock.unlock();
        static_cast<void>(::send(socket, response.data(), response.size(), MSG_NOSIGNAL));
        lock.lock();
      } else {
        for (std::size_t sent = 0; sent < response.size() && !stopping_; ++sent) {
          lock.unlock();
          const bool open = ::send(socket, response.data() + sent, 1, MSG_NOSIGNAL) == 1;
          lock.lock();
          if (!open) break;
          wake_.wait_for(lock, reply.drip, [this] { return stopping_; });
        }
      }
      ++replied_;
    }
  }
  // Removing and closing under one lock keeps the destructor from shutting down a descriptor
  // number that has already been reused.
  std::lock_guard lock(mutex_);
  std::erase(sockets_, socket);
  ::close(socket);
}

int UnusedLoopbackPort() {
  const int socket = net_test::OpenLoopback(0, false);
  const int port = net_test::PortOf(socket);
  ::close(socket);
  return port;
}

}  // namespace scores_test
