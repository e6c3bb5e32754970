/*
 * Checks the headless platform's windows: how they are found, where their edges lie and which
 * activation messages they send. The tests change a window through the platform's calls, then read
 * its state from the test interface and drain the message queue to see what the change sent.
 */
#include "kit/HeadlessTest.h"

#include <utility>
#include <vector>

using namespace platform;

namespace {

using WindowsTest = HeadlessTest;

// Empties the queue, so that the next call sees just what was sent in between. A message for
// another window fails the test but is still taken.
std::vector<std::pair<MessageKind, int>> TakeAll(WindowHandle window) {
    std::vector<std::pair<MessageKind, int>> taken;
    Message m{};
    while (PeekMessage(m)) {
        EXPECT_EQ(m.window, window);
        taken.emplace_back(m.kind, m.wParam);
    }
    return taken;
}

// Returns a copy, a snapshot that later calls do not update. An unknown handle is reported as a
// failure and gives a default state, so the test runs on.
test::WindowState StateOf(WindowHandle window) {
    for (const auto& state : test::Windows()) {
        if (state.handle == window) {
            return state;
        }
    }
    ADD_FAILURE() << "no window " << window;
    return {};
}

using Sent = std::vector<std::pair<MessageKind, int>>;
// The order matters in the comparison: on gaining, the application comes before the window, and on
// losing, the window goes first.
const Sent gained{{MessageKind::ActivateApp, 1}, {MessageKind::Activate, 1}};
const Sent lost{{MessageKind::Activate, 0}, {MessageKind::ActivateApp, 0}};

} // namespace

TEST_F(WindowsTest, WindowsAreFoundByTitleAndClassUntilDestroyed) {
    const auto game = CreateGameWindow("Game", "Brellomantikor", 560, 240, 800, 600);
    const auto other = CreateGameWindow("Other", "Something", 0, 0, 10, 10);
    ASSERT_NE(game, 0u);
    EXPECT_EQ(FindWindowByTitle("Brellomantikor"), game);
    EXPECT_EQ(FindWindowByClass("Game"), game);
    EXPECT_EQ(FindWindowByClass("Other"), other);
    // "Game" is the class, not the title, so the two searches must not be mixed up.
    EXPECT_EQ(FindWindowByTitle("Game"), 0u);
    EXPECT_FALSE(StateOf(game).visible);
    EXPECT_EQ(NativeWindow(game), nullptr);

    DestroyGameWindow(game);
    EXPECT_EQ(FindWindowByTitle("Brellomantikor"), 0u);
    EXPECT_EQ(FindWindowByClass("Other"), other);
}

// The position and size given at creation are those of the client area: 560 + 800 = 1360 and 240 +
// 600 = 840. The caption is added above it, and the other three sides have no border.
TEST_F(WindowsTest, WindowRectPutsTheCaptionAboveTheClientArea) {
    const auto game = CreateGameWindow("Game", "Brellomantikor", 560, 240, 800, 600);
    const Rect outer = WindowRect(game);
    EXPECT_GT(CaptionHeight(), 0);
    EXPECT_EQ(outer.left, 560);
    EXPECT_EQ(outer.right, 1360);
    EXPECT_EQ(outer.top + CaptionHeight(), 240);
    EXPECT_EQ(outer.bottom, 840);
}

// Minimising takes the activation away and restoring gives it back, with the same messages as the
// first show.
TEST_F(WindowsTest, ActivationFollowsShowMinimiseAndRestore) {
    const auto game = CreateGameWindow("Game", "Brellomantikor", 0, 0, 800, 600);
    ShowWindowNormal(game);
    EXPECT_EQ(TakeAll(game), gained);
    MinimiseWindow(game);
    EXPECT_EQ(TakeAll(game), lost);
    EXPECT_TRUE(StateOf(game).minimised);
    test::RestoreWindow(game);
    EXPECT_EQ(TakeAll(game), gained);
    EXPECT_FALSE(StateOf(game).minimised);
}

// The window of a full-screen restart waits minimised: nothing may end the wait before the
// player brings it back.
TEST_F(WindowsTest, WindowShownMinimisedIsSilentUntilRestored) {
    const auto game = CreateGameWindow("Game", "Brellomantikor", 0, 0, 800, 600);
    HideWindow(game);
    ShowWindowMinimised(game);
    // No message at all may come, not even a loss of activation, as the window never had it. It
    // counts as visible and minimised at once.
    EXPECT_EQ(TakeAll(game), Sent{});
    EXPECT_TRUE(StateOf(game).visible);
    EXPECT_TRUE(StateOf(game).minimised);
    test::RestoreWindow(game);
    EXPECT_EQ(TakeAll(game), gained);
}
