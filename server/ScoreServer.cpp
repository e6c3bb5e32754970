/*
 * Turns a parsed HTTP request into an answer and logs it. Answer finds the client's address, lets
 * AnswerUnlogged choose a handler by method and target, turns exceptions into a 500 and adds the
 * headers common to all answers. The handlers check the input first, then the client's rate, and
 * only then call the store, whose outcomes they map to status codes. Scores and recordings have
 * separate rate limits with the same numbers.
 */
#include "ScoreServer.h"

#include "ClientAddress.h"
#include "LogLine.h"
#include "Query.h"
#include "ScorePage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

namespace scoreserver {

namespace {

// In bytes, for the path and query together. A longer GET or HEAD target is answered with 414, and
// BodyLimit allows no body for one.
constexpr std::size_t MaxTargetLength = 512;
// Score requests from one client address: a player sends one at the end of a game, a household
// or a café behind one address a few at once. Ten at once, then one a second: nobody waits more
// than a second, and no address makes the server store more than one score a second.
constexpr double SubmissionsPerSecond = 1;
// With a full bucket, ten requests pass at once and an eleventh in the same instant gets 429. One
// second refills one request, which is why Retry-After says 1.
constexpr double SubmissionBurst = 10;

// Methods of HTTP that the server knows and refuses here with 405; anything else is 501.
constexpr std::array<std::string_view, 7> OtherMethods = {"POST",    "PUT",   "DELETE", "OPTIONS",
                                                          "CONNECT", "TRACE", "PATCH"};

// Wall clock seconds since 1970, for times that the store is given. The rate limits use the steady
// clock instead, which does not jump when the system time is set.
std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

HttpAnswer Reply(int status, std::string_view text) {
    return {status, "text/plain; charset=utf-8", std::string(text), {}};
}

// Text from the client goes through Printable before it reaches the log. The line ends with the
// exception's text if there was one, otherwise with the body of an error answer.
void Log(const std::string& client, const HttpRequest& request, const HttpAnswer& answer,
         std::string_view failure) {
    std::string line = Printable(client) + " " + Printable(request.method) + " " +
                       Printable(request.target) + " " + std::to_string(answer.status);
    if (!failure.empty())
        line += " " + Printable(failure);
    else if (answer.status >= 400)
        line += " " + Printable(answer.body);
    LogLine(line);
}

// The page's header links one version of the page to the other.
HttpAnswer Page(const std::vector<StoredScore>& best, bool checkedOnly) {
    HttpAnswer page{200, "text/html; charset=utf-8", ScorePage(best, checkedOnly), {}};
    // Forbids the page to load or run anything, but for inline styles: without that exception the
    // browser would ignore the page's own style element.
    page.headers.emplace_back("Content-Security-Policy",
                              "default-src 'none'; style-src 'unsafe-inline'");
    return page;
}

// The best checked scores, as the game lists them.
HttpAnswer WorldList(const std::vector<StoredScore>& best) {
    std::string list;
    for (const StoredScore& score : best)
        list += WorldListLine({score.id, score.score, score.name, score.country});
    return Reply(200, list);
}

} // namespace

ScoreServer::ScoreServer(ScoreStore& store, std::vector<std::string> trustedProxies,
                         std::size_t maxRecording)
    : store_(store), trustedProxies_(std::move(trustedProxies)), maxRecording_(maxRecording),
      submissions_(SubmissionsPerSecond, SubmissionBurst),
      uploads_(SubmissionsPerSecond, SubmissionBurst) {}

// Tells how large a body to accept before the request is answered. The conditions match those
// under which AnswerUnlogged passes a request to AnswerUpload; anything else gets 0.
std::size_t ScoreServer::BodyLimit(const HttpRequest& request) const {
    if (request.method != "POST" || request.target.size() > MaxTargetLength ||
        ReadTarget(request.target).kind != RequestKind::RecordingUpload)
        return 0;
    return maxRecording_;
}

HttpAnswer ScoreServer::Answer(const HttpRequest& request) {
    std::string client = ClientAddress(request.peer, request.forwardedFor, trustedProxies_);
    HttpAnswer answer;
    std::string failure;
    try {
        answer = AnswerUnlogged(request, client);
    } catch (const std::exception& error) {
        // The cause goes only to the log; the client sees the general ServerFailed text.
        failure = error.what();
        answer = Reply(500, ServerFailed);
    }
    // Added after the try block, so error answers carry them too. no-store keeps caches from
    // repeating an answer, which matters for a p that is issued anew for each request.
    answer.headers.emplace_back("Cache-Control", "no-store");
    answer.headers.emplace_back("X-Content-Type-Options", "nosniff");
    Log(client, request, answer, failure);
    return answer;
}

// The order of the checks decides the status: an upload by POST leaves first, then other methods
// are refused, then a body, then a long target, and only then does the kind of request count.
HttpAnswer ScoreServer::AnswerUnlogged(const HttpRequest& request, const std::string& client) {
    bool head = request.method == "HEAD";
    std::string_view target = request.target;
    ScoreRequest asked = ReadTarget(target);
    if (request.method == "POST" && asked.kind == RequestKind::RecordingUpload &&
        target.size() <= MaxTargetLength)
        return AnswerUpload(asked.value, request.body, client);
    if (request.method != "GET" && !head) {
        // Methods in the list get 405 with the Allow header, an invented one such as "FETCH" gets
        // 501.
        if (std::find(OtherMethods.begin(), OtherMethods.end(), request.method) ==
            OtherMethods.end())
            return Reply(501, "this method is not known here");
        HttpAnswer refused = Reply(405, "only GET is answered here");
        refused.headers.emplace_back("Allow", "GET, HEAD");
        return refused;
    }
    if (request.hasBody)
        return Reply(400, "a GET or HEAD request has no body");
    if (target.size() > MaxTargetLength)
        return Reply(414, "the request is too long");
    switch (asked.kind) {
    case RequestKind::Version: {
        if (head) // the headers of the answer, without issuing a p that nobody will see
            return Reply(200, VersionAnswer(""));
        return Reply(200, VersionAnswer(store_.IssueP(Now())));
    }
    case RequestKind::Score:
        return AnswerScore(asked.value, client, !head);
    case RequestKind::WorldPage:
        return Page(store_.Best(WorldPageRows), false);
    case RequestKind::CheckedPage:
        return Page(store_.BestChecked(WorldPageRows), true);
    // Reached only with GET or HEAD, since the POST was handled above.
    case RequestKind::RecordingUpload: {
        HttpAnswer refused = Reply(405, "a recording is sent with POST");
        refused.headers.emplace_back("Allow", "POST");
        return refused;
    }
    case RequestKind::RecordingDownload:
        return AnswerDownload(asked.value);
    case RequestKind::WorldList:
        return WorldList(store_.BestChecked(WorldListRows));
    case RequestKind::Unknown:
        break;
    }
    return Reply(404, "not found");
}

// Only a well-formed submission costs the store any work, so only those are counted against
// the client's rate. A HEAD request is checked as its GET would be, but neither uses p nor
// stores anything.
HttpAnswer ScoreServer::AnswerScore(std::string_view inf, const std::string& client, bool storing) {
    // Two stages, each with its own fault text for the client: decoding inf, then reading the
    // fields from the decoded text. The decoded text is kept, because the store needs it as well
    // to recognise a repeated submission.
    Checked<std::string> text = DecodeSubmission(inf);
    if (!text)
        return Reply(400, text.fault);
    Checked<Submission> submission = ReadSubmissionText(text.value);
    if (!submission)
        return Reply(400, submission.fault);
    // A HEAD request ends here, before it takes anything from the client's bucket.
    if (!storing)
        return Reply(200, "OK");
    if (!submissions_.Allow(client, RateLimit::Clock::now())) {
        HttpAnswer slowed = Reply(429, "too many scores sent; try again in a moment");
        slowed.headers.emplace_back("Retry-After", "1");
        return slowed;
    }
    // A repeat of a stored submission is answered like the first one, so a client that missed the
    // answer can send it again and still get OK.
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

HttpAnswer ScoreServer::AnswerUpload(std::string_view p, const std::string& recording,
                                     const std::string& client) {
    if (recording.empty())
        return Reply(400, "the recording is empty");
    // Checked here again, so the limit holds even if the caller did not ask BodyLimit.
    if (recording.size() > maxRecording_)
        return Reply(413, "the recording is too large");
    if (!uploads_.Allow(client, RateLimit::Clock::now())) {
        HttpAnswer slowed = Reply(429, "too many recordings sent; try again in a moment");
        slowed.headers.emplace_back("Retry-After", "1");
        return slowed;
    }
    // The score must have been stored with this p before, or the outcome is NoScore. Sending the
    // same recording again gives OK, another one for the same p gives 409.
    switch (store_.Attach(p, recording, Now())) {
    case AttachOutcome::Attached:
    case AttachOutcome::AlreadyAttached:
        return Reply(200, "OK");
    case AttachOutcome::UnknownP:
        return Reply(400, "p is unknown or has expired");
    case AttachOutcome::NoScore:
        return Reply(400, "p stored no score");
    case AttachOutcome::OtherRecording:
        return Reply(409, "p already carries another recording");
    }
    return Reply(500, ServerFailed);
}

HttpAnswer ScoreServer::AnswerDownload(std::string_view scoreNumber) {
    // A malformed number and a score without a checked recording end in the same 404, and the
    // malformed one never reaches the store.
    std::optional<std::int64_t> id = ParseScoreNumber(scoreNumber);
    std::optional<std::string> recording = id ? store_.CheckedRecording(*id) : std::nullopt;
    if (!recording)
        return Reply(404, "no checked recording here");
    HttpAnswer file{200, "application/octet-stream", std::move(*recording), {}};
    // Makes browsers save the recording under this name instead of showing it. A recording was
    // found, so id holds a value here.
    file.headers.emplace_back("Content-Disposition",
                              "attachment; filename=\"" + RecordingFileName(*id) + "\"");
    return file;
}

} // namespace scoreserver
