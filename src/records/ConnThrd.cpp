#include "records/ConnThrd.h"

#include "records/CurlLibrary.h"
#include "records/SubmissionFormat.h"

#include <charconv>
#include <memory>
#include <pthread.h>
#include <sched.h>
#include <system_error>

ConnThrd SubmitThread;

namespace {

struct TAnswer {
    bool Ok = false;
    std::string Body;
};

struct TTransfer {
    std::string Body;
    bool TooLong = false;
    const std::atomic<bool>* StopRequested = nullptr;
};

std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<TTransfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->Body.size() + bytes > MaxAnswerBytes) {
        transfer->TooLong = true;
        return 0; // ends the transfer
    }
    transfer->Body.append(data, bytes);
    return bytes;
}

int GiveUpWhenAsked(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<TTransfer*>(user)->StopRequested->load() ? 1 : 0;
}

// A GET, or a POST of `body` (with its Content-Length) when there is one.
TAnswer HttpRequest(const std::string& url, const std::atomic<bool>& stopRequested,
                    const std::vector<std::uint8_t>* body = nullptr) {
    const TCurlLibrary* library = CurlLibrary();
    if (!library) {
        return {};
    }
    const std::unique_ptr<CURL, void (*)(CURL*)> curl(library->EasyInit(), library->EasyCleanup);
    if (!curl) {
        return {};
    }
    const auto set = library->EasySetopt;
    TTransfer transfer;
    transfer.StopRequested = &stopRequested;
    CURL* handle = curl.get();
    set(handle, CURLOPT_URL, url.c_str());
    set(handle, CURLOPT_PROTOCOLS_STR, "http");
    set(handle, CURLOPT_FOLLOWLOCATION, 0L);
    set(handle, CURLOPT_NOPROXY, "*");
    set(handle, CURLOPT_NOSIGNAL, 1L);
    set(handle, CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
    set(handle, CURLOPT_TIMEOUT, RequestSeconds);
    set(handle, CURLOPT_WRITEFUNCTION, KeepBody);
    set(handle, CURLOPT_WRITEDATA, &transfer);
    set(handle, CURLOPT_NOPROGRESS, 0L);
    set(handle, CURLOPT_XFERINFOFUNCTION, GiveUpWhenAsked);
    set(handle, CURLOPT_XFERINFODATA, &transfer);
    if (body != nullptr) {
        set(handle, CURLOPT_POST, 1L);
        set(handle, CURLOPT_POSTFIELDS, body->data());
        set(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    if (library->EasyPerform(handle) != CURLE_OK || transfer.TooLong) {
        return {};
    }
    long status = 0;
    library->EasyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    return {status >= 200 && status <= 299, std::move(transfer.Body)};
}

// The worker should never take time from the frame loop.
void LowerOwnPriority() {
    sched_param lowest{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &lowest);
}

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-';
}

} // namespace

std::optional<std::string> ScoreServerUrl(std::string_view host, std::string_view query,
                                          std::string_view path) {
    std::string_view name = host;
    int port = 80;
    if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        name = host.substr(0, colon);
        const std::string_view digits = host.substr(colon + 1);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), port);
        if (digits.empty() || digits[0] == '+' || error != std::errc() ||
            end != digits.data() + digits.size() || port < 1 || port > 65535) {
            return std::nullopt;
        }
    }
    if (name.empty()) {
        return std::nullopt;
    }
    for (const char c : name) {
        if (!IsHostCharacter(c)) {
            return std::nullopt;
        }
    }
    return "http://" + std::string(name) + ":" + std::to_string(port) + std::string(path) + "?" +
           std::string(query);
}

void ConnThrd::Start(TSubmissionRecord record) {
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
    Outcome = TSubmissionOutcome::None;
}

// The version request gives p; the score request carries the record with it, and the recording
// follows the stored score.
void ConnThrd::Run(TSubmissionRecord record) {
    LowerOwnPriority();
    const std::optional<std::string> versionUrl = ScoreServerUrl(record.Host, VersionQuery);
    const TAnswer version = versionUrl ? HttpRequest(*versionUrl, StopRequested) : TAnswer{};
    const std::optional<std::string> p = version.Ok ? VersionAnswerP(version.Body) : std::nullopt;
    if (!p) {
        Outcome = TSubmissionOutcome::Failed;
        return;
    }
    const std::string inf =
        EncodeSubmission(SubmissionText(record.Name, record.Score, *p, record.Country));
    const std::string query = std::string(ScoreQueryPrefix) + inf;
    const bool stored = HttpRequest(*ScoreServerUrl(record.Host, query), StopRequested).Ok;
    Outcome = stored ? TSubmissionOutcome::Done : TSubmissionOutcome::Failed;
    if (stored && !record.Recording.empty()) {
        const std::string upload = std::string(ReplayUploadQueryPrefix) + *p;
        HttpRequest(*ScoreServerUrl(record.Host, upload, ReplayPath), StopRequested,
                    &record.Recording);
    }
}
