#include "engine/QuadCanvas.h"

#include <algorithm>

namespace engine {
namespace {

constexpr long KeepUnusedFrames = 300;

std::int64_t Area(const SDL_Rect& r) {
    return std::int64_t{r.w} * r.h;
}

bool Touch(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

void SortKeys(const std::vector<Quad>& quads, std::vector<std::pair<std::uint64_t, int>>& keys) {
    keys.clear();
    for (std::size_t i = 0; i < quads.size(); ++i)
        keys.emplace_back(quads[i].key, static_cast<int>(i));
    std::sort(keys.begin(), keys.end());
}

} // namespace

QuadCanvas::QuadCanvas(SDL_Surface* target, const SDL_Rect& area)
    : renderer_(SDL_CreateSoftwareRenderer(target)), bounds_{0, 0, target->w, target->h} {
    if (!SDL_IntersectRect(&area, &bounds_, &area_))
        area_ = SDL_Rect{0, 0, 0, 0};
}

QuadCanvas::~QuadCanvas() {
    for (auto& [key, copy] : scaled_)
        SDL_DestroyTexture(copy.texture);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
}

const std::vector<SDL_Rect>& QuadCanvas::Draw(const std::vector<Quad>& quads,
                                              SDL_Color background) {
    ++frame_;
    const bool whole = FindChanges(quads);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    if (whole) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderFillRect(renderer_, nullptr);
        DrawArea(quads, area_);
        changed_.assign(1, bounds_);
    } else {
        for (const SDL_Rect& rect : changed_)
            DrawArea(quads, rect);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    previous_.assign(quads.begin(), quads.end());
    if (frame_ % KeepUnusedFrames == 0)
        DropUnused();
    return changed_;
}

void QuadCanvas::DrawArea(const std::vector<Quad>& quads, const SDL_Rect& area) {
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_RenderFillRect(renderer_, &area);
    for (const Quad& quad : quads)
        if (SDL_HasIntersection(&quad.destination, &area))
            DrawQuad(quad);
}

// Compares the frame with the previous one, quad by quad (matched by key): a quad that came,
// went or looks different marks where it was and where it is. If quads changed their order,
// or much changed, everything is redrawn.
bool QuadCanvas::FindChanges(const std::vector<Quad>& quads) {
    changed_.clear();
    bool whole = whole_;
    whole_ = false;
    if (!whole) {
        SortKeys(previous_, previousKeys_);
        SortKeys(quads, currentKeys_);
        match_.assign(quads.size(), -1);
        auto p = previousKeys_.begin();
        auto c = currentKeys_.begin();
        while (p != previousKeys_.end() || c != currentKeys_.end()) {
            if (c == currentKeys_.end() || (p != previousKeys_.end() && p->first < c->first)) {
                MarkChanged(previous_[p++->second].destination);
            } else if (p == previousKeys_.end() || c->first < p->first) {
                MarkChanged(quads[c++->second].destination);
            } else {
                const Quad& before = previous_[p->second];
                const Quad& now = quads[c->second];
                if (!SameLook(before, now)) {
                    MarkChanged(before.destination);
                    MarkChanged(now.destination);
                }
                match_[c++->second] = p++->second;
            }
        }
        int last = -1;
        for (int previousIndex : match_) {
            if (previousIndex < 0)
                continue;
            whole = whole || previousIndex < last;
            last = previousIndex;
        }
        MergeChanges();
        std::int64_t area = 0;
        for (const SDL_Rect& rect : changed_)
            area += Area(rect);
        whole = whole || area * 2 > Area(area_);
    }
    return whole;
}

void QuadCanvas::MarkChanged(const SDL_Rect& rect) {
    SDL_Rect clipped;
    if (SDL_IntersectRect(&rect, &area_, &clipped))
        changed_.push_back(clipped);
}

// Joins rectangles that touch, so no pixel is drawn twice in one frame.
void QuadCanvas::MergeChanges() {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < changed_.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < changed_.size() && !merged; ++j)
                if (Touch(changed_[i], changed_[j])) {
                    SDL_UnionRect(&changed_[i], &changed_[j], &changed_[i]);
                    changed_.erase(changed_.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
}

void QuadCanvas::DrawQuad(const Quad& quad) {
    SDL_Texture* texture = ScaledCopy(*quad.texture, quad.scaledWidth, quad.scaledHeight);
    if (!texture)
        return;
    const bool plain = quad.texture->Opaque() && quad.colour.r == 255 && quad.colour.g == 255 &&
                       quad.colour.b == 255 && quad.colour.a == 255;
    SDL_SetTextureBlendMode(texture, quad.additive ? SDL_BLENDMODE_ADD
                                     : plain       ? SDL_BLENDMODE_NONE
                                                   : SDL_BLENDMODE_BLEND);
    const auto x0 = static_cast<float>(quad.destination.x);
    const auto y0 = static_cast<float>(quad.destination.y);
    const auto x1 = static_cast<float>(quad.destination.x + quad.destination.w);
    const auto y1 = static_cast<float>(quad.destination.y + quad.destination.h);
    const float u0 = static_cast<float>(quad.source.x) / static_cast<float>(quad.scaledWidth);
    const float v0 = static_cast<float>(quad.source.y) / static_cast<float>(quad.scaledHeight);
    const float u1 =
        static_cast<float>(quad.source.x + quad.source.w) / static_cast<float>(quad.scaledWidth);
    const float v1 =
        static_cast<float>(quad.source.y + quad.source.h) / static_cast<float>(quad.scaledHeight);
    const SDL_Vertex corners[4] = {{{x0, y0}, quad.colour, {u0, v0}},
                                   {{x1, y0}, quad.colour, {u1, v0}},
                                   {{x1, y1}, quad.colour, {u1, v1}},
                                   {{x0, y1}, quad.colour, {u0, v1}}};
    static constexpr int Triangles[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, corners, 4, Triangles, 6);
}

SDL_Texture* QuadCanvas::ScaledCopy(Texture& texture, int width, int height) {
    const std::uint64_t key = std::uint64_t(static_cast<std::uint32_t>(texture.Handle())) << 32 |
                              std::uint64_t(width) << 16 | std::uint64_t(height);
    auto found = scaled_.find(key);
    if (found != scaled_.end()) {
        found->second.lastUse = frame_;
        return found->second.texture;
    }
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, PixelFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (copy && !DecodeInto(texture, copy)) {
        SDL_DestroyTexture(copy);
        copy = nullptr;
    }
    if (copy)
        scaled_.emplace(key, Scaled{copy, frame_});
    return copy;
}

// The picture is decoded straight into the copy's own pixels.
bool QuadCanvas::DecodeInto(Texture& texture, SDL_Texture* copy) {
    void* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
    if (SDL_QueryTexture(copy, nullptr, nullptr, &width, &height) != 0 ||
        SDL_LockTexture(copy, nullptr, &pixels, &pitch) != 0)
        return false;
    const SurfacePtr target(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, PixelFormat));
    const bool decoded = target && texture.DecodeInto(*target);
    SDL_UnlockTexture(copy);
    return decoded;
}

void QuadCanvas::DropUnused() {
    std::erase_if(scaled_, [this](auto& entry) {
        if (frame_ - entry.second.lastUse < KeepUnusedFrames)
            return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

} // namespace engine
