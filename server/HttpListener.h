// The score server's HTTP side: GNU libmicrohttpd's event loop on a few threads, so that a slow,
// idle or keep-alive client costs a socket and never a thread, with limits on everything a
// client can make the server hold.
#pragma once

#include "HeadDeadline.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct MHD_Daemon;

namespace scoreserver {

// The whole answer to a request that failed: the reason goes to the log only, for it may tell
// an attacker about the server's insides.
inline constexpr std::string_view ServerFailed = "the server failed";

struct HttpRequest {
    std::string method;
    std::string target;       // exactly as sent, nothing unescaped
    std::string peer;         // the address of the other end of the connection
    std::string forwardedFor; // every X-Forwarded-For line, joined by commas in their order
    bool hasBody = false;     // Content-Length above 0, or Transfer-Encoding
    std::string body;         // read only where the listener's BodyLimit allows one
};

struct HttpAnswer {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

struct HttpListenerConnection;

class HttpListener {
  public:
    using Handler = std::function<HttpAnswer(const HttpRequest&)>;
    // How many bytes of body a request (its head read) may carry; 0: none.
    using BodyLimit = std::function<std::size_t(const HttpRequest&)>;

    // Listens on `address` (IPv4 or IPv6) and `port` (0: any free one) and answers every request
    // with `handler`, called on the listener's threads, until destroyed. A request's body is
    // read only where `bodyLimit` allows it one, whole before the handler is called, and only
    // with a Content-Length within that limit (411 and 413 otherwise, answered before the body is
    // read). Any other body is never read: after an answer to a request with a body left unread,
    // and after a 400 or a 501, the connection is closed. Throws std::runtime_error when it
    // cannot listen.
    HttpListener(const std::string& address, int port, Handler handler, BodyLimit bodyLimit = {});
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    int Port() const { return port_; }

  private:
    struct Callbacks; // libmicrohttpd's callbacks, kept out of this header with its types

    std::optional<HttpAnswer> StartBody(HttpListenerConnection* state, bool chunked,
                                        std::optional<std::uint64_t> contentLength,
                                        std::size_t limit);
    void EndBody(HttpListenerConnection* state);

    Handler handler_;
    BodyLimit bodyLimit_;
    HeadDeadline headDeadline_;
    HeadDeadline bodyDeadline_;              // the same watch over bodies
    std::atomic<std::size_t> bodyBytes_ = 0; // promised to the bodies being read
    MHD_Daemon* daemon_ = nullptr;
    int port_ = 0;
};

} // namespace scoreserver
