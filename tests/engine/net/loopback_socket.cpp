/*
 * Opens TCP sockets on the loopback address and reads back the port, which the system picks when 0
 * is asked for.
 */
#include "tests/engine/net/loopback_socket.hpp"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

namespace net_test {

int OpenLoopback(int port, bool listen) {
  // Close-on-exec keeps child programs from inheriting the socket and holding the port.
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) throw std::runtime_error("no socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      (listen && ::listen(socket, 64) != 0)) {
    ::close(socket);
    // The socket is closed first, as the caller never receives it.
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  return socket;
}

int PortOf(int socket) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
  return ntohs(address.sin_port);
}

}  // namespace net_test
