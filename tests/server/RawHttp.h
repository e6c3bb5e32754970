// HTTP over a plain socket to the score server on loopback: exactly the bytes a test gives, on a
// connection it can hold open, drip into or leave idle, from a loopback address of the test's
// choice (127.0.0.1 ... 127.255.255.254), so a test can play many players; and the game's own
// requests made of them.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class RawConnection {
  public:
    // Connects to 127.0.0.1:port from `from` (any loopback address); throws when it cannot.
    explicit RawConnection(int port, const std::string& from = "127.0.0.1");
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // False once the server has closed its end.
    bool Send(std::string_view bytes);
    // What the server sends until it closes the connection or `wait` has passed without its end.
    std::string Read(std::chrono::milliseconds wait);
    // The last Read saw the server close the connection.
    bool Closed() const { return closed_; }

  private:
    int socket_ = -1;
    bool closed_ = false;
};

struct Answer {
    int status = 0; // 0: no answer
    std::string body;
    std::string head; // the status line and headers
};

// One request on a connection of its own from `from`: `method target`, `headers` (each ending in
// CRLF), and `body` after the head as it is (the caller's headers say how long it is).
Answer Request(int port, std::string_view method, std::string_view target,
               std::string_view headers = "", std::string_view body = "",
               const std::string& from = "127.0.0.1");
inline Answer Get(int port, std::string_view target, std::string_view headers = "") {
    return Request(port, "GET", target, headers);
}
// The request's bytes as a client sends them on a connection it keeps open.
std::string RequestBytes(std::string_view method, std::string_view target,
                         std::string_view headers = "");

// The status of every answer in what a connection received, in order.
std::vector<int> Statuses(std::string_view received);

// The game's two requests and the world page, on SubmitPath.
std::string FreshP(int port, const std::string& from = "127.0.0.1");
Answer SendScore(int port, std::string_view name, std::int32_t score, const std::string& p,
                 const std::string& from = "127.0.0.1");
std::string WorldPage(int port);

// How often `part` occurs in `text`.
std::size_t Occurrences(std::string_view text, std::string_view part);
