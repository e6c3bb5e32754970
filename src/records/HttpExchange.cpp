/*
 * Sends one HTTP request through a curl library found at run time and waits for the answer, and
 * builds the address such a request goes to. HttpExchange keeps a TTransfer on its own stack and
 * gives its address to both curl callbacks: KeepBody fills it, GiveUpWhenAsked polls the stop flag
 * through it. A transfer that fails comes back as an empty answer that is not Ok, while a status
 * outside 2xx still brings its body along.
 */
#include "records/HttpExchange.h"

#include "records/CurlLibrary.h"

#include <charconv>
#include <memory>
#include <pthread.h>
#include <sched.h>

namespace {

struct TTransfer {
    std::string Body;
    std::size_t MaxBytes = 0;
    bool TooLong = false;
    const std::atomic<bool>* StopRequested = nullptr;
};

// The length is tested before the append, so Body stays within MaxBytes; exactly MaxBytes still
// passes. Taking fewer bytes than curl offered makes curl fail the transfer.
std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<TTransfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->Body.size() + bytes > transfer->MaxBytes) {
        transfer->TooLong = true;
        return 0; // ends the transfer
    }
    transfer->Body.append(data, bytes);
    return bytes;
}

// A result other than 0 makes curl abort, and EasyPerform then reports an error.
int GiveUpWhenAsked(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<TTransfer*>(user)->StopRequested->load() ? 1 : 0;
}

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-';
}

} // namespace

THttpAnswer HttpExchange(const std::string& url, const std::atomic<bool>& stopRequested,
                         std::size_t maxBytes, const std::vector<std::uint8_t>* body) {
    const TCurlLibrary* library = CurlLibrary();
    if (!library) {
        return {};
    }
    // The handle is released on whichever return is taken.
    const std::unique_ptr<CURL, void (*)(CURL*)> curl(library->EasyInit(), library->EasyCleanup);
    if (!curl) {
        return {};
    }
    const auto set = library->EasySetopt;
    TTransfer transfer;
    transfer.StopRequested = &stopRequested;
    transfer.MaxBytes = maxBytes;
    // The progress callback runs only with NOPROGRESS at 0, and NOSIGNAL keeps curl's timeouts
    // from using signals, which do not mix with threads.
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
    // curl does not copy POSTFIELDS, so `body` must live until EasyPerform returns. Its size is
    // given because the bytes may contain zeros.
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

// SCHED_IDLE requires a priority of 0, which the empty braces give.
void LowerOwnPriority() {
    sched_param lowest{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &lowest);
}

std::optional<std::string> ScoreServerUrl(std::string_view host, std::string_view query,
                                          std::string_view path) {
    std::string_view name = host;
    int port = 80;
    if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        name = host.substr(0, colon);
        const std::string_view digits = host.substr(colon + 1);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // The number must reach the end of the text: "host:80a" stops at the "a" and is refused,
        // and so is an empty port.
        if (digits.empty() || digits[0] == '+' || error != std::errc() ||
            end != digits.data() + digits.size() || port < 1 || port > 65535) {
            return std::nullopt;
        }
    }
    if (name.empty()) {
        return std::nullopt;
    }
    // Characters such as "/", "@" or "?" would change how the finished URL is split.
    for (const char c : name) {
        if (!IsHostCharacter(c)) {
            return std::nullopt;
        }
    }
    return "http://" + std::string(name) + ":" + std::to_string(port) + std::string(path) + "?" +
           std::string(query);
}
