// A small HTTP server on loopback for the submission's tests: each request gets what the test's
// handler returns, or nothing at all (the connection stays open and silent).
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeHttpServer {
  public:
    // Gets the request target ("/cgi/version.pl?..."); returns the whole raw answer, or "" to
    // stay silent. Runs on the server's thread and may block.
    using Handler = std::function<std::string(const std::string& target)>;

    explicit FakeHttpServer(Handler handler);
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    std::string Host() const { return "127.0.0.1:" + std::to_string(Port); }
    std::vector<std::string> Targets() const;

  private:
    void Serve();

    Handler Answer;
    int Listener = -1;
    int Port = 0;
    std::atomic<bool> Stopping{false};
    mutable std::mutex Lock;
    std::vector<std::string> Seen;
    std::vector<int> Silent;
    std::thread Thread;
};

// An answer with the given status and body.
std::string HttpReply(int status, const std::string& body, const std::string& headers = "");
// A loopback port on which nothing listens: connecting is refused at once.
int UnusedPort();
