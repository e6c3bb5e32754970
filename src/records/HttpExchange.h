// One plain HTTP request to the score server, for the workers that talk to it (ConnThrd sends
// scores, WorldFetch fetches the world's checked scores): no redirects, no proxies, at most
// `maxBytes` of an answer read, ConnectSeconds to connect and RequestSeconds for the request as a
// whole. A transport error, an answer over the limit or a status outside 2xx is not Ok.
#pragma once

#include "records/SubmissionFormat.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr long ConnectSeconds = 5;
inline constexpr long RequestSeconds = 15;

struct THttpAnswer {
    bool Ok = false;
    std::string Body;
};

// A GET, or a POST of `body` (with its Content-Length) when there is one. Gives up soon after
// `stopRequested` is set (curl's progress callback asks every so often).
THttpAnswer HttpExchange(const std::string& url, const std::atomic<bool>& stopRequested,
                         std::size_t maxBytes, const std::vector<std::uint8_t>* body = nullptr);

// The workers should never take time from the frame loop.
void LowerOwnPriority();

// "http://host:port<path>?query" for a host of letters, digits, dots and hyphens with an optional
// ":port" (1 ... 65535; 80 when none); nothing for any other host.
std::optional<std::string> ScoreServerUrl(std::string_view host, std::string_view query,
                                          std::string_view path = SubmitPath);
