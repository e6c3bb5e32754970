// brelloslowclients: holds idle and slow-drip connections open to a score server on this machine,
// to run beside a load. Loopback only, bounded in count and time; it stops by itself.
//   brelloslowclients --port N [--idle 1000] [--drip 200] [--seconds 30]
// Idle connections send nothing; drip connections send a request head one byte a second that
// never ends. A connection the server closes is opened again. At the end it prints how many
// connections of each kind the server closed.
#include "records/SubmissionFormat.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int MaxConnections = 5000;
constexpr int MaxSeconds = 600;
// Connections from one source address (127.0.1.x), below the server's cap per address.
constexpr int ConnectionsPerAddress = 100;
// A head for the world page that never ends: after it, one letter of a header's value a second.
const std::string DripHead = "GET " + std::string(SubmitPath) + "?" + std::string(WorldPageQuery) +
                             " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";

struct Held {
    int socket = -1;
    bool dripping = false;
    std::size_t sent = 0;
    int closedByServer = 0;
};

int Open(int port, int index) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{}, server{};
    local.sin_family = server.sin_family = AF_INET;
    local.sin_addr.s_addr =
        htonl(0x7f000100u + 1u + static_cast<unsigned>(index / ConnectionsPerAddress));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    if (fd >= 0 && (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
                    connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0)) {
        close(fd);
        fd = -1;
    }
    return fd;
}

// The server closed the connection (or never took it).
bool Gone(int fd) {
    if (fd < 0)
        return true;
    char byte;
    ssize_t got = recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

int Number(const char* text, int most) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    return *end || value < 0 || value > most ? -1 : static_cast<int>(value);
}

} // namespace

int main(int argc, char** argv) {
    int port = -1, idle = 1000, drip = 200, seconds = 30;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view name = argv[i];
        int* value = name == "--port"      ? &port
                     : name == "--idle"    ? &idle
                     : name == "--drip"    ? &drip
                     : name == "--seconds" ? &seconds
                                           : nullptr;
        if (value)
            *value = Number(argv[i + 1], name == "--port"      ? 65535
                                         : name == "--seconds" ? MaxSeconds
                                                               : MaxConnections);
        if (!value || *value < 0)
            port = -1;
    }
    if (argc % 2 == 0 || port <= 0 || idle < 0 || drip < 0 || seconds < 0 ||
        idle + drip > MaxConnections) {
        std::fprintf(stderr,
                     "usage: brelloslowclients --port N [--idle 1000] [--drip 200] [--seconds 30]\n"
                     "  at most %d connections in all, at most %d s\n",
                     MaxConnections, MaxSeconds);
        return 2;
    }

    std::vector<Held> held(static_cast<std::size_t>(idle + drip));
    for (std::size_t i = 0; i < held.size(); ++i) {
        held[i].dripping = i >= static_cast<std::size_t>(idle);
        held[i].socket = Open(port, static_cast<int>(i));
    }
    auto tick = std::chrono::steady_clock::now();
    for (int second = 0; second < seconds; ++second) {
        for (std::size_t i = 0; i < held.size(); ++i) {
            Held& connection = held[i];
            if (Gone(connection.socket)) {
                if (connection.socket >= 0) {
                    close(connection.socket);
                    ++connection.closedByServer;
                }
                connection.socket = Open(port, static_cast<int>(i));
                connection.sent = 0;
            }
            if (connection.dripping && connection.socket >= 0) {
                char next = connection.sent < DripHead.size() ? DripHead[connection.sent] : 'a';
                if (send(connection.socket, &next, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1)
                    ++connection.sent;
            }
        }
        tick += std::chrono::seconds(1);
        std::this_thread::sleep_until(tick);
    }

    int idleClosed = 0, dripClosed = 0, open = 0;
    for (Held& connection : held) {
        bool gone = Gone(connection.socket);
        open += !gone;
        if (connection.socket >= 0) {
            connection.closedByServer += gone;
            close(connection.socket);
        }
        (connection.dripping ? dripClosed : idleClosed) += connection.closedByServer;
    }
    std::printf("held %d idle and %d drip connections for %d s; %d open at the end; the server "
                "closed idle ones %d times and drip ones %d times\n",
                idle, drip, seconds, open, idleClosed, dripClosed);
    return 0;
}
