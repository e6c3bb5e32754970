/*
 * Turns a list of steps into actions inside the game's frame callback. Each step acts once and
 * then holds back the next one for its number of frames; when none are left, the window is closed.
 */
#include "PlayScript.h"

#include "scene/SceneControl.h"
#include "session/HeadlessGame.h"

#include <gtest/gtest.h>

TStep Check(std::function<void()> check) {
    return {[check = std::move(check)](InputPlayer&) { check(); }, 0};
}

TStep Tap(int key) {
    return {[key](InputPlayer& player) { player.Tap(key); }, 1};
}

TStep Hold(int key) {
    return {[key](InputPlayer& player) { player.Press(key); }, 1};
}

TStep Release(int key) {
    return {[key](InputPlayer& player) { player.Release(key); }, 1};
}

TStep PointAt(int x, int y) {
    return {[x, y](InputPlayer& player) { player.MoveTo(x, y); }, 1};
}

TStep LeftClick() {
    return {[](InputPlayer& player) { player.Click(0); }, 1};
}

TStep Frames(int count) {
    return {[](InputPlayer&) {}, count};
}

void PlayScript(const std::vector<TStep>& steps) {
    InputPlayer player;
    std::size_t next = 0;
    int framesLeft = 0;
    long framesPlayed = 0;
    bool closing = false;
    RunHeadlessProgram([&](long frame) {
        player.StartFrame(frame);
        // Frames before full light, or after closing, neither run steps nor count towards the
        // limit.
        if (Animation.LightLevel != 200 || closing) {
            return;
        }
        if (++framesPlayed > 3000) {
            ADD_FAILURE() << "the script did not end";
            next = steps.size();
        }
        if (framesLeft > 0) {
            // Counting down before the loop lets a step of one frame be followed in the next
            // callback, while a Check, with 0, passes straight on to its successor.
            --framesLeft;
        }
        while (framesLeft == 0 && next < steps.size()) {
            steps[next].Run(player);
            framesLeft = steps[next].Frames;
            ++next;
        }
        if (framesLeft == 0) {
            closing = true;
            CloseGameWindow();
        }
    });
}
