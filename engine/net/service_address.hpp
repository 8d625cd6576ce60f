#pragma once
// Which score service addresses a form may be posted to. The engine's web requests verify the server's
// certificate and host name for https, so any https address is accepted; plain http carries the player's
// name, texts and location readable by anyone on the way, so it is accepted only for this machine
// (127.0.0.1, ::1 or localhost), where tests and a local service run without a certificate.
//
// An http address must be exactly "http://" host [":" port] [path], with the scheme in any letter case,
// the host one of the three (localhost in any case, ::1 in brackets), the port digits only and no user
// part; anything else, and every other scheme, is refused.

#include <string_view>

namespace engine {

bool IsPermittedServiceAddress(std::string_view url);

}  // namespace engine
