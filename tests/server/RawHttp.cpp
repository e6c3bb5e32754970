/*
 * Talks to the score server over plain sockets and takes its answers apart. Request opens a
 * RawConnection, sends what RequestBytes builds, reads until the server closes or the wait is
 * over, and splits the received bytes into status, head and body. FreshP, SendScore and WorldPage
 * are such requests on SubmitPath, with their contents encoded and read by the functions of
 * SubmissionFormat. No state is shared between requests.
 */
#include "RawHttp.h"

#include "records/SubmissionFormat.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Longer than the server waits for the database before it gives up.
constexpr auto AnswerWait = std::chrono::seconds(10);

sockaddr_in Loopback(const std::string& address, int port) {
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, address.c_str(), &at.sin_addr);
    return at;
}

} // namespace

RawConnection::RawConnection(int port, const std::string& from) {
    socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 on the local side lets the kernel pick a free port, so only the address is fixed.
    sockaddr_in local = Loopback(from, 0), server = Loopback("127.0.0.1", port);
    if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(socket_, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        // The destructor does not run for an object whose constructor throws, so the socket is
        // closed here.
        if (socket_ >= 0)
            close(socket_);
        throw std::runtime_error("cannot connect to the server");
    }
}

RawConnection::~RawConnection() {
    close(socket_);
}

bool RawConnection::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error; otherwise SIGPIPE would end the test process.
        ssize_t sent = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::string RawConnection::Read(std::chrono::milliseconds wait) {
    std::string received;
    // One deadline for the whole call: a server that drips bytes does not extend the wait.
    auto deadline = std::chrono::steady_clock::now() + wait;
    while (!closed_) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{socket_, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[65536];
        ssize_t got = recv(socket_, buffer, sizeof buffer, 0);
        // Zero is an orderly close and a negative result an error such as a reset. Both count as
        // closed, and the bytes received before are still returned.
        if (got <= 0)
            closed_ = true;
        else
            received.append(buffer, static_cast<std::size_t>(got));
    }
    return received;
}

std::string RequestBytes(std::string_view method, std::string_view target,
                         std::string_view headers) {
    return std::string(method) + " " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
           std::string(headers) + "\r\n";
}

Answer Request(int port, std::string_view method, std::string_view target, std::string_view headers,
               std::string_view body, const std::string& from) {
    RawConnection connection(port, from);
    // Asking the server to close lets Read return as soon as the answer is complete instead of
    // sitting out AnswerWait.
    connection.Send(RequestBytes(method, target, std::string(headers) + "Connection: close\r\n") +
                    std::string(body));
    std::string received = connection.Read(AnswerWait);
    std::vector<int> statuses = Statuses(received);
    std::size_t bodyAt = received.find("\r\n\r\n");
    // Two status lines on one connection, or a head without its blank line, count as no answer:
    // status 0 and empty strings.
    if (statuses.size() != 1 || bodyAt == std::string::npos)
        return {};
    return {statuses[0], received.substr(bodyAt + 4), received.substr(0, bodyAt)};
}

std::vector<int> Statuses(std::string_view received) {
    std::vector<int> statuses;
    constexpr std::string_view Lead = "HTTP/1.1 ";
    for (std::size_t at = received.find(Lead); at != std::string_view::npos;
         at = received.find(Lead, at + 1)) {
        // For "HTTP/1.1 200 OK" at 0 the code is the three characters from 9 on, "200". The whole
        // text is searched, bodies included, so a body that quotes a status line adds to the list.
        std::string_view code = received.substr(at + Lead.size(), 3);
        if (code.size() == 3 && code.find_first_not_of("0123456789") == std::string_view::npos)
            statuses.push_back(std::stoi(std::string(code)));
    }
    return statuses;
}

std::string FreshP(int port, const std::string& from) {
    Answer answer = Request(port, "GET", std::string(SubmitPath) + "?" + std::string(VersionQuery),
                            "", "", from);
    // An answer other than 200 and an answer without a p both come back as an empty string.
    return answer.status == 200 ? VersionAnswerP(answer.body).value_or("") : "";
}

Answer SendScore(int port, std::string_view name, std::int32_t score, const std::string& p,
                 const std::string& from) {
    return Request(port, "GET",
                   std::string(SubmitPath) + "?" + std::string(ScoreQueryPrefix) +
                       EncodeSubmission(SubmissionText(name, score, p, "")),
                   "", "", from);
}

std::string WorldPage(int port) {
    return Get(port, std::string(SubmitPath) + "?" + std::string(WorldPageQuery)).body;
}

std::size_t Occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    // Moves on by one character, so overlapping matches count: "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + 1))
        ++count;
    return count;
}
