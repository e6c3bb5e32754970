// Owning pointer to an SDL surface; every picture the engine keeps is 32-bit ARGB.
#pragma once

#include <SDL.h>
#include <memory>

namespace engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

inline constexpr Uint32 PixelFormat = SDL_PIXELFORMAT_ARGB8888;

inline SurfacePtr MakeSurface(int width, int height) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, PixelFormat));
}

} // namespace engine
