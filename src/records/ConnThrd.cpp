/*
 * Submits one score from a worker thread in up to three requests, each using what came before.
 * Start ends any earlier worker and launches Run, which stores its result in Outcome for the main
 * thread to take. StopRequested goes along with each request, so Stop can cut a transfer short and
 * then join.
 */
#include "records/ConnThrd.h"

#include "records/HttpExchange.h"
#include "records/SubmissionFormat.h"

#include <system_error>

ConnThrd SubmitThread;

void ConnThrd::Start(TSubmissionRecord record) {
    // The earlier worker must be joined before Worker is assigned, as assigning to a running
    // std::thread ends the program. Stop also leaves StopRequested raised, so it is lowered only
    // afterwards and before the new thread can read it.
    Stop();
    StopRequested = false;
    try {
        Worker = std::thread(&ConnThrd::Run, this, std::move(record));
    } catch (const std::system_error&) {
        Outcome = TSubmissionOutcome::Failed; // no thread to be had: the player may try again
    }
}

void ConnThrd::Stop() {
    StopRequested = true;
    if (Worker.joinable()) {
        Worker.join();
    }
    // Cleared after the join, since the worker may still store an outcome until it ends.
    Outcome = TSubmissionOutcome::None;
}

// The version request gives p; the score request carries the record with it, and the recording
// follows the stored score.
void ConnThrd::Run(TSubmissionRecord record) {
    LowerOwnPriority();
    const std::optional<std::string> versionUrl = ScoreServerUrl(record.Host, VersionQuery);
    const THttpAnswer version =
        versionUrl ? HttpExchange(*versionUrl, StopRequested, MaxAnswerBytes) : THttpAnswer{};
    const std::optional<std::string> p = version.Ok ? VersionAnswerP(version.Body) : std::nullopt;
    if (!p) {
        Outcome = TSubmissionOutcome::Failed;
        return;
    }
    const std::string inf =
        EncodeSubmission(SubmissionText(record.Name, record.Score, *p, record.Country));
    const std::string query = std::string(ScoreQueryPrefix) + inf;
    const bool stored =
        HttpExchange(*ScoreServerUrl(record.Host, query), StopRequested, MaxAnswerBytes).Ok;
    Outcome = stored ? TSubmissionOutcome::Done : TSubmissionOutcome::Failed;
    if (stored && !record.Recording.empty()) {
        const std::string upload = std::string(ReplayUploadQueryPrefix) + *p;
        HttpExchange(*ScoreServerUrl(record.Host, upload, ReplayPath), StopRequested,
                     MaxAnswerBytes, &record.Recording);
    }
}
