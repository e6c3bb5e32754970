#include "LoopbackClient.h"

#include "records/SubmissionFormat.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

constexpr int TimeoutSeconds = 10;

// Binding before connecting sets the address the server sees as its peer. The local port stays 0,
// so the kernel picks a free one. The timeout bounds each recv, not the whole answer.
bool Connect(int fd, int port, const std::string& from) {
    sockaddr_in local{}, server{};
    local.sin_family = server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    timeval timeout{TimeoutSeconds, 0};
    return inet_pton(AF_INET, from.c_str(), &local.sin_addr) == 1 &&
           inet_pton(AF_INET, "127.0.0.1", &server.sin_addr) == 1 &&
           setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) == 0 &&
           bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
           connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
}

HttpAnswer ReadAnswer(const std::string& response) {
    HttpAnswer answer;
    std::size_t headEnd = response.find("\r\n\r\n");
    // In "HTTP/1.1 200" the status starts at offset 9 and is 3 digits long, hence at least 12
    // characters. Without a complete head the default answer is returned.
    if (!response.starts_with("HTTP/1.") || response.size() < 12 || headEnd == std::string::npos)
        return answer;
    answer.status = std::stoi(response.substr(9, 3));
    answer.body = response.substr(headEnd + 4);
    return answer;
}

} // namespace

HttpAnswer LoopbackGet(int port, const std::string& target, const std::string& from) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {};
    std::string response;
    if (Connect(fd, port, from)) {
        std::string request =
            "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        // MSG_NOSIGNAL turns writing to a closed connection into an error, where SIGPIPE would end
        // the test program.
        if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(request.size())) {
            char bytes[4096];
            ssize_t got = 0;
            // The request asks the server to close, and that close ends the loop with 0. An error
            // or timeout ends it too, and whatever arrived by then is still parsed.
            while ((got = recv(fd, bytes, sizeof bytes, 0)) > 0)
                response.append(bytes, static_cast<std::size_t>(got));
        }
    }
    close(fd);
    return ReadAnswer(response);
}

// Gives an empty string when the request fails or the answer holds no p.
std::string FreshP(int port, const std::string& from) {
    HttpAnswer answer =
        LoopbackGet(port, std::string(SubmitPath) + "?" + std::string(VersionQuery), from);
    return answer.status == 200 ? VersionAnswerP(answer.body).value_or("") : "";
}

HttpAnswer SendScore(int port, const std::string& name, int score, const std::string& p,
                     const std::string& from) {
    return LoopbackGet(port,
                       std::string(SubmitPath) + "?" + std::string(ScoreQueryPrefix) +
                           EncodeSubmission(SubmissionText(name, score, p, "")),
                       from);
}

std::string WorldPage(int port) {
    return LoopbackGet(port, std::string(SubmitPath) + "?" + std::string(WorldPageQuery)).body;
}

// Moves on by one character after each match, so overlapping matches count: "aa" occurs twice in
// "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
