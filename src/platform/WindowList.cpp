/*
 * Keeps the windows in one vector in order of creation, found by a linear search on their handle
 * or SDL id. Handles count up from 1, so 0 is free to mean no window.
 */
#include "platform/WindowList.h"

#include <SDL.h>
#include <algorithm>

namespace platform::windows {

namespace {

std::vector<WindowEntry> list;
WindowHandle nextHandle = 1;

} // namespace

WindowEntry& Add(WindowEntry entry) {
    // Overwrites whatever handle the caller put in the entry.
    entry.handle = nextHandle++;
    return list.emplace_back(std::move(entry));
}

void Remove(WindowHandle handle) {
    std::erase_if(list, [handle](const WindowEntry& w) { return w.handle == handle; });
}

void Clear() {
    list.clear();
    nextHandle = 1;
}

WindowEntry* Find(WindowHandle handle) {
    auto found =
        std::find_if(list.begin(), list.end(), [handle](auto& w) { return w.handle == handle; });
    return found == list.end() ? nullptr : &*found;
}

WindowEntry* FindBySdlId(std::uint32_t sdlWindowId) {
    auto found = std::find_if(list.begin(), list.end(), [sdlWindowId](auto& w) {
        // Headless windows have no native window and are passed over before SDL is asked.
        return w.native && SDL_GetWindowID(w.native) == sdlWindowId;
    });
    return found == list.end() ? nullptr : &*found;
}

std::vector<WindowEntry>& All() {
    return list;
}

} // namespace platform::windows
