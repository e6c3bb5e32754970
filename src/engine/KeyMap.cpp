/*
 * Turns an SDL scancode into the game's key code with a single array read. The pairs are kept as a
 * readable list, and while the program is being compiled they are spread into an array indexed by
 * scancode. The lookup checks its argument against the array's bounds and reads the entry. The
 * array is constant, so no set-up call is needed.
 */
#include "engine/KeyMap.h"

#include "platform/KeyCodes.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// SDL scancodes name a key's place on the keyboard, not its label: on a French layout the key
// marked A arrives as SDL_SCANCODE_Q and gives key::Q. The order of the rows has no effect unless
// a scancode is listed twice, when the later row wins. A key without a row, such as F13, gives 0.
constexpr std::pair<SDL_Scancode, int> Codes[] = {
    {SDL_SCANCODE_ESCAPE, key::Escape},
    {SDL_SCANCODE_1, key::Digit1},
    {SDL_SCANCODE_2, key::Digit2},
    {SDL_SCANCODE_3, key::Digit3},
    {SDL_SCANCODE_4, key::Digit4},
    {SDL_SCANCODE_5, key::Digit5},
    {SDL_SCANCODE_6, key::Digit6},
    {SDL_SCANCODE_7, key::Digit7},
    {SDL_SCANCODE_8, key::Digit8},
    {SDL_SCANCODE_9, key::Digit9},
    {SDL_SCANCODE_0, key::Digit0},
    {SDL_SCANCODE_MINUS, key::Minus},
    {SDL_SCANCODE_EQUALS, key::Equals},
    {SDL_SCANCODE_BACKSPACE, key::Backspace},
    {SDL_SCANCODE_TAB, key::Tab},
    {SDL_SCANCODE_Q, key::Q},
    {SDL_SCANCODE_W, key::W},
    {SDL_SCANCODE_E, key::E},
    {SDL_SCANCODE_R, key::R},
    {SDL_SCANCODE_T, key::T},
    {SDL_SCANCODE_Y, key::Y},
    {SDL_SCANCODE_U, key::U},
    {SDL_SCANCODE_I, key::I},
    {SDL_SCANCODE_O, key::O},
    {SDL_SCANCODE_P, key::P},
    {SDL_SCANCODE_LEFTBRACKET, key::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, key::RightBracket},
    {SDL_SCANCODE_RETURN, key::Enter},
    {SDL_SCANCODE_LCTRL, key::LeftCtrl},
    {SDL_SCANCODE_A, key::A},
    {SDL_SCANCODE_S, key::S},
    {SDL_SCANCODE_D, key::D},
    {SDL_SCANCODE_F, key::F},
    {SDL_SCANCODE_G, key::G},
    {SDL_SCANCODE_H, key::H},
    {SDL_SCANCODE_J, key::J},
    {SDL_SCANCODE_K, key::K},
    {SDL_SCANCODE_L, key::L},
    {SDL_SCANCODE_SEMICOLON, key::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, key::Apostrophe},
    {SDL_SCANCODE_GRAVE, key::Grave},
    {SDL_SCANCODE_LSHIFT, key::LeftShift},
    {SDL_SCANCODE_BACKSLASH, key::Backslash},
    {SDL_SCANCODE_Z, key::Z},
    {SDL_SCANCODE_X, key::X},
    {SDL_SCANCODE_C, key::C},
    {SDL_SCANCODE_V, key::V},
    {SDL_SCANCODE_B, key::B},
    {SDL_SCANCODE_N, key::N},
    {SDL_SCANCODE_M, key::M},
    {SDL_SCANCODE_COMMA, key::Comma},
    {SDL_SCANCODE_PERIOD, key::Period},
    {SDL_SCANCODE_SLASH, key::Slash},
    {SDL_SCANCODE_RSHIFT, key::RightShift},
    {SDL_SCANCODE_KP_MULTIPLY, key::PadMultiply},
    {SDL_SCANCODE_LALT, key::LeftAlt},
    {SDL_SCANCODE_SPACE, key::Space},
    {SDL_SCANCODE_CAPSLOCK, key::CapsLock},
    {SDL_SCANCODE_F1, key::F1},
    {SDL_SCANCODE_F2, key::F2},
    {SDL_SCANCODE_F3, key::F3},
    {SDL_SCANCODE_F4, key::F4},
    {SDL_SCANCODE_F5, key::F5},
    {SDL_SCANCODE_F6, key::F6},
    {SDL_SCANCODE_F7, key::F7},
    {SDL_SCANCODE_F8, key::F8},
    {SDL_SCANCODE_F9, key::F9},
    {SDL_SCANCODE_F10, key::F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, key::NumLock},
    {SDL_SCANCODE_SCROLLLOCK, key::ScrollLock},
    {SDL_SCANCODE_KP_7, key::Pad7},
    {SDL_SCANCODE_KP_8, key::Pad8},
    {SDL_SCANCODE_KP_9, key::Pad9},
    {SDL_SCANCODE_KP_MINUS, key::PadMinus},
    {SDL_SCANCODE_KP_4, key::Pad4},
    {SDL_SCANCODE_KP_5, key::Pad5},
    {SDL_SCANCODE_KP_6, key::Pad6},
    {SDL_SCANCODE_KP_PLUS, key::PadPlus},
    {SDL_SCANCODE_KP_1, key::Pad1},
    {SDL_SCANCODE_KP_2, key::Pad2},
    {SDL_SCANCODE_KP_3, key::Pad3},
    {SDL_SCANCODE_KP_0, key::Pad0},
    {SDL_SCANCODE_KP_PERIOD, key::PadPeriod},
    {SDL_SCANCODE_NONUSBACKSLASH, key::Oem102},
    {SDL_SCANCODE_F11, key::F11},
    {SDL_SCANCODE_F12, key::F12},
    {SDL_SCANCODE_KP_ENTER, key::PadEnter},
    {SDL_SCANCODE_RCTRL, key::RightCtrl},
    {SDL_SCANCODE_KP_DIVIDE, key::PadDivide},
    {SDL_SCANCODE_PRINTSCREEN, key::PrintScreen},
    {SDL_SCANCODE_RALT, key::RightAlt},
    {SDL_SCANCODE_PAUSE, key::Pause},
    {SDL_SCANCODE_HOME, key::Home},
    {SDL_SCANCODE_UP, key::Up},
    {SDL_SCANCODE_PAGEUP, key::PageUp},
    {SDL_SCANCODE_LEFT, key::Left},
    {SDL_SCANCODE_RIGHT, key::Right},
    {SDL_SCANCODE_END, key::End},
    {SDL_SCANCODE_DOWN, key::Down},
    {SDL_SCANCODE_PAGEDOWN, key::PageDown},
    {SDL_SCANCODE_INSERT, key::Insert},
    {SDL_SCANCODE_DELETE, key::Delete},
    {SDL_SCANCODE_LGUI, key::LeftWindows},
    {SDL_SCANCODE_RGUI, key::RightWindows},
    {SDL_SCANCODE_APPLICATION, key::Apps},
};

// The lambda is called where it stands, and constexpr makes the compiler run it: a row whose
// scancode lay outside the array would stop the build instead of writing past the end.
constexpr auto Table = [] {
    // The empty braces set every entry to 0, which is how a key without a row comes to mean no
    // code.
    std::array<unsigned char, SDL_NUM_SCANCODES> table{};
    // The entries are single bytes, so a code has to lie between 1 and 255: 256 would be cut to 0
    // and read as a key without a code.
    for (const auto& [scancode, code] : Codes)
        table[scancode] = static_cast<unsigned char>(code);
    return table;
}();

} // namespace

int DirectInputCode(SDL_Scancode scancode) {
    // The array's operator[] does no checking of its own, so both ends are tested before the read.
    return scancode >= 0 && scancode < SDL_NUM_SCANCODES ? Table[scancode] : 0;
}

} // namespace engine
