#include "HttpListener.h"

#include <algorithm>
#include <arpa/inet.h>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <microhttpd.h>
#include <netinet/in.h>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <strings.h>
#include <sys/resource.h>

namespace scoreserver {

namespace {

// The game's request head is about 150 bytes, a browser's under 1 KiB. The head, its parsed
// headers and the answer's own headers share this memory; a head that does not fit is refused
// (414 for the request line, 431 for the headers) before the rest of it is read.
constexpr std::size_t HeadMemory = 8 * 1024;
// Header lines in a head: the game sends 3, a browser about 15.
constexpr unsigned MaxHeaderLines = 40;
// A whole head must arrive within this time, counted from the connection's start or from the
// end of its last answer; the game's head is one packet.
constexpr auto HeadTimeLimit = std::chrono::seconds(5);
// A body allowed one (a recording: at most a few hundred KiB) must arrive whole within this
// time of its head: 256 KiB at 9 KiB/s.
constexpr auto BodyTimeLimit = std::chrono::seconds(30);
// The bodies being read at once may hold this much memory between them (their Content-Length
// is promised when their head arrives); beyond it a body is refused with 503 until others end.
constexpr std::size_t MaxBodyBytesHeld = 32 << 20;
// A connection with nothing to read or send for this long is closed (a slow reader of an answer,
// a keep-alive connection left idle).
constexpr unsigned IdleSeconds = 10;
// Every open connection costs a socket and HeadMemory, about 10 KiB: 4096 of them, 40 MiB.
constexpr unsigned MaxConnections = 4096;
// Connections from one address: players behind one carrier-grade NAT may share it, so this is
// generous; still one address holds at most a sixteenth of MaxConnections.
constexpr unsigned MaxConnectionsPerAddress = 256;
// Connections waiting to be accepted: a crowd of clients coming at once while the threads are
// busy for a moment. The kernel caps it at net.core.somaxconn (4096 on Linux 5.4 and later).
constexpr unsigned ListenBacklog = 4096;
// Threads of the event loop: twice the two cores of the server this is sized for, so a thread
// waiting on the database leaves the cores busy.
constexpr unsigned Threads = 4;
// File descriptors beyond the connections: the database, its log, the event loop's own.
constexpr rlim_t SpareFiles = 64;

struct ParsedHead {
    std::string forwardedFor;
    unsigned lines = 0;
    bool hasBody = false;
    bool chunked = false;
    std::optional<std::uint64_t> contentLength; // when it is a plain decimal
};

std::optional<std::uint64_t> ReadLength(std::string_view text) {
    std::uint64_t length = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return length;
}

bool Named(const char* key, const char* name) {
    return strcasecmp(key, name) == 0;
}

MHD_Result ReadHeader(void* parsed, MHD_ValueKind, const char* key, const char* value) {
    ParsedHead& head = *static_cast<ParsedHead*>(parsed);
    std::string_view text = value ? value : "";
    ++head.lines;
    if (Named(key, "X-Forwarded-For")) {
        if (!head.forwardedFor.empty())
            head.forwardedFor += ',';
        head.forwardedFor += text;
    } else if (Named(key, MHD_HTTP_HEADER_TRANSFER_ENCODING)) {
        head.hasBody = true;
        head.chunked = true;
    } else if (Named(key, MHD_HTTP_HEADER_CONTENT_LENGTH)) {
        head.hasBody = head.hasBody || text.find_first_not_of('0') != std::string_view::npos;
        head.contentLength = ReadLength(text);
    }
    return MHD_YES;
}

std::string PeerAddress(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    char text[INET6_ADDRSTRLEN] = "";
    if (!info || !info->client_addr)
        return "";
    const sockaddr* address = info->client_addr;
    if (address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text,
                  sizeof text);
    else if (address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text,
                  sizeof text);
    return text;
}

// Room for MaxConnections sockets, if the system lets this process open that many.
void AllowConnectionFiles() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0)
        return;
    rlim_t wanted = MaxConnections + SpareFiles;
    if (files.rlim_cur < wanted) {
        files.rlim_cur =
            files.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, files.rlim_max);
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

} // namespace

// What the listener keeps for one connection, from its start to its close.
struct HttpListenerConnection {
    int socket = -1;
    std::string target;
    enum class Step { AwaitingHead, HeadRead, ReadingBody, Answered } step = Step::AwaitingHead;
    HttpRequest request;
    unsigned headerLines = 0;
    std::size_t bodyLength = 0; // promised by its Content-Length, and counted in bodyBytes_
    bool bodyRead = false;
};

struct HttpListener::Callbacks {
    static HttpAnswer Refusal(int status, std::string_view why) {
        return {status, "text/plain; charset=utf-8", std::string(why), {}};
    }

    static void Notify(void* self, MHD_Connection* connection, void** context,
                       MHD_ConnectionNotificationCode event) {
        HttpListener& listener = *static_cast<HttpListener*>(self);
        if (event == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo* info =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            auto* state = new HttpListenerConnection;
            state->socket = info ? info->connect_fd : -1;
            *context = state;
            listener.headDeadline_.Await(state, state->socket);
        } else {
            auto* state = static_cast<HttpListenerConnection*>(*context);
            listener.headDeadline_.Forget(state);
            listener.EndBody(state);
            delete state;
            *context = nullptr;
        }
    }

    // Called with the request line's target as sent, before anything in it is parsed.
    static void* RequestLine(void*, const char* target, MHD_Connection* connection) {
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        auto* state = info ? static_cast<HttpListenerConnection*>(info->socket_context) : nullptr;
        if (state) {
            state->target = target;
            state->step = HttpListenerConnection::Step::AwaitingHead;
        }
        return state;
    }

    static MHD_Result Access(void* self, MHD_Connection* connection, const char*,
                             const char* method, const char*, const char* uploadData,
                             std::size_t* uploadSize, void** context) {
        HttpListener& listener = *static_cast<HttpListener*>(self);
        auto* state = static_cast<HttpListenerConnection*>(*context);
        if (!state)
            return MHD_NO;
        using Step = HttpListenerConnection::Step;
        if (state->step == Step::Answered) { // a body the answer has refused: dropped unread
            *uploadSize = 0;
            return MHD_YES;
        }
        HttpRequest& request = state->request;
        std::optional<HttpAnswer> refusal;
        if (state->step == Step::AwaitingHead) {
            state->step = Step::HeadRead;
            state->bodyRead = false;
            listener.headDeadline_.Forget(state);
            ParsedHead head;
            MHD_get_connection_values(connection, MHD_HEADER_KIND, ReadHeader, &head);
            request = {method,
                       state->target,
                       PeerAddress(connection),
                       std::move(head.forwardedFor),
                       head.hasBody,
                       {}};
            state->headerLines = head.lines;
            // libmicrohttpd closes the connection after an answer given at once, with the head:
            // right for a request whose body is refused unread, and for a head that is refused.
            // Any other is answered at the next call, and its connection stays open.
            std::size_t limit =
                request.hasBody && listener.bodyLimit_ ? listener.bodyLimit_(request) : 0;
            if (head.lines > MaxHeaderLines)
                refusal = Refusal(431, "too many header lines");
            else if (!request.hasBody)
                return MHD_YES;
            else if (limit > 0)
                refusal = listener.StartBody(state, head.chunked, head.contentLength, limit);
            if (state->step == Step::ReadingBody)
                return MHD_YES;
        } else if (state->step == Step::ReadingBody) {
            if (*uploadSize > 0) { // never more than the Content-Length promised
                request.body.append(uploadData,
                                    std::min(*uploadSize, state->bodyLength - request.body.size()));
                *uploadSize = 0;
                return MHD_YES;
            }
            state->bodyRead = true;
        }
        state->step = Step::Answered;
        HttpAnswer answer;
        if (refusal)
            answer = std::move(*refusal);
        else {
            try {
                answer = listener.handler_(request);
            } catch (const std::exception& failure) {
                std::fprintf(stderr, "brelloscore: %s\n", failure.what());
                answer = {500, "text/plain; charset=utf-8", std::string(ServerFailed), {}};
            }
        }
        listener.EndBody(state);
        request.body = {};

        MHD_Response* response = MHD_create_response_from_buffer(
            answer.body.size(), answer.body.data(), MHD_RESPMEM_MUST_COPY);
        if (!response)
            return MHD_NO;
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.contentType.c_str());
        for (const auto& [name, value] : answer.headers)
            MHD_add_response_header(response, name.c_str(), value.c_str());
        // Nothing after a body left unread, or after a head the server could not make sense of,
        // is ever read as a request.
        if ((request.hasBody && !state->bodyRead) || answer.status == 400 || answer.status == 431 ||
            answer.status == 501)
            MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
        MHD_Result queued =
            MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
        MHD_destroy_response(response);
        return queued;
    }

    // The answer went out (or the connection failed): the next head is awaited from now.
    static void Completed(void* self, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
        auto* state = static_cast<HttpListenerConnection*>(*context);
        if (state)
            static_cast<HttpListener*>(self)->headDeadline_.Await(state, state->socket);
    }
};

// Promises the body its Content-Length of memory and starts its deadline; the refusal instead
// when the body cannot be taken.
std::optional<HttpAnswer> HttpListener::StartBody(HttpListenerConnection* state, bool chunked,
                                                  std::optional<std::uint64_t> contentLength,
                                                  std::size_t limit) {
    if (chunked || !contentLength)
        return Callbacks::Refusal(411, "the body needs a Content-Length");
    if (*contentLength > limit)
        return Callbacks::Refusal(413, "the body is too large");
    auto length = static_cast<std::size_t>(*contentLength);
    if (bodyBytes_.fetch_add(length) + length > MaxBodyBytesHeld) {
        bodyBytes_.fetch_sub(length);
        HttpAnswer busy = Callbacks::Refusal(503, "the server is busy; try again in a moment");
        busy.headers.emplace_back("Retry-After", "5");
        return busy;
    }
    state->bodyLength = length;
    state->request.body.reserve(length);
    state->step = HttpListenerConnection::Step::ReadingBody;
    bodyDeadline_.Await(state, state->socket);
    return std::nullopt;
}

void HttpListener::EndBody(HttpListenerConnection* state) {
    if (state->bodyLength == 0)
        return;
    bodyDeadline_.Forget(state);
    bodyBytes_.fetch_sub(state->bodyLength);
    state->bodyLength = 0;
}

HttpListener::HttpListener(const std::string& address, int port, Handler handler,
                           BodyLimit bodyLimit)
    : handler_(std::move(handler)), bodyLimit_(std::move(bodyLimit)), headDeadline_(HeadTimeLimit),
      bodyDeadline_(BodyTimeLimit) {
    sockaddr_in v4{};
    sockaddr_in6 v6{};
    const sockaddr* bound = nullptr;
    unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ITC;
    if (inet_pton(AF_INET, address.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(static_cast<std::uint16_t>(port));
        bound = reinterpret_cast<const sockaddr*>(&v4);
    } else if (inet_pton(AF_INET6, address.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(static_cast<std::uint16_t>(port));
        bound = reinterpret_cast<const sockaddr*>(&v6);
        flags |= MHD_USE_IPv6;
    } else
        throw std::runtime_error("cannot listen on " + address + ": not an IP address");
    AllowConnectionFiles();

    daemon_ = MHD_start_daemon(
        flags, static_cast<std::uint16_t>(port), nullptr, nullptr, &Callbacks::Access, this,
        MHD_OPTION_SOCK_ADDR, bound, MHD_OPTION_THREAD_POOL_SIZE, Threads,
        MHD_OPTION_CONNECTION_LIMIT, MaxConnections, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        MaxConnectionsPerAddress, MHD_OPTION_CONNECTION_MEMORY_LIMIT, HeadMemory,
        MHD_OPTION_CONNECTION_TIMEOUT, IdleSeconds, MHD_OPTION_LISTEN_BACKLOG_SIZE, ListenBacklog,
        MHD_OPTION_NOTIFY_CONNECTION, &Callbacks::Notify, this, MHD_OPTION_URI_LOG_CALLBACK,
        &Callbacks::RequestLine, this, MHD_OPTION_NOTIFY_COMPLETED, &Callbacks::Completed, this,
        MHD_OPTION_END);
    if (!daemon_)
        throw std::runtime_error("cannot listen on " + address + " port " + std::to_string(port));
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    port_ = info ? info->port : port;
}

HttpListener::~HttpListener() {
    MHD_stop_daemon(daemon_);
}

} // namespace scoreserver
