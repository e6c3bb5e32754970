#include "ScoreServer.h"

#include "ClientAddress.h"
#include "Query.h"
#include "ScorePage.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace scoreserver {

namespace {

constexpr std::size_t MaxTargetLength = 512;
// Score requests from one client address: a player sends one at the end of a game, a household
// or a café behind one address a few at once. Ten at once, then one a second: nobody waits more
// than a second, and no address makes the server store more than one score a second.
constexpr double SubmissionsPerSecond = 1;
constexpr double SubmissionBurst = 10;
constexpr std::size_t LoggedLength = 240;

// Methods of HTTP that the server knows and refuses here with 405; anything else is 501.
constexpr std::array<std::string_view, 7> OtherMethods = {"POST",    "PUT",   "DELETE", "OPTIONS",
                                                          "CONNECT", "TRACE", "PATCH"};

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

HttpAnswer Reply(int status, std::string_view text) {
    return {status, "text/plain; charset=utf-8", std::string(text), {}};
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

void Log(const std::string& client, const HttpRequest& request, const HttpAnswer& answer,
         std::string_view failure) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    char time[32] = "";
    if (gmtime_r(&now, &utc))
        std::strftime(time, sizeof time, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string line = std::string(time) + " " + Printable(client) + " " +
                       Printable(request.method) + " " + Printable(request.target) + " " +
                       std::to_string(answer.status);
    if (!failure.empty())
        line += " " + Printable(failure);
    else if (answer.status >= 400)
        line += " " + Printable(answer.body);
    line += "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace

ScoreServer::ScoreServer(ScoreStore& store, std::vector<std::string> trustedProxies)
    : store_(store), trustedProxies_(std::move(trustedProxies)),
      submissions_(SubmissionsPerSecond, SubmissionBurst) {}

HttpAnswer ScoreServer::Answer(const HttpRequest& request) {
    std::string client = ClientAddress(request.peer, request.forwardedFor, trustedProxies_);
    HttpAnswer answer;
    std::string failure;
    try {
        answer = AnswerUnlogged(request, client);
    } catch (const std::exception& error) {
        failure = error.what();
        answer = Reply(500, ServerFailed);
    }
    answer.headers.emplace_back("Cache-Control", "no-store");
    answer.headers.emplace_back("X-Content-Type-Options", "nosniff");
    Log(client, request, answer, failure);
    return answer;
}

HttpAnswer ScoreServer::AnswerUnlogged(const HttpRequest& request, const std::string& client) {
    bool head = request.method == "HEAD";
    if (request.method != "GET" && !head) {
        if (std::find(OtherMethods.begin(), OtherMethods.end(), request.method) ==
            OtherMethods.end())
            return Reply(501, "this method is not known here");
        HttpAnswer refused = Reply(405, "only GET is answered here");
        refused.headers.emplace_back("Allow", "GET, HEAD");
        return refused;
    }
    if (request.hasBody)
        return Reply(400, "a GET or HEAD request has no body");
    std::string_view target = request.target;
    if (target.size() > MaxTargetLength)
        return Reply(414, "the request is too long");
    ScoreRequest asked = ReadTarget(target);
    switch (asked.kind) {
    case RequestKind::Version: {
        if (head) // the headers of the answer, without issuing a p that nobody will see
            return Reply(200, VersionAnswer(""));
        return Reply(200, VersionAnswer(store_.IssueP(Now())));
    }
    case RequestKind::Score:
        return AnswerScore(asked.inf, client, !head);
    case RequestKind::WorldPage: {
        HttpAnswer page{200, "text/html; charset=utf-8", ScorePage(store_.Best(WorldPageRows)), {}};
        page.headers.emplace_back("Content-Security-Policy",
                                  "default-src 'none'; style-src 'unsafe-inline'");
        return page;
    }
    case RequestKind::Unknown:
        break;
    }
    return Reply(404, "not found");
}

// Only a well-formed submission costs the store any work, so only those are counted against
// the client's rate. A HEAD request is checked as its GET would be, but neither uses p nor
// stores anything.
HttpAnswer ScoreServer::AnswerScore(std::string_view inf, const std::string& client, bool storing) {
    Checked<std::string> text = DecodeSubmission(inf);
    if (!text)
        return Reply(400, text.fault);
    Checked<Submission> submission = ReadSubmissionText(text.value);
    if (!submission)
        return Reply(400, submission.fault);
    if (!storing)
        return Reply(200, "OK");
    if (!submissions_.Allow(client, RateLimit::Clock::now())) {
        HttpAnswer slowed = Reply(429, "too many scores sent; try again in a moment");
        slowed.headers.emplace_back("Retry-After", "1");
        return slowed;
    }
    switch (store_.Submit(submission.value, text.value, Now())) {
    case SubmitOutcome::Stored:
    case SubmitOutcome::AlreadyStored:
        return Reply(200, "OK");
    case SubmitOutcome::UnknownP:
        return Reply(400, "p is unknown or has expired");
    case SubmitOutcome::UsedP:
        return Reply(400, "p has been used already");
    }
    return Reply(500, ServerFailed);
}

} // namespace scoreserver
