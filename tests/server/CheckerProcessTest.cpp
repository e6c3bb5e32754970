// The checker as a process: each answer it may give, and each hostile behaviour (standing in for
// a recording crafted to take the checker over) ending in one of its limits, never in a checked
// score.
#include "CheckerProcess.h"

#include "ServerProcess.h"
#include "TestCheckerLink.h"
#include "kit/Cases.h"

#include <csignal>
#include <gtest/gtest.h>

namespace {

using scoreserver::CheckerAnswer;
using Kind = CheckerAnswer::Kind;

// The limits as short as a test wants them: 1 s of CPU, 2 s in all; 10 s in all where the CPU
// limit must come first, even on a machine busy with other work.
constexpr int CheckSeconds = 1, WallSeconds = 2, LongWallSeconds = 10;
const std::string Claim = "ended 4200\n";

struct CheckerCase {
    std::string Name;
    std::string behaviour; // TestChecker.cpp
    std::string recording;
    Kind kind;
    std::int32_t score;
    std::string why; // part of the reason logged
    int wallSeconds = WallSeconds;
};

void PrintTo(const CheckerCase& test, std::ostream* out) {
    *out << test.Name;
}

class CheckerProcessTest : public ::testing::TestWithParam<CheckerCase> {
  protected:
    void SetUp() override { std::signal(SIGPIPE, SIG_IGN); }
    TempFolder folder_;
};

TEST_P(CheckerProcessTest, AnswersOrEndsInItsLimits) {
    const CheckerCase& test = GetParam();
    scoreserver::CheckerProcess checker(TestChecker(folder_, test.behaviour), CheckSeconds,
                                        test.wallSeconds);
    scoreserver::CheckerRun run = checker.Run(test.recording);
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.answer.kind, test.kind) << run.why;
    EXPECT_EQ(run.answer.score, test.score) << run.why;
    EXPECT_NE(run.why.find(test.why), std::string::npos) << run.why;
}

INSTANTIATE_TEST_SUITE_P(
    Checker, CheckerProcessTest,
    ::testing::Values(
        CheckerCase{"Ended", "echo", Claim, Kind::Ended, 4200, "ended 4200"},
        CheckerCase{"Unfinished", "echo", "unfinished -7\n", Kind::Unfinished, -7, "unfinished"},
        CheckerCase{"Unreadable", "echo", "unreadable\n", Kind::Unreadable, 0, "unreadable"},
        CheckerCase{"TwoLines", "echo", "ended 1\nended 2\n", Kind::NotChecked, 0, "not know"},
        CheckerCase{"NoLineEnd", "echo", "ended 4200", Kind::NotChecked, 0, "not know"},
        CheckerCase{"ScoreWithAPlus", "echo", "ended +4200\n", Kind::NotChecked, 0, "not know"},
        CheckerCase{"SpinsForever", "spin", Claim, Kind::NotChecked, 0, "CPU time",
                    LongWallSeconds},
        CheckerCase{"SleepsWithoutReading", "sleep", std::string(200 << 10, 'x') + Claim,
                    Kind::NotChecked, 0, "no answer within 2 s"},
        CheckerCase{"AllocatesAGibibyte", "allocate", Claim, Kind::NotChecked, 0, "exit status 3"},
        CheckerCase{"OpensASocket", "socket", Claim, Kind::NotChecked, 0, "exit status 3"},
        CheckerCase{"Forks", "fork", Claim, Kind::NotChecked, 0, "exit status 3"},
        CheckerCase{"WritesAFile", "write", Claim, Kind::NotChecked, 0, "exit status 3"},
        CheckerCase{"OpensManyFiles", "files", Claim, Kind::NotChecked, 0, "exit status 3"},
        CheckerCase{"SignalsTheServer", "signal", Claim, Kind::NotChecked, 0, "exit status 3"},
        CheckerCase{"FloodsItsOutput", "flood", Claim, Kind::NotChecked, 0, "longer than 64"},
        CheckerCase{"Crashes", "crash", Claim, Kind::NotChecked, 0, "killed by signal"}),
    CaseName);

TEST(Checker, ThatCannotStartSaysSo) {
    scoreserver::CheckerProcess checker("/nonexistent/brellocheck", CheckSeconds, WallSeconds);
    scoreserver::CheckerRun run = checker.Run(Claim);
    EXPECT_FALSE(run.started);
    EXPECT_EQ(run.answer.kind, Kind::NotChecked);
}

} // namespace
