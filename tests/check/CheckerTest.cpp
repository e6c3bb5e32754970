// brellocheck, the score server's checker, as the server runs it: under its limits (CheckerProcess)
// it answers for a recorded game as the game's own replay does; and run plainly from a folder of
// its own, it finds its data there and leaves no file behind.
#include "CheckerProcess.h"
#include "ShortGame.h"
#include "kit/Cases.h"
#include "kit/ScratchFolder.h"
#include "records/RecordingFormat.h"
#include "server/ChildProcess.h"
#include "session/Replay.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace {

using scoreserver::CheckerAnswer;
using Kind = CheckerAnswer::Kind;

TShortGame* Played = nullptr;

class Brellocheck : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        GameFolder folder;
        Played = new TShortGame(PlayShortGame());
    }
    static void TearDownTestSuite() {
        delete Played;
        Played = nullptr;
    }
};

struct TCheckerCase {
    std::string Name;
    std::function<Bytes()> Recording;
    Kind Expected;
};

void PrintTo(const TCheckerCase& c, std::ostream* out) {
    *out << c.Name;
}

class CheckerAnswers : public Brellocheck, public testing::WithParamInterface<TCheckerCase> {};

// Under the server's own limits and call filter, the checker says what the game's replay in this
// process says.
TEST_P(CheckerAnswers, AsTheGamesOwnReplayDoes) {
#ifdef BRELLO_SANITIZED
    GTEST_SKIP() << "the sanitizers need more address space than the checker's limits allow";
#endif
    const TCheckerCase& c = GetParam();
    const Bytes recording = c.Recording();
    std::signal(SIGPIPE, SIG_IGN);
    const scoreserver::CheckerProcess checker(BRELLOCHECK_PATH, scoreserver::DefaultCheckSeconds,
                                              2 * scoreserver::DefaultCheckSeconds);
    const scoreserver::CheckerRun run =
        checker.Run({reinterpret_cast<const char*>(recording.data()), recording.size()});
    ASSERT_TRUE(run.started) << run.why;
    EXPECT_EQ(run.answer.kind, c.Expected) << run.why;
    if (c.Expected == Kind::Unreadable) {
        return;
    }
    GameFolder folder;
    const std::optional<ReplayOutcome> replayed = ReplayRecording(recording);
    ASSERT_TRUE(replayed);
    EXPECT_EQ(run.answer.score, replayed->Score) << run.why;
    if (c.Expected == Kind::Ended) {
        EXPECT_EQ(run.answer.score, Played->Score);
    }
}

Bytes Cut(const Bytes& bytes, std::size_t size) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(std::min(size, bytes.size())));
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, CheckerAnswers,
    testing::Values(
        TCheckerCase{"AGameThatEnded", [] { return Played->Recording; }, Kind::Ended},
        TCheckerCase{"AGameCutOffInLevelOne", [] { return Played->CutOffRecording; },
                     Kind::Unfinished},
        TCheckerCase{"TheEndClaimingMore",
                     [] { return RecordingClaiming(Played->Recording, Played->Score + 5000); },
                     Kind::Ended},
        TCheckerCase{"APackedFileCutShort",
                     [] { return Cut(Played->Recording, Played->Recording.size() - 1); },
                     Kind::Unreadable},
        TCheckerCase{"Nothing", [] { return Bytes(); }, Kind::Unreadable},
        TCheckerCase{"Garbage",
                     [] {
                         const std::string text = "ended 4200\n";
                         return Bytes(text.begin(), text.end());
                     },
                     Kind::Unreadable},
        TCheckerCase{"LargerThanAnyRecording",
                     [] {
                         Bytes large = Played->Recording;
                         large.resize(MaxReadableRecordingBytes + 1);
                         return large;
                     },
                     Kind::Unreadable}),
    CaseName);

std::set<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        files.insert(entry.path());
    }
    return files;
}

// Copied into a folder with the game's data, and started from elsewhere: it finds the data beside
// itself, answers in one line and says nothing else, and the folder holds no new file.
TEST_F(Brellocheck, RunFromItsOwnFolderWritesNothing) {
    GameFolder place;
    std::filesystem::copy_file(BRELLOCHECK_PATH, place.Path() / "brellocheck");
    const std::set<std::filesystem::path> before = FilesIn(place.Path());
    ScratchFolder elsewhere;
    elsewhere.Write("game.rec", std::string(Played->Recording.begin(), Played->Recording.end()));
    const Finished run = RunChild(
        {"/bin/sh", "-c", "exec \"$0\" < game.rec", (place.Path() / "brellocheck").string()}, {},
        std::chrono::seconds(30));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "ended " + std::to_string(Played->Score) + "\n");
    EXPECT_EQ(FilesIn(place.Path()), before);
}

} // namespace
