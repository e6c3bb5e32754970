// Who sent a request: the peer of the connection, or the client a trusted proxy names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scoreserver {

// An IPv4 or IPv6 address in its one written form, or nothing when `text` is none.
std::optional<std::string> CanonicalAddress(std::string_view text);

// The peer, unless it is one of `trustedProxies` (canonical addresses): then the addresses of
// X-Forwarded-For are read from the last, which the proxy added, towards the first, and the
// client is the first of them that is no trusted proxy. Everything before it may have been
// written by the client itself and is not read.
std::string ClientAddress(const std::string& peer, std::string_view forwardedFor,
                          const std::vector<std::string>& trustedProxies);

} // namespace scoreserver
