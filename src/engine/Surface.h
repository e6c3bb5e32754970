// Owning pointer to an SDL surface; every picture the engine keeps is 32-bit ARGB.
#pragma once

#include <SDL.h>
#include <memory>
#include <mutex>

namespace engine {

// Pictures are decoded on several threads at once (QuadCanvas); SDL shares one list of pixel
// formats between all surfaces, so surfaces are made and freed one at a time.
inline std::mutex SurfacesLock;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const {
        const std::lock_guard lock(SurfacesLock);
        SDL_FreeSurface(surface);
    }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

inline constexpr Uint32 PixelFormat = SDL_PIXELFORMAT_ARGB8888;

inline SurfacePtr MakeSurface(int width, int height) {
    const std::lock_guard lock(SurfacesLock);
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, PixelFormat));
}

} // namespace engine
