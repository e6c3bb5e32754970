/*
 * Plays a script on the headless game and reports to a stream. Leading setup commands are read
 * before the game starts, the rest run from a callback in each frame, and those left when the game
 * has ended may only inspect what remains. All these stages advance one shared position in the
 * command list, so a command is run at most once. In a frame, commands follow one another until
 * one makes the script wait or the list runs out. A failure prints the script line, marks the
 * session as failed and closes the game.
 */
#include "Session.h"

#include "Expectation.h"
#include "HeadlessGame.h"
#include "InputPlayer.h"
#include "KeyNames.h"
#include "PlayDump.h"
#include "ScriptCommands.h"
#include "StateDump.h"
#include "engine/Inspect.h"
#include "gameplay/Game.h"
#include "platform/Platform.h"
#include "records/GameRecording.h"
#include "scene/RecordingPlayer.h"
#include "state/RunRequests.h"
#include "state/ScreenState.h"

#include <array>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace {

// One run of one script. The optional members double as switches: a set SendDeadline means the
// script waits for a submission, a set Recording means a replay has the frames, and a set Pilot
// means the autopilot is on. The output stream is kept by reference and must outlive the session.
class Session {
  public:
    Session(std::vector<ScriptCommand> commands, std::ostream& out)
        : Commands(std::move(commands)), Out(out) {}

    bool Run();

  private:
    bool ReadSetup(); // the seed and frame lengths, before the game starts
    void OnFrame(long frame);
    bool Execute(const ScriptCommand& command);
    bool ExecuteAfterTheGame(const ScriptCommand& command);
    bool Fail(const ScriptCommand& command, const std::string& why);
    bool Key(const ScriptCommand& command);
    bool Move(const ScriptCommand& command);
    bool Motion(const ScriptCommand& command);
    bool Focus(const ScriptCommand& command);
    bool Resize(const ScriptCommand& command);
    void WhileTheGameWaits();
    bool Click(const ScriptCommand& command);
    bool Pad(const ScriptCommand& command);
    bool Release(const ScriptCommand& command);
    bool Replay(const ScriptCommand& command);
    bool Replaying();
    bool FrameLengths(const ScriptCommand& command);
    bool Expect(const ScriptCommand& command);
    void Stop();

    std::vector<ScriptCommand> Commands;
    std::ostream& Out;
    std::size_t Next = 0;
    long Frame = 0;
    // Frames still to pass before the next command, counting the one in which the wait was given.
    long WaitFrames = 0;
    bool Playing = false; // from the game's start until the script stops it or it ends
    // wait-send: frames go on, a few milliseconds apart, until a running submission has ended.
    std::optional<std::chrono::steady_clock::time_point> SendDeadline;
    bool Failed = false;
    std::optional<std::uint32_t> Seed;
    InputPlayer Player;
    std::optional<StateDump> Dump;
    std::optional<Autopilot> Pilot;
    std::optional<RecordingPlayer> Recording;
};

// Returns false so that a command can report and leave in one statement. During setup and after
// the game Playing is false, so the Stop here does nothing and only the message and the mark
// remain.
bool Session::Fail(const ScriptCommand& command, const std::string& why) {
    Out << "script line " << command.line << ": " << why << "\n";
    Failed = true;
    Stop();
    return false;
}

// Stops at the first verb that isn't a setup one and leaves Next on it for the first frame. A seed
// further down is refused as an unknown command, because Execute doesn't have it; frame-ms works
// in both places.
bool Session::ReadSetup() {
    for (; Next < Commands.size(); ++Next) {
        const ScriptCommand& command = Commands[Next];
        if (!command.error.empty()) {
            return Fail(command, command.error);
        }
        if (command.verb == "seed") {
            const auto seed = command.args.size() == 1 ? NumberWord(command.args[0]) : std::nullopt;
            if (!seed || *seed < 0) {
                return Fail(command, "seed needs one number");
            }
            // A fraction is dropped: 2.7 seeds with 2.
            Seed = static_cast<std::uint32_t>(*seed);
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
    // The whole list is checked before the player gets it, so a bad word leaves the former lengths
    // in use. A word of 20 becomes 0.02 seconds.
    for (const std::string& word : command.args) {
        const auto ms = NumberWord(word);
        if (!ms || *ms <= 0) {
            return Fail(command, "frame-ms needs positive numbers of milliseconds");
        }
        seconds.push_back(*ms / 1000);
    }
    if (seconds.empty()) {
        return Fail(command, "frame-ms needs at least one length");
    }
    Player.SetFrameLengths(std::move(seconds));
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
    if (how == "down") {
        Player.Press(code);
    } else if (how == "tap") {
        Player.Tap(code);
    } else if (how == "up") {
        Player.Release(code);
    } else {
        return Fail(command, "key needs down, up or tap");
    }
    return true;
}

bool Session::Move(const ScriptCommand& command) {
    // With the wrong number of words both values stay empty, so the one test below covers a bad
    // count as well as a bad number. Motion and Resize do the same.
    const auto x = command.args.size() == 2 ? NumberWord(command.args[0]) : std::nullopt;
    const auto y = command.args.size() == 2 ? NumberWord(command.args[1]) : std::nullopt;
    if (!x || !y) {
        return Fail(command, "move needs a layout x and y");
    }
    Player.MoveTo(*x, *y);
    return true;
}

bool Session::Motion(const ScriptCommand& command) {
    const auto x = command.args.size() == 2 ? NumberWord(command.args[0]) : std::nullopt;
    const auto y = command.args.size() == 2 ? NumberWord(command.args[1]) : std::nullopt;
    if (!x || !y) {
        return Fail(command, "motion needs a movement in layout pixels, x and y");
    }
    Player.MoveBy(*x, *y);
    return true;
}

// The player turns to another program and back.
bool Session::Focus(const ScriptCommand& command) {
    if (command.args.size() != 1 || (command.args[0] != "lost" && command.args[0] != "back")) {
        return Fail(command, "focus needs lost or back");
    }
    const platform::WindowHandle window = platform::FindWindowByTitle(GameWindowTitle);
    if (command.args[0] == "lost") {
        platform::test::LookAway(window);
    } else {
        platform::test::LookBack(window);
    }
    Out << "frame " << Frame << ": focus " << command.args[0] << "\n";
    return true;
}

// The player drags the window's frame to a new size (in the window only; full screen has none).
bool Session::Resize(const ScriptCommand& command) {
    const auto width = command.args.size() == 2 ? NumberWord(command.args[0]) : std::nullopt;
    const auto height = command.args.size() == 2 ? NumberWord(command.args[1]) : std::nullopt;
    // The message gives the limits in figures, so it has to be kept in step with the two
    // constants.
    if (!width || !height || *width < platform::SmallestWindowWidth ||
        *height < platform::SmallestWindowHeight) {
        return Fail(command, "resize needs a width and height of at least 200 x 150");
    }
    platform::test::ResizeWindow(platform::FindWindowByTitle(GameWindowTitle),
                                 static_cast<int>(*width), static_cast<int>(*height));
    return true;
}

// Also false when the window is not in the list, which ends the waiting loop below.
bool GameMinimised() {
    const platform::WindowHandle window = platform::FindWindowByTitle(GameWindowTitle);
    for (const auto& state : platform::test::Windows()) {
        if (state.handle == window) {
            return state.minimised;
        }
    }
    return false;
}

// Left full screen, the game waits minimised for the player to come back, and no frame runs:
// the script goes on (a wait passes no frames) until it brings the game back, or ends.
void Session::WhileTheGameWaits() {
    // Tested anew after each command, since that command may bring the game back, stop it or fail.
    while (Playing && Next < Commands.size() && GameMinimised()) {
        Execute(Commands[Next++]);
        // No frames pass here, so a wait must not be carried over into the first frame after the
        // game returns.
        WaitFrames = 0;
    }
    // The commands ran out with the game still minimised. No frame would come to end the session,
    // so it is ended here.
    if (Playing && GameMinimised()) {
        Out << "while the game waits: end of script\n";
        Stop();
    }
}

bool Session::Click(const ScriptCommand& command) {
    if (command.args.size() != 1 || (command.args[0] != "left" && command.args[0] != "right")) {
        return Fail(command, "click needs left or right");
    }
    Player.Click(command.args[0] == "left" ? 0 : 1);
    return true;
}

// A game controller: pad connect|disconnect [N], pad down|up|tap BUTTON [N], pad stick X Y [N];
// N is the controller's number, 1 when not given.
bool Session::Pad(const ScriptCommand& command) {
    const auto& args = command.args;
    const std::string how = args.empty() ? "" : args[0];
    // How many words the form needs, the first one included. For "pad stick 0 1 2" that is 3, so
    // args[3] is the controller's number, 2.
    const std::size_t words = how == "connect" || how == "disconnect" ? 1 : how == "stick" ? 3 : 2;
    // A wrong number of words falls back to 1 here and is refused by the count tests that follow.
    const auto number = args.size() == words + 1 ? NumberWord(args[words]) : std::optional(1.0L);
    if (args.size() < words || args.size() > words + 1 || !number || *number < 0 ||
        *number != static_cast<int>(*number)) {
        return Fail(command, "pad needs connect, disconnect, down, up, tap or stick, its "
                             "arguments, and perhaps the controller's number");
    }
    const int pad = static_cast<int>(*number);
    // Connecting can't be refused, so it returns at once; the other forms share the check on
    // plugged at the end.
    if (how == "connect") {
        Player.PlugPad(pad);
        return true;
    }
    bool plugged = true;
    if (how == "disconnect") {
        plugged = Player.UnplugPad(pad);
    } else if (how == "stick") {
        const auto x = NumberWord(args[1]);
        const auto y = NumberWord(args[2]);
        if (!x || !y || *x < -1 || *x > 1 || *y < -1 || *y > 1) {
            return Fail(command, "pad stick needs x and y from -1 to 1");
        }
        plugged = Player.MoveStick(pad, static_cast<float>(*x), static_cast<float>(*y));
    } else {
        const int button = PadButtonFromName(args[1]);
        if (button < 0) {
            return Fail(command, "unknown controller button " + args[1]);
        }
        if (how == "down") {
            plugged = Player.PressPad(pad, button);
        } else if (how == "up") {
            plugged = Player.ReleasePad(pad, button);
        } else if (how == "tap") {
            plugged = Player.TapPad(pad, button);
        } else {
            return Fail(command, "pad needs connect, disconnect, down, up, tap or stick");
        }
    }
    if (!plugged) {
        return Fail(command, "controller " + std::to_string(pad) + " is not connected");
    }
    return true;
}

// Dump must exist by now: the first frame makes it before commands run, and Run makes it if there
// was no frame.
bool Session::Expect(const ScriptCommand& command) {
    if (const auto failure = CheckExpectation(command.args, *Dump)) {
        return Fail(command, *failure);
    }
    return true;
}

// A capsule or a creature let loose at a field place as a breaking brick would: the way a script
// checks every bonus and creature without waiting for the bricks' luck.
bool Session::Release(const ScriptCommand& command) {
    const auto& args = command.args;
    const bool capsule = args.size() == 4 && args[0] == "capsule";
    const bool enemy = args.size() == 4 && args[0] == "enemy";
    // "release capsule 3 10 20" fills this with 3, 10 and 20. The loop ends at the first word that
    // isn't a number, and doesn't run at all when the form is wrong.
    std::array<double, 3> values{}; // kind, x, y
    bool numbers = capsule || enemy;
    for (std::size_t n = 0; numbers && n < values.size(); ++n) {
        const std::optional<long double> value = NumberWord(args[n + 1]);
        numbers = value.has_value();
        values[n] = static_cast<double>(value.value_or(0));
    }
    const int kind = static_cast<int>(values[0]);
    const int kinds = capsule ? TPlayField::BonusKinds : TPlayField::EnemyKinds;
    // Comparing the kind with its uncut value refuses fractions such as 2.5.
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

// A recording plays from the main menu; the script goes on once it is over.
bool Session::Replay(const ScriptCommand& command) {
    if (command.args.size() != 1) {
        return Fail(command, "replay needs a recording's file name");
    }
    std::string why;
    std::optional<TRecording> recording = PlayableRecordingFile(command.args[0], &why);
    if (!recording) {
        return Fail(command, "replay " + command.args[0] + ": " + why);
    }
    Out << "frame " << Frame << ": replay " << command.args[0] << "\n";
    // Setting Recording ends this frame's run of commands; Replaying takes over from the next
    // frame.
    Recording.emplace(std::move(*recording));
    return true;
}

// True while the replay takes up this frame. On the frame where the recording is over it prints
// the result, clears Recording and returns false, so the script goes on in that same frame.
bool Session::Replaying() {
    if (!Recording) {
        return false;
    }
    if (Recording->Frame()) {
        return true;
    }
    const ReplayOutcome outcome = Recording->Outcome();
    Out << "frame " << Frame
        << ": replay over: " << (outcome.GameEnded ? "the game ended" : "the recording ran out")
        << " with score " << outcome.Score << " after " << outcome.Frames << " frames\n";
    Recording.reset();
    return false;
}

// Clearing Playing ends the command loops and makes a second call do nothing, so the session asks
// for the window to close only once.
void Session::Stop() {
    if (Playing) {
        Playing = false;
        CloseGameWindow();
    }
}

// The loops that call this ignore the result; they notice a failure because Fail clears Playing.
bool Session::Execute(const ScriptCommand& command) {
    const std::string& verb = command.verb;
    if (!command.error.empty()) {
        return Fail(command, command.error);
    }
    if (verb == "wait") {
        const auto frames = command.args.size() == 1 ? NumberWord(command.args[0]) : std::nullopt;
        // At least 1 is required, because the frame loop takes a WaitFrames of 0 as no wait. A
        // fraction is dropped, so 2.9 waits 2 frames.
        if (!frames || *frames < 1) {
            return Fail(command, "wait needs a number of frames");
        }
        WaitFrames = static_cast<long>(*frames);
        return true;
    }
    if (verb == "wait-send") {
        const auto seconds = command.args.size() == 1 ? NumberWord(command.args[0]) : std::nullopt;
        if (!seconds || *seconds < 1) {
            return Fail(command, "wait-send needs a limit in seconds");
        }
        // The limit is in real time, not game time, and a steady clock is unaffected by changes to
        // the system's time.
        SendDeadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<long>(*seconds));
        return true;
    }
    if (verb == "key") {
        return Key(command);
    }
    if (verb == "move") {
        return Move(command);
    }
    if (verb == "motion") {
        return Motion(command);
    }
    if (verb == "resize") {
        return Resize(command);
    }
    if (verb == "focus") {
        return Focus(command);
    }
    if (verb == "click") {
        return Click(command);
    }
    if (verb == "pad") {
        return Pad(command);
    }
    if (verb == "frame-ms") {
        return FrameLengths(command);
    }
    if (verb == "expect") {
        return Expect(command);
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
        // Dropping the pilot doesn't release its arrow key, so that is done first. A second "on"
        // therefore starts a fresh pilot with no key held.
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
    if (verb == "replay") {
        return Replay(command);
    }
    if (verb == "stop") {
        Out << "frame " << Frame << ": stop\n";
        Stop();
        return true;
    }
    return Fail(command, "unknown command " + verb);
}

// Once the game has ended, what it left can still be looked at; nothing can be played.
bool Session::ExecuteAfterTheGame(const ScriptCommand& command) {
    if (!command.error.empty()) {
        return Fail(command, command.error);
    }
    if (command.verb == "expect") {
        return Expect(command);
    }
    if (command.verb == "dump") {
        Out << "after the game: dump\n";
        Dump->Print(Out);
        return true;
    }
    // Accepted without effect, so a script that closes with stop still passes when the game ended
    // by itself earlier.
    if (command.verb == "stop") {
        return true;
    }
    return Fail(command, "the game has ended before " + command.verb);
}

void Session::OnFrame(long frame) {
    Frame = frame;
    // Comes before every early return below, so that a tap or click also ends on time in frames
    // spent on a replay or a submission.
    Player.StartFrame(frame);
    // First frame only. The handler lets the script go on while the game is minimised and no
    // frames come; it holds this session's address, so Run has to remove it.
    if (!Dump) {
        Dump.emplace();
        platform::test::SetIdleHandler([this] { WhileTheGameWaits(); });
    }
    if (SendDeadline) {
        // The pause keeps the loop from spinning while the submission runs. Once the state changes
        // or the limit passes, the script goes on in this same frame. Reaching the limit is not a
        // failure in itself; the printed state shows how it ended.
        if (Screen.AppState == StateSending && std::chrono::steady_clock::now() < *SendDeadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return;
        }
        Out << "frame " << Frame << ": wait-send ended in state " << int{Screen.AppState} << "\n";
        SendDeadline.reset();
    }
    if (Replaying()) {
        return;
    }
    // The autopilot acts before this frame's commands and also during a plain wait, but not during
    // a replay or wait-send, which return earlier.
    if (Pilot) {
        Pilot->Frame();
    }
    // Several commands can share a frame. A wait, wait-send, replay, stop or failure each changes
    // one of these conditions and so ends the run.
    while (WaitFrames == 0 && !SendDeadline && !Recording && Playing && Next < Commands.size()) {
        Execute(Commands[Next++]);
    }
    // These two waits have no frame count. Leaving here also keeps the session open when one of
    // them is the script's last command.
    if (SendDeadline || Recording) {
        return;
    }
    // The current frame counts: "wait 3" given in frame 10 leaves 2 after frame 10, 1 after 11 and
    // 0 after 12, and the next command runs in frame 13.
    if (WaitFrames > 0) {
        --WaitFrames;
    } else if (Playing) {
        Out << "frame " << Frame << ": end of script\n";
        Stop();
    }
}

bool Session::Run() {
    if (!ReadSetup()) {
        return false;
    }
    // Set before the program runs, because the command loop in OnFrame does nothing while it is
    // false.
    Playing = true;
    RunHeadlessProgram([this](long frame) { OnFrame(frame); }, Seed);
    // The handler refers to this session, so it must be gone before the session is.
    platform::test::SetIdleHandler(nullptr);
    // The game may have ended by itself, without Stop being called.
    Playing = false;
    Out << "game ended; desktop requests:";
    for (const std::string& request : platform::test::DesktopRequests()) {
        Out << " " << request;
    }
    Out << "\n";
    // Covers a game that ended before its first frame; expect and dump below need a Dump.
    if (!Dump) {
        Dump.emplace();
    }
    // Commands the game didn't live to see. After a failure they are skipped, so only the first
    // failure is reported.
    while (!Failed && Next < Commands.size()) {
        ExecuteAfterTheGame(Commands[Next++]);
    }
    return !Failed;
}

} // namespace

// The script is read to its end before the game starts, so the input stream is not used while
// frames run.
bool RunSession(std::istream& script, std::ostream& out) {
    Session session(ReadScript(script), out);
    return session.Run();
}
