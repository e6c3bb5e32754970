// brelloscore: the score server that the game sends its records to.
//   brelloscore --db FILE [--bind ADDR] [--port N]
// Prints "brelloscore listening on ADDR port N" once it listens (with --port 0, N is the free
// port it found), logs one line per request to stderr and ends cleanly on SIGINT or SIGTERM.
#include "BrelloVersion.h"
#include "ScoreServer.h"
#include "ScoreStore.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <httplib.h>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace {

constexpr int DefaultPort = 8080;

struct Options {
    std::string db;
    std::string bind = "127.0.0.1";
    int port = DefaultPort;
};

std::optional<Options> ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view name = argv[i], value = argv[i + 1];
        if (name == "--db")
            options.db = value;
        else if (name == "--bind")
            options.bind = value;
        else if (name == "--port") {
            auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), options.port);
            if (error != std::errc() || end != value.data() + value.size() || options.port < 0 ||
                options.port > 65535)
                return std::nullopt;
        } else
            return std::nullopt;
    }
    if (argc % 2 == 0 || options.db.empty())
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
        std::fprintf(stderr,
                     "usage: brelloscore --db FILE [--bind ADDR] [--port N]\n"
                     "  --bind  address to listen on (default 127.0.0.1)\n"
                     "  --port  port to listen on, 0 for any free one (default %d)\n",
                     DefaultPort);
        return 2;
    }

    // The stop signals are taken by one thread with sigwait; every other thread blocks them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        scoreserver::ScoreStore store(options->db);
        scoreserver::ScoreServer answers(store);
        httplib::Server http;
        answers.Attach(http);

        int port = options->port;
        if (port == 0)
            port = http.bind_to_any_port(options->bind);
        else if (!http.bind_to_port(options->bind, port))
            port = -1;
        if (port <= 0) {
            std::fprintf(stderr, "brelloscore: cannot listen on %s port %d\n",
                         options->bind.c_str(), options->port);
            return 1;
        }
        std::printf("brelloscore listening on %s port %d\n", options->bind.c_str(), port);
        std::fflush(stdout);

        std::atomic<bool> ended = false;
        std::thread stopper([&] {
            int caught = 0;
            sigwait(&stopSignals, &caught);
            // A stop before the server runs would be lost, so wait until it does.
            while (!ended && !http.is_running())
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!ended)
                http.stop();
        });
        bool listened = http.listen_after_bind();
        ended = true;
        kill(getpid(), SIGTERM); // wakes the stopper when no signal came
        stopper.join();
        return listened ? 0 : 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "brelloscore: %s\n", failure.what());
        return 1;
    }
}
