/*
 * Runs the headless game and feeds it scripted steps from a per-frame callback. A step is an
 * action plus the number of frames to let pass after it. Taps and clicks only press; they note the
 * pending release in file-level variables, and PlayScript carries it out at the start of the next
 * callback. The remaining functions look up sounds, meshes and printed texts in the engine, or
 * read and build the settings file's bytes.
 */
#include "MenuScript.h"

#include "engine/Inspect.h"
#include "game/HeadlessGame.h"
#include "platform/Platform.h"
#include "scene/RunRequests.h"
#include "scene/SceneControl.h"
#include "shell/MLCore.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

TStep Check(std::function<void()> check) {
    return {std::move(check), 0};
}

namespace {

std::vector<int> KeysToRelease;
bool ReleaseLeftButton = false;

} // namespace

TStep Tap(int code) {
    return {[code] {
                engine::PressKey(code);
                KeysToRelease.push_back(code);
            },
            1};
}

TStep Hold(int code) {
    return {[code] { engine::PressKey(code); }, 1};
}

TStep Release(int code) {
    return {[code] { engine::ReleaseKey(code); }, 1};
}

// As on a desktop, the engine's pointer and the cursor over the window's client area agree.
TStep PointAt(int px, int py) {
    return {[px, py] {
                engine::MoveMouse(static_cast<float>(px) / 800, static_cast<float>(py) / 600);
                const platform::Rect rect =
                    platform::WindowRect(platform::FindWindowByTitle(GameWindowTitle));
                const int top = rect.top + platform::CaptionHeight();
                // Multiplying before dividing keeps the integer division from cutting the fraction
                // to 0. For 400, 300 over a client area of 800 by 600 this adds 400 to the left
                // edge and 300 to the top below the caption.
                platform::test::SetCursorPos(rect.left + px * (rect.right - rect.left) / 800,
                                             top + py * (rect.bottom - top) / 600);
            },
            1};
}

TStep LeftClick() {
    return {[] {
                engine::PressMouseButton(0);
                ReleaseLeftButton = true;
            },
            1};
}

TStep Frames(int count) {
    return {[] {}, count};
}

void PlayScript(const std::vector<TStep>& steps) {
    std::size_t next = 0;
    int framesLeft = 0;
    long framesPlayed = 0;
    bool closing = false;
    RunHeadlessProgram([&](long) {
        // Releases come before the early return below, so a tapped key goes up even while the
        // script is paused or the game is closing.
        for (int code : KeysToRelease) {
            engine::ReleaseKey(code);
        }
        KeysToRelease.clear();
        if (ReleaseLeftButton) {
            engine::ReleaseMouseButton(0);
            ReleaseLeftButton = false;
        }
        if (Animation.LightLevel != 200 || closing) {
            return;
        }
        if (++framesPlayed > 3000) {
            ADD_FAILURE() << "the script did not end";
            next = steps.size();
        }
        if (framesLeft > 0) {
            --framesLeft;
        }
        // Steps that ask for no frames run together in one callback; the loop stops at the first
        // that asks for some. A step with 1 is counted down to 0 in the next callback, where the
        // following step runs.
        while (framesLeft == 0 && next < steps.size()) {
            steps[next].Run();
            framesLeft = steps[next].Frames;
            ++next;
        }
        if (framesLeft == 0) {
            closing = true;
            CloseGameWindow();
        }
    });
}

int SoundStarts(int sound) {
    for (const engine::SoundInfo& info : engine::Sounds()) {
        if (info.handle == sound) {
            return info.starts;
        }
    }
    return 0;
}

bool SoundPlaying(int sound) {
    for (const engine::SoundInfo& info : engine::Sounds()) {
        if (info.handle == sound) {
            return info.playing;
        }
    }
    return false;
}

bool MeshShown(int mesh) {
    const engine::MeshInfo* info = engine::FindMesh(mesh);
    return info != nullptr && info->visible;
}

std::vector<std::string> PrintTexts() {
    std::vector<std::string> texts;
    for (const engine::PrintInfo& print : engine::Prints()) {
        texts.push_back(print.text);
    }
    return texts;
}

std::string SettingsFile() {
    std::ifstream in("data/settings.dat", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string SettingsBytes(int windowed, int bossKey, int shift, int alt, int ctrl) {
    // Byte 3 is the length of the country text and the ten after it are its letters, so the zeros
    // mean an empty text.
    std::string bytes(18, '\0');
    bytes[0] = static_cast<char>(windowed);
    bytes[1] = 1;
    bytes[2] = 1;
    bytes[14] = static_cast<char>(bossKey);
    bytes[15] = static_cast<char>(shift);
    bytes[16] = static_cast<char>(alt);
    bytes[17] = static_cast<char>(ctrl);
    return bytes;
}
