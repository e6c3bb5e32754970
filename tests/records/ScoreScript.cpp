#include "ScoreScript.h"

#include "engine/Inspect.h"
#include "gameplay/Game.h"
#include "menus/ScoreRoutes.h"
#include "platform/KeyCodes.h"
#include "records/RecordInputMenu.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <thread>

TWaitReport LastWait;

TStep TapTogether(int first, int second) {
    return {[first, second](InputPlayer& player) {
                player.Tap(first);
                player.Tap(second);
            },
            1};
}

std::vector<TStep> EnterRecord(std::int32_t score, const std::string& name,
                               const std::string& country) {
    return {Check([score, name, country] {
                StopMusic("1"); // as a game does when it starts
                Game.SetScore(score);
                Settings.Country.Assign(country);
                RecordInputMenu.Name.Assign(name);
                ASSERT_TRUE(OpenNameEntry());
            }),
            Tap(key::Enter), Tap(key::Enter), Tap(key::Enter),
            Check([] { ASSERT_EQ(Screen.AppState, StateSendScore); })};
}

std::vector<TStep> UntilSendEnds(std::chrono::seconds limit) {
    using Clock = std::chrono::steady_clock;
    auto start = std::make_shared<Clock::time_point>();
    std::vector<TStep> steps{Check([start] {
        *start = Clock::now();
        LastWait = {};
    })};
    const long pauses = std::chrono::duration_cast<std::chrono::milliseconds>(limit).count() / 20;
    for (long i = 0; i < pauses; ++i) {
        steps.push_back({[start, limit](InputPlayer&) {
                             if (Screen.AppState != StateSending) {
                                 return;
                             }
                             LastWait.Took = Clock::now() - *start;
                             if (LastWait.Took > limit) {
                                 return;
                             }
                             ++LastWait.Frames;
                             LastWait.SawPleaseWait |= Printed("Please wait...");
                             std::this_thread::sleep_for(std::chrono::milliseconds(20));
                         },
                         1});
    }
    return steps;
}

std::vector<TStep> Join(std::initializer_list<std::vector<TStep>> parts) {
    std::vector<TStep> steps;
    for (const std::vector<TStep>& part : parts) {
        steps.insert(steps.end(), part.begin(), part.end());
    }
    return steps;
}

bool Printed(const std::string& text) {
    const auto prints = engine::Prints();
    return std::any_of(prints.begin(), prints.end(),
                       [&text](const engine::PrintInfo& print) { return print.text == text; });
}
