#pragma once
// TCP sockets on 127.0.0.1 for the test servers.

namespace net_test {

// A socket bound to 127.0.0.1 at that port (0: any free one), listening when
// asked; throws std::runtime_error when it cannot.
int OpenLoopback(int port, bool listen);
// The port the socket is bound to.
int PortOf(int socket);

}  // namespace net_test
