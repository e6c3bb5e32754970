// The system services the game needs from the desktop: its window, the message pump, the
// system cursor, the clock, data-file names, the desktop opener and a yes/no message box.
// Two backends: the real desktop (SDL2 video over X11/Wayland) and a headless one in which
// windows, messages, the cursor and the clock are simulated for tests and scripted sessions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace platform {

using WindowHandle = std::uint32_t; // 0: no window

// --- Backend --------------------------------------------------------------------------
// Chosen once, before the first window; headless never touches a display or a sound device.
// The desktop one needs a graphical desktop: where the player could not see the game (no
// display, or only SDL's offscreen and dummy drivers when SDL_VIDEODRIVER does not ask for
// them), or where the game window cannot be made, it ends the program with a failure status and
// the reason on one line of standard error.
void UseHeadless(bool headless);
bool IsHeadless();

// --- Clock ----------------------------------------------------------------------------
std::int64_t PerformanceCounter();
std::int64_t PerformanceFrequency();
std::uint32_t TickCount(); // milliseconds
void SleepUntilCounter(std::int64_t counter);

// --- Memory ---------------------------------------------------------------------------
// Freed memory stays with the program, to be used again, instead of going back to the system:
// pictures come and go with every level and menu, and memory the system hands out anew is
// faulted in page by page (an 800 x 600 picture took 8 ms of that on a virtual machine).
void KeepFreedMemory();
// Memory of its own, outside the heap, handed back to the system when freed: for pictures
// made away from the game's thread, whose coming and going would leave holes in the heap.
struct UnmapMemory {
    std::size_t bytes;
    void operator()(void* memory) const;
};
using MappedMemory = std::unique_ptr<void, UnmapMemory>;
MappedMemory MapMemory(std::size_t bytes); // nullptr when there is none to be had

// --- Windows --------------------------------------------------------------------------
struct Rect {
    int left, top, right, bottom;
};

// The smallest game window: a quarter of the 800 x 600 layout each way.
inline constexpr int SmallestWindowWidth = 200, SmallestWindowHeight = 150;

// Hidden on creation; the engine shows it when it takes it over. The size is the client area's,
// below the caption. The position is where the window manager puts the top-left corner of its
// frame (as X11 window managers take a new window's position), which is the client area's where
// it draws none. The player may resize it.
WindowHandle CreateGameWindow(const std::string& className, const std::string& title, int left,
                              int top, int width, int height);
void DestroyGameWindow(WindowHandle window);
WindowHandle FindWindowByTitle(const std::string& title);
WindowHandle FindWindowByClass(const std::string& className);
void MinimiseWindow(WindowHandle window);
void HideWindow(WindowHandle window);
void ShowWindowMinimised(WindowHandle window); // visible in the task bar, iconified
void ShowWindowNormal(WindowHandle window);
// The outer rectangle: the client area with the caption above it (CaptionHeight tall).
Rect WindowRect(WindowHandle window);
int CaptionHeight();
// How far the window manager's frame reaches out from the client area on each side, as it says:
// all 0 where it draws none, or says nothing (and headless).
struct FrameExtents {
    int left, top, right, bottom;
};
FrameExtents WindowFrame(WindowHandle window);
SDL_Window* NativeWindow(WindowHandle window); // nullptr when headless

struct DisplaySize {
    int width, height;
};
DisplaySize PrimaryDisplaySize();
// The part of each display that windows may take, without the desktop's panels: the primary
// display's first.
std::vector<Rect> UsableDisplayAreas();

// --- Messages -------------------------------------------------------------------------
enum class MessageKind {
    Activate,          // wParam 1: the window became active (focused, restored); 0: it lost it
    ActivateApp,       // wParam 1: the program gained activation; 0: it lost it
    Paint,             // the window needs drawing
    Close,             // the player closed the window
    HotKey,            // wParam: the hot-key identifier
    Quit,              // posted by PostQuitMessage
    ControllerRemoved, // wParam: the game controller's number; posted to every window
};

struct Message {
    WindowHandle window;
    MessageKind kind;
    int wParam;
};

bool PeekMessage(Message& message); // any window; removes it; never blocks
// Blocks until a message for this window (or a quit) arrives. Returns 0 for a quit, 1 for
// a message, -1 when the message queue failed.
int GetMessage(WindowHandle window, Message& message);
void PostQuitMessage();

// Alt + key of the full-screen hot keys; the key is a DirectInput code.
bool RegisterHotKey(WindowHandle window, int id, int directInputKey);
void UnregisterHotKey(WindowHandle window, int id);

// --- Game controllers -----------------------------------------------------------------
// SDL's game-controller layer, with its own database of pads; SDL itself also reads a player's
// own mappings from the environment variable SDL_GAMECONTROLLERCONFIG when the layer starts.
// Controllers are opened as they are plugged in, before the game starts or while it runs, any
// number at once, each known by its number (SDL's instance id); one unplugged is closed and
// posts ControllerRemoved. Their buttons and sticks are read by the engine.
int ControllerCount();
// Both motors at strength 0 ... 1 for so long, on every controller that has them.
void RumbleControllers(float strength, std::uint32_t milliseconds);

// --- System cursor --------------------------------------------------------------------
bool GetCursorPos(int& x, int& y); // desktop pixels
void ShowSystemCursor(bool show);

// --- Desktop services -----------------------------------------------------------------
// Opens a file or address with the desktop's default program; the target is one argument,
// never passed through a shell.
void OpenWithDesktop(const std::string& target);
// "Yes" or "No" from the player; a real message box, on top of everything.
bool AskYesNo(const std::string& caption, const std::string& text);

// --- File names -----------------------------------------------------------------------
// "\" becomes "/"; a name that does not exist as spelled is looked up folder by folder
// without regard to letter case. A name found nowhere comes back with only the slashes changed.
// A relative name is taken below the game's folder.
std::string ResolvePath(const std::string& name);

// The folder the game's data lies in: the current folder until SetGameFolder names another.
void SetGameFolder(const std::string& folder);
const std::string& GameFolder();
// The executable's own folder when it holds `checkFile`, else the folder `installedData` (relative
// to the executable's folder) when that holds it; empty when neither does. `tried` names both.
std::string FindGameFolder(const std::string& installedData, const std::string& checkFile,
                           std::string& tried);

// The folder for a player's own files: $XDG_DATA_HOME/<game>, by default ~/.local/share/<game>
// (the home from HOME, else from the user database); empty when no home is known.
std::string PlayerFolderFromEnvironment(const std::string& game);
// Makes the folder, and the missing folders above it, with mode 0700 (only the player may look
// in). False, with errno telling why, when it cannot; true when it is there already.
bool MakePrivateFolder(const std::string& folder);

// --- Test hooks (headless backend) ----------------------------------------------------
namespace test {
void ResetHeadless();                // no windows, no messages, clock at 0, recorders empty
void SetClock(std::int64_t counter); // frequency is 1 000 000 per second when headless
void AdvanceClock(double seconds);
// Time passing while the program works: every later reading of the clock finds it so many
// microseconds later than the one before, until the program sleeps (0: the clock moves only when
// told or slept on).
void SetClockReadDrift(std::int64_t microseconds);
void PostWindowMessage(WindowHandle window, MessageKind kind, int wParam);
void SetCursorPos(int x, int y);
void SetDisplaySize(int width, int height); // also the usable area, from (0, 0)
// The player drags the window's frame: its client area becomes width x height.
void ResizeWindow(WindowHandle window, int width, int height);
void SetYesNoAnswer(bool yes);
std::vector<std::string> DesktopRequests();
struct WindowState {
    WindowHandle handle;
    std::string className, title;
    Rect rect; // the client area
    bool visible, minimised;
    bool active;              // has the focus: Activate 1 was posted last
    std::vector<int> hotKeys; // registered identifiers
};
std::vector<WindowState> Windows();
bool SystemCursorShown();
// Called by GetMessage when it would block with an empty queue (a test decides what the
// player does while the game waits); without one, the wait returns a quit.
void SetIdleHandler(std::function<void()> handler);
// The player brings a minimised window back from the task bar: it becomes active.
void RestoreWindow(WindowHandle window);
// The player turns to another program (the window loses the focus it had, as the game's windows
// have while the player looks at them), or comes back to the window: from the task bar when it
// is minimised.
void LookAway(WindowHandle window);
void LookBack(WindowHandle window);
// A game controller plugged in, or unplugged (which posts ControllerRemoved as on a desktop).
void PlugController(int number);
void UnplugController(int number);
std::vector<int> Controllers(); // plugged in, by number
int RumbleCount();              // rumbles asked for while a controller was plugged in
} // namespace test

} // namespace platform
