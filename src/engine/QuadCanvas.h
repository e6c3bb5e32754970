// Draws quads onto a surface. Each texture is drawn from a copy scaled once to the size it is
// shown at, so drawing is plain copying and blending of rows of pixels.
// The canvas remembers the last frame and redraws only the rectangles in which something
// changed, which keeps a mostly still screen cheap to draw.
#pragma once

#include "engine/Quad.h"
#include "engine/Surface.h"

#include <SDL.h>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class QuadCanvas {
  public:
    // Quads show only inside area (the layout); the rest of the target is background.
    QuadCanvas(SDL_Surface* target, const SDL_Rect& area);

    bool Valid() const { return drawn_ != nullptr; }
    // Draws the quads in order over the background and returns the rectangles that changed
    // since the previous frame (the whole target the first time and after Invalidate).
    const std::vector<SDL_Rect>& Draw(const std::vector<Quad>& quads, SDL_Color background);
    void Invalidate() { whole_ = true; }
    // The bytes of the scaled copies the canvas keeps.
    std::int64_t KeptBytes() const;
    // The bytes of the pictures it keeps decoded whole, to scale further sizes from.
    std::int64_t WholeBytes() const;

  private:
    // A copy keeps only its pixels that are not wholly see-through: a menu button's picture
    // is mostly a transparent margin around the button.
    struct Scaled {
        SurfacePtr picture; // the visible part of the copy; nullptr when nothing is visible
        SDL_Rect visible;   // where that part lies in the copy
        long lastUse;
    };
    static Scaled Trimmed(SurfacePtr copy, bool opaque, long frame);

    const std::vector<Quad>& Uncovered(const std::vector<Quad>& quads);
    bool FindChanges(const std::vector<Quad>& quads); // true: draw everything
    void DrawArea(const std::vector<Quad>& quads, const SDL_Rect& area);
    void MarkChanged(const SDL_Rect& rect);
    void MergeChanges();
    static SDL_Rect Seen(const Quad& quad, const Scaled& copy);
    SDL_Rect SeenNow(const Quad& quad);
    SDL_Rect SeenBefore(const Quad& quad);
    void DrawQuad(const Quad& quad, const SDL_Rect& area);
    bool DecodeNewCopies(const std::vector<Quad>& quads, std::optional<Uint32> wholeBackground);
    Scaled& Keep(const Quad& quad, Scaled copy);
    Scaled* ScaledCopy(const Quad& quad);
    bool DecodeCopy(const Quad& quad, SDL_Surface& copy);
    bool HasCopyOf(int textureHandle) const;
    void DropSpares(long idleFrames);
    void DropUnused();
    void DropOtherSizes(const std::vector<Quad>& quads);

    // A copy: a texture (or a part of it) at one size.
    struct CopyId {
        int handle;
        SDL_Rect part;
        int width, height;
        bool operator==(const CopyId& other) const {
            return handle == other.handle && SDL_RectEquals(&part, &other.part) &&
                   width == other.width && height == other.height;
        }
    };
    struct CopyIdHash {
        std::size_t operator()(const CopyId& id) const;
    };
    static CopyId IdOf(const Quad& quad) {
        return {quad.textureHandle, quad.part, quad.scaledWidth, quad.scaledHeight};
    }

    SDL_Surface* target_;
    SurfacePtr own_;     // drawn into when the target's pixels are not 32-bit xRGB
    SDL_Surface* drawn_; // the target or own_
    SDL_Rect bounds_;
    SDL_Rect area_;
    bool whole_ = true;
    long frame_ = 0;
    std::vector<Quad> uncovered_;
    std::vector<Quad> previous_;
    std::vector<SDL_Rect> changed_;
    // Quads' keys with their indices, sorted; each frame's serve as the next one's previous.
    std::vector<std::pair<std::uint64_t, int>> previousKeys_, currentKeys_;
    std::vector<int> match_;
    std::unordered_map<CopyId, Scaled, CopyIdHash> scaled_;
    std::vector<int> newlyScaled_; // textures that gained a copy this frame
    struct Whole {
        SurfacePtr picture; // made when the texture is shown at a second size
        long lastUse;       // the last frame that asked for a new size
    };
    std::unordered_map<int, Whole> wholes_; // by texture handle
};

} // namespace engine
