// brelloscore: the score server that the game sends its records to.
//   brelloscore --db FILE|postgresql://... [--secret FILE] [--bind ADDR] [--port N]
//               [--trust-proxy ADDR]...
// Prints "brelloscore listening on ADDR port N" once it listens (with --port 0, N is the free
// port it found), logs one line per request to stderr and ends cleanly on SIGINT or SIGTERM.
#include "BrelloVersion.h"
#include "ClientAddress.h"
#include "HttpListener.h"
#include "ScoreServer.h"
#include "ScoreStore.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int DefaultPort = 8080;

struct Options {
    std::string db;
    std::string secret;
    std::string bind = "127.0.0.1";
    int port = DefaultPort;
    std::vector<std::string> trustedProxies;
};

std::optional<Options> ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view name = argv[i], value = argv[i + 1];
        if (name == "--db")
            options.db = value;
        else if (name == "--secret")
            options.secret = value;
        else if (name == "--bind")
            options.bind = value;
        else if (name == "--port") {
            auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), options.port);
            if (error != std::errc() || end != value.data() + value.size() || options.port < 0 ||
                options.port > 65535)
                return std::nullopt;
        } else if (name == "--trust-proxy") {
            std::optional<std::string> proxy = scoreserver::CanonicalAddress(value);
            if (!proxy)
                return std::nullopt;
            options.trustedProxies.push_back(*proxy);
        } else
            return std::nullopt;
    }
    if (options.secret.empty())
        options.secret = scoreserver::DefaultSecretFile(options.db);
    if (argc % 2 == 0 || options.db.empty() || options.secret.empty())
        return std::nullopt;
    return options;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("brelloscore %s\n", BrelloVersion);
        return 0;
    }
    std::optional<Options> options = ReadOptions(argc, argv);
    if (!options) {
        std::fprintf(
            stderr,
            "usage: brelloscore --db FILE|postgresql://... [--secret FILE] [--bind ADDR] "
            "[--port N] [--trust-proxy ADDR]...\n"
            "  --db           an SQLite file, or a PostgreSQL URI without a password\n"
            "  --secret       the key that signs p, shared by every instance (made when\n"
            "                 missing; default FILE.secret beside an SQLite file, required\n"
            "                 with PostgreSQL)\n"
            "  --bind         address to listen on (default 127.0.0.1)\n"
            "  --port         port to listen on, 0 for any free one (default %d)\n"
            "  --trust-proxy  a reverse proxy whose X-Forwarded-For names the client\n",
            DefaultPort);
        return 2;
    }

    // The stop signals are taken here with sigwait; every other thread, started after this,
    // blocks them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        std::unique_ptr<scoreserver::ScoreStore> store =
            scoreserver::OpenScoreStore(options->db, options->secret);
        scoreserver::ScoreServer answers(*store, options->trustedProxies);
        scoreserver::HttpListener listener(options->bind, options->port,
                                           [&answers](const scoreserver::HttpRequest& request) {
                                               return answers.Answer(request);
                                           });
        std::printf("brelloscore listening on %s port %d\n", options->bind.c_str(),
                    listener.Port());
        std::fflush(stdout);
        int caught = 0;
        sigwait(&stopSignals, &caught);
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "brelloscore: %s\n", failure.what());
        return 1;
    }
}
