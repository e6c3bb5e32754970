// A game controller in play: the stick steers at a speed that follows how far it is pushed, the
// d-pad at the keys' speed, never faster than the keys; A and the right shoulder serve.
#include "PlayFixture.h"
#include "gameplay/Game.h"
#include "objects/Bita.h"
#include "objects/PadSteering.h"
#include "platform/KeyCodes.h"
#include "platform/PadButtons.h"

#include <gtest/gtest.h>

namespace {

const TLevelGrid Bricks = Grid({{3, 3, 1}});
constexpr int Pad = 1;
constexpr int SteeredFrames = 20;

struct TSteerRun {
    const char* Name;
    float Stick;
    int PadButton; // -1: none
    int Key;       // 0: none
    double Speed;  // travel a frame, as a part of the keys' StepLength
};

double SpeedOf(const TSteerRun& Run) {
    const TPaddleRun paddle = RunPaddle(SteeredFrames, [&](long frame, InputPlayer& player) {
        if (frame != 0) {
            return;
        }
        player.PlugPad(Pad);
        player.MoveStick(Pad, Run.Stick, 0);
        if (Run.PadButton >= 0) {
            player.PressPad(Pad, Run.PadButton);
        }
        if (Run.Key != 0) {
            player.Press(Run.Key);
        }
    });
    return static_cast<double>((paddle.End - paddle.Start) / (SteeredFrames * TBita::StepLength));
}

TEST(PadPlay, TheStickSteersAsFastAsItIsPushedNeverFasterThanTheKeys) {
    const float Halfway = (StickDeadZone + StickFullDeflection) / 2;
    const TSteerRun runs[] = {
        {"stick at rest, a little off centre", 0.2f, -1, 0, 0},
        {"stick halfway to full speed", Halfway, -1, 0, 0.5},
        {"stick halfway to the left", -Halfway, -1, 0, -0.5},
        {"stick pushed all the way", 1, -1, 0, 1},
        {"d-pad", 0, pad::Right, 0, 1},
        {"d-pad and stick the same way", 1, pad::Right, 0, 1},
        {"arrow key and stick the same way", 1, -1, key::Right, 1},
        {"arrow key against the stick", -1, -1, key::Right, 1},
    };
    for (const TSteerRun& Run : runs) {
        EXPECT_NEAR(SpeedOf(Run), Run.Speed, 1e-6) << Run.Name;
    }
}

TEST(PadPlay, AAndTheRightShoulderServe) {
    for (const int button : {pad::A, pad::RightShoulder}) {
        const std::string file = LevelFile(1, {Bricks});
        PlayFolder folder(&file);
        bool launched = false;
        PlayFromLevel(1, [&](long frame, InputPlayer& player) {
            if (frame == 0) {
                SkipToPlay();
                player.PlugPad(Pad);
                player.TapPad(Pad, button);
                return true;
            }
            launched = Game.Balls[1].Launched;
            return false;
        });
        EXPECT_TRUE(launched) << "button " << button;
    }
}

} // namespace
