/*
 * Brings addresses to inet_ntop's spelling, so that they compare as plain strings, and walks the
 * forwarded list from its right end for as long as the client found so far is trusted.
 */
#include "ClientAddress.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>

namespace scoreserver {

std::optional<std::string> CanonicalAddress(std::string_view text) {
    std::string copy(text);
    in6_addr address{};
    char written[INET6_ADDRSTRLEN] = "";
    for (int family : {AF_INET, AF_INET6})
        if (inet_pton(family, copy.c_str(), &address) == 1 &&
            inet_ntop(family, &address, written, sizeof written))
            return std::string(written);
    return std::nullopt;
}

std::string ClientAddress(const std::string& peer, std::string_view forwardedFor,
                          const std::vector<std::string>& trustedProxies) {
    auto trusted = [&](const std::string& address) {
        return std::find(trustedProxies.begin(), trustedProxies.end(), address) !=
               trustedProxies.end();
    };
    std::string client = peer;
    while (trusted(client) && !forwardedFor.empty()) {
        std::size_t comma = forwardedFor.rfind(',');
        std::string_view last =
            comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1);
        forwardedFor = forwardedFor.substr(0, comma == std::string_view::npos ? 0 : comma);
        // For an entry of blanks both searches give npos: min cuts the first to the entry's size,
        // and npos + 1 wraps to 0, so the empty text fails to parse.
        last.remove_prefix(std::min(last.find_first_not_of(" \t"), last.size()));
        last = last.substr(0, last.find_last_not_of(" \t") + 1);
        std::optional<std::string> address = CanonicalAddress(last);
        // The answer is then the trusted proxy reached before this entry.
        if (!address)
            break;
        client = *address;
    }
    return client;
}

} // namespace scoreserver
