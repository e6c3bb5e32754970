// One GET per connection to a server on this machine, sent from a loopback address of the
// caller's choice (127.0.0.1 ... 127.255.255.254), so a test can play many players.
#pragma once

#include <string>

struct HttpAnswer {
    int status = 0; // 0: no answer
    std::string body;
};

HttpAnswer LoopbackGet(int port, const std::string& target, const std::string& from = "127.0.0.1");

// The game's two requests and the world page, on SubmitPath.
std::string FreshP(int port, const std::string& from = "127.0.0.1");
HttpAnswer SendScore(int port, const std::string& name, int score, const std::string& p,
                     const std::string& from = "127.0.0.1");
std::string WorldPage(int port);

// How often `part` occurs in `text`.
std::size_t Occurrences(const std::string& text, const std::string& part);
