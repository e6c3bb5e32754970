/*
 * Checks the order and the filtering of the platform's message queue. The fixture makes two
 * windows, so that each test can see whether a message for one of them disturbs a wait on the
 * other. PeekMessage takes from the whole queue and returns at once, while GetMessage waits for
 * one window and returns 0 on quit.
 */
#include "kit/HeadlessTest.h"

using namespace platform;

namespace {

class MessagePumpTest : public HeadlessTest {
  protected:
    // The base SetUp has to come first: it resets the headless platform in which the windows are
    // then made.
    void SetUp() override {
        HeadlessTest::SetUp();
        game = CreateGameWindow("Game", "Brellomantikor", 0, 0, 800, 600);
        other = CreateGameWindow("Other", "Other", 0, 0, 10, 10);
    }
    WindowHandle game = 0, other = 0;
};

bool Same(const Message& a, const Message& b) {
    return a.window == b.window && a.kind == b.kind && a.wParam == b.wParam;
}

} // namespace

TEST_F(MessagePumpTest, PeekTakesMessagesOfAnyWindowOldestFirst) {
    const Message posted[] = {{game, MessageKind::Paint, 0},
                              {other, MessageKind::Close, 0},
                              {game, MessageKind::HotKey, 100}};
    for (const auto& m : posted) {
        test::PostWindowMessage(m.window, m.kind, m.wParam);
    }
    Message taken{};
    for (const auto& m : posted) {
        ASSERT_TRUE(PeekMessage(taken));
        EXPECT_TRUE(Same(taken, m));
    }
    EXPECT_FALSE(PeekMessage(taken));
}

// The paint for the other window is older, but GetMessage passes over it and leaves it queued for
// the later peek.
TEST_F(MessagePumpTest, GetMessageTakesOnlyItsWindowsAndLeavesTheRest) {
    test::PostWindowMessage(other, MessageKind::Paint, 0);
    test::PostWindowMessage(game, MessageKind::Close, 0);
    Message taken{};
    EXPECT_EQ(GetMessage(game, taken), 1);
    EXPECT_TRUE(Same(taken, {game, MessageKind::Close, 0}));
    ASSERT_TRUE(PeekMessage(taken));
    EXPECT_TRUE(Same(taken, {other, MessageKind::Paint, 0}));
}

// Quit belongs to no window, so it gets through the filter that holds back the older paint
// message.
TEST_F(MessagePumpTest, QuitEndsGetMessageWhateverTheWindow) {
    test::PostWindowMessage(other, MessageKind::Paint, 0);
    PostQuitMessage();
    Message taken{};
    EXPECT_EQ(GetMessage(game, taken), 0);
    EXPECT_EQ(taken.kind, MessageKind::Quit);
}

// With nothing queued for the window, GetMessage calls the handler again and again. The third call
// posts two messages, and the one for the other window must not end the wait.
TEST_F(MessagePumpTest, GetMessageWaitsThroughTheIdleHandler) {
    int idleCalls = 0;
    test::SetIdleHandler([&] {
        if (++idleCalls == 3) {
            test::PostWindowMessage(other, MessageKind::Paint, 0);
            test::PostWindowMessage(game, MessageKind::Activate, 1);
        }
    });
    Message taken{};
    EXPECT_EQ(GetMessage(game, taken), 1);
    EXPECT_EQ(idleCalls, 3);
    EXPECT_TRUE(Same(taken, {game, MessageKind::Activate, 1}));
}

// With an empty queue and no handler nothing could ever arrive, so the headless wait gives the
// quit answer, 0, and the test cannot hang.
TEST_F(MessagePumpTest, GetMessageWithoutIdleHandlerReturnsQuitInsteadOfBlocking) {
    Message taken{};
    EXPECT_EQ(GetMessage(game, taken), 0);
}

TEST_F(MessagePumpTest, DestroyedWindowsMessagesAreDropped) {
    test::PostWindowMessage(other, MessageKind::Paint, 0);
    DestroyGameWindow(other);
    Message taken{};
    EXPECT_FALSE(PeekMessage(taken));
}
