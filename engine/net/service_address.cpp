/*
 * Splits an address at its first "://" and judges it by scheme: https needs only some text after
 * it, http must name a loopback host, and the rest is refused. The checks compare text alone; no
 * name is resolved.
 */
#include "engine/net/service_address.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {
namespace {

constexpr std::string_view kSchemeEnd = "://";
constexpr std::array<std::string_view, 3> kLoopbackHosts = {"127.0.0.1", "[::1]", "localhost"};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Sizes go first, since std::equal reads as much of b as a holds.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool IsDigits(std::string_view text) {
  // all_of is true for empty text, so without this test "localhost:" would pass.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool IsLoopbackAuthority(std::string_view authority) {
  // The bracketed IPv6 host holds colons of its own, so the port is looked for after it.
  const std::size_t hostEnd = authority.starts_with('[') ? authority.find(']') : authority.find(':');
  std::string_view host = authority;
  std::string_view rest;
  if (hostEnd != std::string_view::npos) {
    // The bracket stays with the host, as in the table: "[::1]:8080" gives "[::1]" and ":8080".
    const std::size_t cut = authority.starts_with('[') ? hostEnd + 1 : hostEnd;
    host = authority.substr(0, cut);
    rest = authority.substr(cut);
  }
  if (!rest.empty() && !(rest.starts_with(':') && IsDigits(rest.substr(1)))) return false;
  return std::any_of(kLoopbackHosts.begin(), kLoopbackHosts.end(),
                     [host](std::string_view loopback) { return EqualsIgnoringCase(host, loopback); });
}

}  // namespace

bool IsPermittedServiceAddress(std::string_view url) {
  const std::size_t schemeEnd = url.find(kSchemeEnd);
  if (schemeEnd == std::string_view::npos) return false;
  const std::string_view scheme = url.substr(0, schemeEnd);
  const std::string_view afterScheme = url.substr(schemeEnd + kSchemeEnd.size());
  if (EqualsIgnoringCase(scheme, "https")) return !afterScheme.empty();
  if (!EqualsIgnoringCase(scheme, "http")) return false;
  // Without a delimiter substr keeps everything. A user part stays in too, so "user@localhost"
  // matches no host.
  const std::string_view authority = afterScheme.substr(0, afterScheme.find_first_of("/?#"));
  return IsLoopbackAuthority(authority);
}

}  // namespace engine
