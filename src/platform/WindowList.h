// Our game windows, in both backends: what the desktop knows of each window as we track it.
#pragma once

#include "platform/Platform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::windows {

struct HotKey {
    int id;
    int directInputKey; // pressed with Alt
};

struct WindowEntry {
    WindowHandle handle = 0;
    std::string className, title;
    Rect client{}; // headless only; the desktop asks SDL
    bool visible = false;
    bool minimised = false;
    bool active = false;               // has the keyboard focus
    bool minimisePending = false;      // asked to iconify, the desktop has not confirmed yet
    std::uint32_t minimiseAskedAt = 0; // TickCount
    SDL_Window* native = nullptr;
    std::vector<HotKey> hotKeys;
};

// The new window gets the next handle; handles are never reused until Clear.
WindowEntry& Add(WindowEntry entry);
void Remove(WindowHandle handle);
void Clear();
// nullptr when there is no such window. Valid until the next Add or Remove.
WindowEntry* Find(WindowHandle handle);
WindowEntry* FindBySdlId(std::uint32_t sdlWindowId);
std::vector<WindowEntry>& All();

} // namespace platform::windows
