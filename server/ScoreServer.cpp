#include "ScoreServer.h"

#include "Query.h"
#include "ScorePage.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <httplib.h>

namespace scoreserver {

namespace {

constexpr std::size_t MaxTargetLength = 512;
constexpr std::size_t MaxBodyLength = 1024;
constexpr std::time_t TimeoutSeconds = 5;
constexpr std::size_t RequestsPerConnection = 20;
constexpr double RequestsPerSecond = 20;
constexpr double RequestBurst = 100;
constexpr std::size_t LoggedLength = 240;

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Reply(httplib::Response& response, int status, std::string_view text) {
    response.status = status;
    response.set_content(std::string(text), "text/plain; charset=utf-8");
}

// What a client sent, fit for one log line: printable ASCII only, cut short.
std::string Printable(std::string_view text) {
    std::string line;
    for (char c : text.substr(0, LoggedLength))
        line += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > LoggedLength)
        line += "...";
    return line;
}

void Log(const httplib::Request& request, const httplib::Response& response) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    char time[32] = "";
    if (gmtime_r(&now, &utc))
        std::strftime(time, sizeof time, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string line = std::string(time) + " " + Printable(request.remote_addr) + " " +
                       Printable(request.method) + " " + Printable(request.target) + " " +
                       std::to_string(response.status);
    if (response.status >= 400)
        line += " " + Printable(response.body);
    line += "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace

ScoreServer::ScoreServer(ScoreStore& store)
    : store_(store), rateLimit_(RequestsPerSecond, RequestBurst) {}

void ScoreServer::Attach(httplib::Server& http) {
    http.set_payload_max_length(MaxBodyLength);
    http.set_read_timeout(TimeoutSeconds);
    http.set_write_timeout(TimeoutSeconds);
    http.set_keep_alive_timeout(TimeoutSeconds);
    http.set_keep_alive_max_count(RequestsPerConnection);
    http.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            try {
                Answer(request, response);
            } catch (const std::exception& failure) {
                Reply(response, 500, std::string("the server failed: ") + failure.what());
            }
            return httplib::Server::HandlerResponse::Handled;
        });
    http.set_logger(Log);
}

void ScoreServer::Answer(const httplib::Request& request, httplib::Response& response) {
    response.set_header("Cache-Control", "no-store");
    response.set_header("X-Content-Type-Options", "nosniff");
    if (!rateLimit_.Allow(request.remote_addr, RateLimit::Clock::now())) {
        response.set_header("Retry-After", "1");
        return Reply(response, 429, "too many requests; try again in a moment");
    }
    std::string_view target = request.target;
    if (target.size() > MaxTargetLength)
        return Reply(response, 414, "the request is too long");
    if (target.substr(0, target.find('?')) == SubmitPath && request.method != "GET" &&
        request.method != "HEAD") {
        response.set_header("Allow", "GET, HEAD");
        return Reply(response, 405, "only GET is answered here");
    }
    ScoreRequest asked = ReadTarget(target);
    switch (asked.kind) {
    case RequestKind::Version: {
        std::string p = store_.IssueP(Now());
        return Reply(response, 200, VersionAnswer(p));
    }
    case RequestKind::Score:
        return AnswerScore(asked.inf, response);
    case RequestKind::WorldPage:
        response.status = 200;
        response.set_header("Content-Security-Policy",
                            "default-src 'none'; style-src 'unsafe-inline'");
        response.set_content(ScorePage(store_.Best(WorldPageRows)), "text/html; charset=utf-8");
        return;
    case RequestKind::Unknown:
        return Reply(response, 404, "not found");
    }
}

void ScoreServer::AnswerScore(std::string_view inf, httplib::Response& response) {
    Checked<std::string> text = DecodeSubmission(inf);
    if (!text)
        return Reply(response, 400, text.fault);
    Checked<Submission> submission = ReadSubmissionText(text.value);
    if (!submission)
        return Reply(response, 400, submission.fault);
    switch (store_.Submit(submission.value, text.value, Now())) {
    case SubmitOutcome::Stored:
    case SubmitOutcome::AlreadyStored:
        return Reply(response, 200, "OK");
    case SubmitOutcome::UnknownP:
        return Reply(response, 400, "p is unknown or has expired");
    case SubmitOutcome::UsedP:
        return Reply(response, 400, "p has been used already");
    }
}

} // namespace scoreserver
