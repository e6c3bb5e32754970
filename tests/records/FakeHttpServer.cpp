/*
 * Answers HTTP requests on a loopback port from a thread of its own. The constructor binds and
 * listens before it starts the thread, so clients can connect once the object exists. Serve
 * handles one client at a time: it reads the head, notes the target under Lock, and calls the
 * handler on the server's thread for the reply. Waits last 50 ms at most, so the loop soon sees
 * Stopping.
 */
#include "FakeHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

// Port 0 lets the system pick a free port; getsockname then tells which one it was.
int BoundSocket(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("cannot bind a loopback socket");
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool Readable(int fd, int milliseconds) {
    pollfd ready{fd, POLLIN, 0};
    return poll(&ready, 1, milliseconds) > 0;
}

// The request head, up to its blank line; "" when the client went away.
std::string ReadHead(int fd, const std::atomic<bool>& stopping) {
    std::string head;
    char buffer[512];
    while (head.find("\r\n\r\n") == std::string::npos && !stopping) {
        if (!Readable(fd, 50)) {
            continue;
        }
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            return "";
        }
        head.append(buffer, static_cast<std::size_t>(got));
    }
    // Stopping ends the loop too, so the head may be incomplete here.
    return head;
}

} // namespace

std::string HttpReply(int status, const std::string& body, const std::string& headers) {
    // `headers` must be whole lines, each with its own \r\n, because the blank line follows
    // directly.
    return "HTTP/1.1 " + std::to_string(status) +
           " Answer\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

int UnusedPort() {
    int port = 0;
    close(BoundSocket(port));
    return port;
}

FakeHttpServer::FakeHttpServer(Handler handler) : Answer(std::move(handler)) {
    Listener = BoundSocket(Port);
    listen(Listener, 8);
    Thread = std::thread(&FakeHttpServer::Serve, this);
}

FakeHttpServer::~FakeHttpServer() {
    Stopping = true;
    // Joined first: until then the thread still uses Listener and Silent.
    Thread.join();
    for (int fd : Silent) {
        close(fd);
    }
    close(Listener);
}

std::vector<std::string> FakeHttpServer::Targets() const {
    std::lock_guard<std::mutex> guard(Lock);
    return Seen;
}

void FakeHttpServer::Serve() {
    while (!Stopping) {
        if (!Readable(Listener, 50)) {
            continue;
        }
        const int client = accept(Listener, nullptr, nullptr);
        if (client < 0) {
            continue;
        }
        const std::string head = ReadHead(client, Stopping);
        // For "GET /top HTTP/1.1" start is 4 and the next space is at 8, which gives "/top". An
        // empty head gives start 0 and an empty target.
        const std::size_t start = head.find(' ') + 1;
        const std::string target = head.substr(start, head.find(' ', start) - start);
        {
            std::lock_guard<std::mutex> guard(Lock);
            Seen.push_back(target);
        }
        const std::string reply = head.empty() ? "" : Answer(target);
        if (reply.empty()) {
            // Left open without an answer, so the client waits until the destructor closes it.
            Silent.push_back(client);
            continue;
        }
        // write may take only part of the reply, so the rest is sent from where it stopped.
        for (std::size_t sent = 0; sent < reply.size();) {
            const ssize_t wrote = write(client, reply.data() + sent, reply.size() - sent);
            if (wrote <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(wrote);
        }
        close(client);
    }
}
