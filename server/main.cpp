// brelloscore: the score server that the game sends its records to.
//   brelloscore --db FILE|postgresql://... [--secret FILE] [--bind ADDR] [--port N]
//               [--trust-proxy ADDR]... [--checker PATH] [--check-seconds N]
//               [--max-recording BYTES]
// Prints "brelloscore listening on ADDR port N" once it listens (with --port 0, N is the free
// port it found), logs one line per request to stderr and ends cleanly on SIGINT or SIGTERM.
#include "BrelloVersion.h"
#include "CheckWorker.h"
#include "ClientAddress.h"
#include "HttpListener.h"
#include "ScoreServer.h"
#include "ScoreStore.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// Turns the command line into one Options value, opens the score store, starts a check worker if
// the checker can be run, and puts an HTTP listener in front of the ScoreServer that answers from
// the store. The main thread then only waits for a stop signal. Store, worker, server and listener
// are locals of one try block, declared in the order they lean on each other, so they are
// destroyed in reverse, the listener first and the store last.
constexpr int DefaultPort = 8080;
constexpr int MaxCheckSeconds = 600;

// An empty secret or checker means the option was not given; ReadOptions fills both in after its
// loop.
struct Options {
    std::string db;
    std::string secret;
    std::string bind = "127.0.0.1";
    int port = DefaultPort;
    std::vector<std::string> trustedProxies;
    std::string checker;
    int checkSeconds = scoreserver::DefaultCheckSeconds;
    std::size_t maxRecording = MaxRecordingBytes;
};

// A whole decimal number from `low` to `high`.
template <class Number>
bool ReadNumber(std::string_view text, Number low, Number high, Number& out) {
    // from_chars takes no leading space or plus sign and stops at the first other character, so
    // "80x" parses 80 but fails the end test. A port of 70000 parses and fails the range. `out`
    // may already be overwritten when this returns false, so callers must drop it.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

// The checker beside this program, as it is installed and built.
std::string CheckerBeside() {
    std::error_code failed;
    // The link leads to the running program whatever the current folder or argv[0]. The error_code
    // form reports failure without throwing, and the bare name is then used.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::string(scoreserver::CheckerName)
                  : (self.parent_path() / scoreserver::CheckerName).string();
}

std::optional<Options> ReadOptions(int argc, char** argv) {
    Options options;
    // Options come in name and value pairs. With "--db a --port", argc is 4: the loop reads one
    // pair and leaves the lone word to the argc test below.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view name = argv[i], value = argv[i + 1];
        if (name == "--db")
            options.db = value;
        else if (name == "--secret")
            options.secret = value;
        else if (name == "--bind")
            options.bind = value;
        else if (name == "--port") {
            if (!ReadNumber(value, 0, 65535, options.port))
                return std::nullopt;
        } else if (name == "--checker")
            options.checker = value;
        else if (name == "--check-seconds") {
            if (!ReadNumber(value, 1, MaxCheckSeconds, options.checkSeconds))
                return std::nullopt;
        } else if (name == "--max-recording") {
            // Both bounds are size_t because the template needs one type for all three; the upper
            // one is 1073741824 bytes.
            if (!ReadNumber(value, std::size_t{1}, std::size_t{1} << 30, options.maxRecording))
                return std::nullopt;
        } else if (name == "--trust-proxy") {
            std::optional<std::string> proxy = scoreserver::CanonicalAddress(value);
            if (!proxy)
                return std::nullopt;
            // This option adds up when repeated; for the others the last value wins.
            options.trustedProxies.push_back(*proxy);
        } else
            return std::nullopt;
    }
    // Waits until the loop is done, since --db may come after the other options. A result that is
    // still empty is refused below.
    if (options.secret.empty())
        options.secret = scoreserver::DefaultSecretFile(options.db);
    if (options.checker.empty())
        options.checker = CheckerBeside();
    if (argc % 2 == 0 || options.db.empty() || options.secret.empty())
        return std::nullopt;
    return options;
}

} // namespace

int main(int argc, char** argv) {
    // Must come before ReadOptions, which refuses an even argc.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("brelloscore %s\n", BrelloVersion);
        return 0;
    }
    std::optional<Options> options = ReadOptions(argc, argv);
    if (!options) {
        std::fprintf(
            stderr,
            "usage: brelloscore --db FILE|postgresql://... [--secret FILE] [--bind ADDR] "
            "[--port N] [--trust-proxy ADDR]... [--checker PATH] [--check-seconds N] "
            "[--max-recording BYTES]\n"
            "  --db           an SQLite file, or a PostgreSQL URI without a password\n"
            "  --secret       the key that signs p, shared by every instance (made when\n"
            "                 missing; default FILE.secret beside an SQLite file, required\n"
            "                 with PostgreSQL)\n"
            "  --bind         address to listen on (default 127.0.0.1)\n"
            "  --port         port to listen on, 0 for any free one (default %d)\n"
            "  --trust-proxy  a reverse proxy whose X-Forwarded-For names the client\n"
            "  --checker      the program that replays recordings (default brellocheck\n"
            "                 beside brelloscore)\n"
            "  --check-seconds  the checker's CPU seconds a recording, twice that in all\n"
            "                 (default %d)\n"
            "  --max-recording  the largest recording taken, in bytes (default %zu)\n",
            DefaultPort, scoreserver::DefaultCheckSeconds, MaxRecordingBytes);
        return 2;
    }

    // The stop signals are taken here with sigwait; every other thread, started after this,
    // blocks them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Otherwise writing to a connection the client has closed could end the whole process; now the
    // write fails with an error.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        std::unique_ptr<scoreserver::ScoreStore> store =
            scoreserver::OpenScoreStore(options->db, options->secret);
        // Without a checker the recordings are kept, and checked by another server or later.
        std::optional<scoreserver::CheckWorker> worker;
        // Tested once, at the start: a checker installed later is not picked up until a restart.
        if (access(options->checker.c_str(), X_OK) == 0)
            worker.emplace(*store, options->checker, options->checkSeconds);
        else
            std::fprintf(stderr, "brelloscore: no checker at %s: recordings are kept unchecked\n",
                         options->checker.c_str());
        scoreserver::ScoreServer answers(*store, options->trustedProxies, options->maxRecording);
        // Both callbacks hold `answers` by reference, so it must outlive the listener.
        scoreserver::HttpListener listener(
            options->bind, options->port,
            [&answers](const scoreserver::HttpRequest& request) { return answers.Answer(request); },
            [&answers](const scoreserver::HttpRequest& request) {
                return answers.BodyLimit(request);
            });
        std::printf("brelloscore listening on %s port %d\n", options->bind.c_str(),
                    listener.Port());
        // Into a pipe or file stdout is buffered, and the line would stay unseen while main sits
        // in sigwait.
        std::fflush(stdout);
        int caught = 0;
        // A stop signal that came during the start is still pending, as it was blocked, and is
        // taken here at once.
        sigwait(&stopSignals, &caught);
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "brelloscore: %s\n", failure.what());
        return 1;
    }
}
