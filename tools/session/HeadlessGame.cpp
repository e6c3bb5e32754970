/*
 * Runs the whole program on the simulated platform, with a caller's hook called from its frames.
 */
#include "HeadlessGame.h"

#include "engine/Inspect.h"
#include "platform/Platform.h"
#include "shell/GameState.h"
#include "shell/MLCore.h"
#include "state/Random.h"
#include "state/RunRequests.h"

void RunHeadlessProgram(const std::function<void(long frame)>& onFrame,
                        std::optional<std::uint32_t> seed) {
    platform::UseHeadless(true);
    platform::test::ResetHeadless();
    ResetGameState();
    if (seed) {
        FixRandomSeed(*seed);
    }
    engine::SetFrameHook(onFrame);
    RunProgram();
    // Drops the hook, and whatever it captured, once the run is over.
    engine::SetFrameHook(nullptr);
}

// Only posts the message; the run ends when the game handles it.
void CloseGameWindow() {
    platform::test::PostWindowMessage(platform::FindWindowByTitle(GameWindowTitle),
                                      platform::MessageKind::Close, 0);
}
