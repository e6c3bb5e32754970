#include "Session.h"

#include "KeyNames.h"
#include "PlayDump.h"
#include "ScriptCommands.h"
#include "StateDump.h"
#include "engine/Inspect.h"
#include "gameplay/Game.h"
#include "platform/Platform.h"
#include "scene/Random.h"
#include "scene/RunRequests.h"
#include "shell/GameState.h"
#include "shell/MLCore.h"

#include <array>
#include <charconv>
#include <optional>
#include <ostream>

namespace {

std::optional<double> Number(const std::string& word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

class Session {
  public:
    Session(std::vector<ScriptCommand> commands, std::ostream& out)
        : Commands(std::move(commands)), Out(out) {}

    bool Run();

  private:
    bool ApplySetup(); // the seed and frame lengths before the game starts
    void OnFrame(long frame);
    bool Execute(const ScriptCommand& command);
    bool Fail(const ScriptCommand& command, const std::string& why);
    bool Key(const ScriptCommand& command);
    bool Move(const ScriptCommand& command);
    bool Click(const ScriptCommand& command);
    bool Release(const ScriptCommand& command);
    bool FrameLengths(const ScriptCommand& command);
    void Stop();

    std::vector<ScriptCommand> Commands;
    std::ostream& Out;
    std::size_t Next = 0;
    long Frame = 0;
    long WaitFrames = 0;
    bool Stopped = false;
    bool Failed = false;
    std::vector<double> FrameSeconds{1.0 / 75};
    std::vector<int> KeysToRelease;
    std::vector<int> ButtonsToRelease;
    std::optional<StateDump> Dump;
    std::optional<Autopilot> Pilot;
};

bool Session::Fail(const ScriptCommand& command, const std::string& why) {
    Out << "script line " << command.line << ": " << why << "\n";
    Failed = true;
    Stop();
    return false;
}

bool Session::ApplySetup() {
    for (; Next < Commands.size(); ++Next) {
        const ScriptCommand& command = Commands[Next];
        if (command.verb == "seed") {
            const auto seed = command.args.size() == 1 ? Number(command.args[0]) : std::nullopt;
            if (!seed || *seed < 0) {
                return Fail(command, "seed needs one number");
            }
            FixRandomSeed(static_cast<std::uint32_t>(*seed));
        } else if (command.verb == "frame-ms") {
            if (!FrameLengths(command)) {
                return false;
            }
        } else {
            break;
        }
    }
    return true;
}

bool Session::FrameLengths(const ScriptCommand& command) {
    std::vector<double> seconds;
    for (const std::string& word : command.args) {
        const auto ms = Number(word);
        if (!ms || *ms <= 0) {
            return Fail(command, "frame-ms needs positive numbers of milliseconds");
        }
        seconds.push_back(*ms / 1000);
    }
    if (seconds.empty()) {
        return Fail(command, "frame-ms needs at least one length");
    }
    FrameSeconds = std::move(seconds);
    return true;
}

bool Session::Key(const ScriptCommand& command) {
    if (command.args.size() != 2) {
        return Fail(command, "key needs down, up or tap and a key");
    }
    const int code = KeyCodeFromName(command.args[1]);
    if (code < 0) {
        return Fail(command, "unknown key " + command.args[1]);
    }
    const std::string& how = command.args[0];
    if (how == "down" || how == "tap") {
        engine::PressKey(code);
        if (how == "tap") {
            KeysToRelease.push_back(code);
        }
    } else if (how == "up") {
        engine::ReleaseKey(code);
    } else {
        return Fail(command, "key needs down, up or tap");
    }
    return true;
}

// The pointer goes to a layout pixel: the engine's pointer and the desktop cursor over the
// window's client area agree, as they do on a real desktop.
bool Session::Move(const ScriptCommand& command) {
    const auto x = command.args.size() == 2 ? Number(command.args[0]) : std::nullopt;
    const auto y = command.args.size() == 2 ? Number(command.args[1]) : std::nullopt;
    if (!x || !y) {
        return Fail(command, "move needs a layout x and y");
    }
    engine::MoveMouse(static_cast<float>(*x / 800), static_cast<float>(*y / 600));
    const platform::WindowHandle window = platform::FindWindowByTitle(GameWindowTitle);
    const platform::Rect rect = platform::WindowRect(window);
    const int clientTop = rect.top + platform::CaptionHeight();
    platform::test::SetCursorPos(rect.left + static_cast<int>(*x * (rect.right - rect.left) / 800),
                                 clientTop +
                                     static_cast<int>(*y * (rect.bottom - clientTop) / 600));
    return true;
}

bool Session::Click(const ScriptCommand& command) {
    if (command.args.size() != 1 || (command.args[0] != "left" && command.args[0] != "right")) {
        return Fail(command, "click needs left or right");
    }
    const int button = command.args[0] == "left" ? 0 : 1;
    engine::PressMouseButton(button);
    ButtonsToRelease.push_back(button);
    return true;
}

// A capsule or a creature let loose at a field place as a breaking brick would: the way a script
// checks every bonus and creature without waiting for the bricks' luck.
bool Session::Release(const ScriptCommand& command) {
    const auto& args = command.args;
    const bool capsule = args.size() == 4 && args[0] == "capsule";
    const bool enemy = args.size() == 4 && args[0] == "enemy";
    std::array<double, 3> values{}; // kind, x, y
    bool numbers = capsule || enemy;
    for (std::size_t n = 0; numbers && n < values.size(); ++n) {
        const std::optional<double> value = Number(args[n + 1]);
        numbers = value.has_value();
        values[n] = value.value_or(0);
    }
    const int kind = static_cast<int>(values[0]);
    const int kinds = capsule ? TPlayField::BonusKinds : TPlayField::EnemyKinds;
    if (!numbers || kind != values[0] || kind < 1 || kind > kinds) {
        return Fail(command, "release needs capsule 1 ... 12 or enemy 1 ... 3, then X and Y");
    }
    if (capsule) {
        Game.ReleaseBonus(kind, values[1], values[2]);
    } else {
        Game.ReleaseEnemy(kind, values[1], values[2]);
    }
    return true;
}

void Session::Stop() {
    if (Stopped) {
        return;
    }
    Stopped = true;
    const platform::WindowHandle window = platform::FindWindowByTitle(GameWindowTitle);
    platform::test::PostWindowMessage(window, platform::MessageKind::Close, 0);
}

bool Session::Execute(const ScriptCommand& command) {
    const std::string& verb = command.verb;
    if (verb == "wait") {
        const auto frames = command.args.size() == 1 ? Number(command.args[0]) : std::nullopt;
        if (!frames || *frames < 1) {
            return Fail(command, "wait needs a number of frames");
        }
        WaitFrames = static_cast<long>(*frames);
        return true;
    }
    if (verb == "key") {
        return Key(command);
    }
    if (verb == "move") {
        return Move(command);
    }
    if (verb == "click") {
        return Click(command);
    }
    if (verb == "frame-ms") {
        return FrameLengths(command);
    }
    if (verb == "screenshot") {
        if (command.args.size() != 1 || !engine::SaveFramePng(command.args[0])) {
            return Fail(command, "screenshot needs a writable PNG file name");
        }
        Out << "frame " << Frame << ": screenshot " << command.args[0] << "\n";
        return true;
    }
    if (verb == "dump") {
        Out << "frame " << Frame << ": dump\n";
        Dump->Print(Out);
        return true;
    }
    if (verb == "autopilot") {
        if (command.args.size() != 1 || (command.args[0] != "on" && command.args[0] != "off")) {
            return Fail(command, "autopilot needs on or off");
        }
        if (Pilot) {
            Pilot->Stop();
        }
        Pilot.reset();
        if (command.args[0] == "on") {
            Pilot.emplace();
        }
        return true;
    }
    if (verb == "release") {
        return Release(command);
    }
    if (verb == "stop") {
        Out << "frame " << Frame << ": stop\n";
        Stop();
        return true;
    }
    return Fail(command, "unknown command " + verb);
}

void Session::OnFrame(long frame) {
    Frame = frame;
    engine::SetFramePeriod(FrameSeconds[static_cast<std::size_t>(frame) % FrameSeconds.size()]);
    for (int code : KeysToRelease) {
        engine::ReleaseKey(code);
    }
    for (int button : ButtonsToRelease) {
        engine::ReleaseMouseButton(button);
    }
    KeysToRelease.clear();
    ButtonsToRelease.clear();
    if (!Dump) {
        Dump.emplace();
    }
    if (Pilot) {
        Pilot->Frame();
    }
    while (WaitFrames == 0 && !Stopped && Next < Commands.size()) {
        Execute(Commands[Next++]);
    }
    if (WaitFrames > 0) {
        --WaitFrames;
    } else if (!Stopped) {
        Out << "frame " << Frame << ": end of script\n";
        Stop();
    }
}

bool Session::Run() {
    platform::UseHeadless(true);
    platform::test::ResetHeadless();
    ResetGameState();
    if (!ApplySetup()) {
        return false;
    }
    engine::SetFrameHook([this](long frame) { OnFrame(frame); });
    RunProgram();
    engine::SetFrameHook(nullptr);
    Out << "game ended; desktop requests:";
    for (const std::string& request : platform::test::DesktopRequests()) {
        Out << " " << request;
    }
    Out << "\n";
    return !Failed;
}

} // namespace

bool RunSession(std::istream& script, std::ostream& out) {
    Session session(ReadScript(script), out);
    return session.Run();
}
