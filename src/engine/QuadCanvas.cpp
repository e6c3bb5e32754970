#include "engine/QuadCanvas.h"

#include "engine/QuadPixels.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>
#include <unordered_set>

namespace engine {
namespace {

constexpr long KeepUnusedFrames = 300;
// Copies no longer shown are dropped sooner, oldest first, while together they hold more than a
// quarter of the layout's pixels (on a 4K screen one full-screen picture kept unused costs
// 24 MiB): those not shown for this many frames, and all of them before new ones are decoded.
constexpr long SpareFrames = 30;
constexpr std::int64_t SpareShareOfLayout = 4;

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

// The smallest rectangle around a picture's pixels that are not wholly see-through.
SDL_Rect VisibleBounds(const SDL_Surface& picture) {
    int left = picture.w, right = -1, top = picture.h, bottom = -1;
    for (int y = 0; y < picture.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(picture.pixels) + std::ptrdiff_t{y} * picture.pitch);
        for (int x = 0; x < picture.w; ++x)
            if (row[x] >> 24 != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
    }
    return right < 0 ? SDL_Rect{0, 0, 0, 0}
                     : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

std::int64_t Bytes(const SDL_Surface* picture) {
    return picture ? std::int64_t{picture->h} * picture->pitch : 0;
}

bool IsXrgb(const SDL_PixelFormat& format) {
    return format.BytesPerPixel == 4 && format.Rmask == 0xff0000 && format.Gmask == 0xff00 &&
           format.Bmask == 0xff;
}

} // namespace

std::size_t QuadCanvas::CopyIdHash::operator()(const CopyId& id) const {
    std::uint64_t h = static_cast<std::uint32_t>(id.handle);
    for (int v : {id.part.x, id.part.y, id.part.w, id.part.h, id.width, id.height})
        h = h * 0x100000001b3u ^ static_cast<std::uint32_t>(v);
    return std::hash<std::uint64_t>{}(h);
}

QuadCanvas::QuadCanvas(SDL_Surface* target, const SDL_Rect& area)
    : target_(target), drawn_(target), bounds_{0, 0, target->w, target->h} {
    if (!IsXrgb(*target->format)) {
        own_ = MakeSurface(target->w, target->h);
        drawn_ = own_.get();
        if (own_)
            SDL_SetSurfaceBlendMode(own_.get(), SDL_BLENDMODE_NONE);
    }
    if (!SDL_IntersectRect(&area, &bounds_, &area_))
        area_ = SDL_Rect{0, 0, 0, 0};
}

const std::vector<SDL_Rect>& QuadCanvas::Draw(const std::vector<Quad>& frameQuads,
                                              SDL_Color background) {
    ++frame_;
    const std::vector<Quad>& quads = Uncovered(frameQuads);
    const Uint32 fill = SDL_MapRGBA(drawn_->format, background.r, background.g, background.b, 255);
    const bool filled = DecodeNewCopies(quads, whole_ ? std::optional(fill) : std::nullopt);
    const bool whole = FindChanges(quads);
    if (whole) {
        if (!filled)
            SDL_FillRect(drawn_, nullptr, fill);
        DrawArea(quads, area_);
        changed_.assign(1, bounds_);
    } else {
        for (const SDL_Rect& rect : changed_) {
            SDL_FillRect(drawn_, &rect, fill);
            DrawArea(quads, rect);
        }
    }
    if (own_)
        for (SDL_Rect rect : changed_)
            SDL_BlitSurface(own_.get(), &rect, target_, &rect);
    DropOtherSizes(quads);
    previous_.assign(quads.begin(), quads.end());
    std::swap(previousKeys_, currentKeys_);
    if (frame_ % SpareFrames == 0) {
        DropSpares(SpareFrames);
        std::erase_if(wholes_,
                      [this](auto& entry) { return frame_ - entry.second.lastUse >= SpareFrames; });
    }
    if (frame_ % KeepUnusedFrames == 0)
        DropUnused();
    return changed_;
}

std::int64_t QuadCanvas::KeptBytes() const {
    std::int64_t bytes = 0;
    for (const auto& [id, copy] : scaled_)
        bytes += Bytes(copy.picture.get());
    return bytes;
}

std::int64_t QuadCanvas::WholeBytes() const {
    std::int64_t bytes = 0;
    for (const auto& [handle, whole] : wholes_)
        bytes += Bytes(whole.picture.get());
    return bytes;
}

// Quads under an opaque picture that covers the whole layout show nothing, and are left out
// before their pictures are decoded or kept: the level's backdrop under the loading picture,
// two full-screen pictures of 24 MiB each on a 4K screen.
const std::vector<Quad>& QuadCanvas::Uncovered(const std::vector<Quad>& quads) {
    const auto cover = std::find_if(quads.rbegin(), quads.rend(), [this](const Quad& quad) {
        SDL_Rect covered;
        return quad.texture->Opaque() && quad.colour.a == 255 && !quad.additive &&
               quad.source.w == quad.destination.w && quad.source.h == quad.destination.h &&
               SDL_IntersectRect(&quad.destination, &area_, &covered) &&
               SDL_RectEquals(&covered, &area_);
    });
    if (cover == quads.rend() || cover == std::prev(quads.rend()))
        return quads;
    uncovered_.assign(std::prev(cover.base()), quads.end());
    return uncovered_;
}

void QuadCanvas::DrawArea(const std::vector<Quad>& quads, const SDL_Rect& area) {
    for (const Quad& quad : quads)
        DrawQuad(quad, area);
}

// Compares the frame with the previous one, quad by quad (matched by key): a quad that came,
// went or looks different marks where it was and where it is, as far as it is not see-through.
// If quads changed their order, or much changed, everything is redrawn.
bool QuadCanvas::FindChanges(const std::vector<Quad>& quads) {
    changed_.clear();
    SortKeys(quads, currentKeys_);
    bool whole = whole_;
    whole_ = false;
    if (!whole) {
        match_.assign(quads.size(), -1);
        auto p = previousKeys_.begin();
        auto c = currentKeys_.begin();
        while (p != previousKeys_.end() || c != currentKeys_.end()) {
            if (c == currentKeys_.end() || (p != previousKeys_.end() && p->first < c->first)) {
                MarkChanged(SeenBefore(previous_[p++->second]));
            } else if (p == previousKeys_.end() || c->first < p->first) {
                MarkChanged(SeenNow(quads[c++->second]));
            } else {
                const Quad& before = previous_[p->second];
                const Quad& now = quads[c->second];
                if (!SameLook(before, now)) {
                    MarkChanged(SeenBefore(before));
                    MarkChanged(SeenNow(now));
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

// Where the quad shows pixels that are not wholly see-through: its destination trimmed to the
// visible part of its picture's copy. Nothing changes or needs drawing outside it.
SDL_Rect QuadCanvas::Seen(const Quad& quad, const Scaled& copy) {
    SDL_Rect part;
    if (!SDL_IntersectRect(&quad.source, &copy.visible, &part))
        return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{quad.destination.x + part.x - quad.source.x,
                    quad.destination.y + part.y - quad.source.y, part.w, part.h};
}

SDL_Rect QuadCanvas::SeenNow(const Quad& quad) {
    const Scaled* copy = ScaledCopy(quad);
    return copy ? Seen(quad, *copy) : SDL_Rect{0, 0, 0, 0};
}

// A quad of the previous frame, whose texture may be gone: trimmed if its copy is still kept.
SDL_Rect QuadCanvas::SeenBefore(const Quad& quad) {
    auto found = scaled_.find(IdOf(quad));
    return found == scaled_.end() ? quad.destination : Seen(quad, found->second);
}

void QuadCanvas::DrawQuad(const Quad& quad, const SDL_Rect& area) {
    if (!SDL_HasIntersection(&quad.destination, &area))
        return;
    const Scaled* copy = ScaledCopy(quad);
    if (!copy)
        return;
    const SDL_Rect seen = Seen(quad, *copy);
    SDL_Rect shown;
    if (!SDL_IntersectRect(&seen, &area, &shown))
        return;
    const SDL_Rect from{quad.source.x + shown.x - quad.destination.x - copy->visible.x,
                        quad.source.y + shown.y - quad.destination.y - copy->visible.y, shown.w,
                        shown.h};
    LayPixels(*copy->picture, from, *drawn_, SDL_Point{shown.x, shown.y},
              QuadLook{quad.colour, quad.additive, quad.texture->Opaque()});
}

QuadCanvas::Scaled* QuadCanvas::ScaledCopy(const Quad& quad) {
    auto found = scaled_.find(IdOf(quad));
    if (found != scaled_.end()) {
        found->second.lastUse = frame_;
        return &found->second;
    }
    SurfacePtr copy = MakeSurface(quad.scaledWidth, quad.scaledHeight);
    if (!copy || !DecodeCopy(quad, *copy))
        return nullptr;
    return &Keep(quad, Trimmed(std::move(copy), quad.texture->Opaque(), frame_));
}

QuadCanvas::Scaled QuadCanvas::Trimmed(SurfacePtr copy, bool opaque, long frame) {
    const SDL_Rect visible = opaque ? SDL_Rect{0, 0, copy->w, copy->h} : VisibleBounds(*copy);
    if (SDL_RectEmpty(&visible))
        return Scaled{nullptr, visible, frame};
    if (visible.w == copy->w && visible.h == copy->h)
        return Scaled{std::move(copy), visible, frame};
    SurfacePtr part = MakeSurface(visible.w, visible.h);
    if (!part)
        return Scaled{std::move(copy), SDL_Rect{0, 0, copy->w, copy->h}, frame};
    for (int y = 0; y < visible.h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(part->pixels) + std::ptrdiff_t{y} * part->pitch,
                    static_cast<const std::uint8_t*>(copy->pixels) +
                        std::ptrdiff_t{visible.y + y} * copy->pitch + visible.x * 4,
                    static_cast<std::size_t>(visible.w) * 4);
    return Scaled{std::move(part), visible, frame};
}

QuadCanvas::Scaled& QuadCanvas::Keep(const Quad& quad, Scaled copy) {
    newlyScaled_.push_back(quad.textureHandle);
    return scaled_.insert_or_assign(IdOf(quad), std::move(copy)).first->second;
}

// Pictures shown for the first time are decoded side by side, each texture on one thread: the
// frame that starts a level shows a new backdrop, panel and bricks at once, and decoding them
// one after another made it a visible stutter. Textures already decoded whole, and any second
// size of one texture, are left to ScaledCopy. A frame to be drawn whole has its background
// filled alongside (the first frame's fill touches every page of a new window's pixels); true
// when it was.
bool QuadCanvas::DecodeNewCopies(const std::vector<Quad>& quads,
                                 std::optional<Uint32> wholeBackground) {
    struct Job {
        const Quad* quad;
        Scaled copy;
        bool decoded = false;
    };
    std::vector<Job> jobs;
    for (const Quad& quad : quads) {
        auto found = scaled_.find(IdOf(quad));
        if (found != scaled_.end()) {
            found->second.lastUse = frame_;
            continue;
        }
        const bool known =
            quad.texture->Damaged() || wholes_.contains(quad.textureHandle) ||
            std::ranges::any_of(
                jobs,
                [&](const Job& job) { return job.quad->textureHandle == quad.textureHandle; }) ||
            HasCopyOf(quad.textureHandle);
        if (!known)
            jobs.push_back(Job{&quad, Scaled{nullptr, SDL_Rect{}, frame_}});
    }
    // Pictures no longer shown make room before new ones are decoded.
    if (!jobs.empty())
        DropSpares(1);
    const std::size_t tasks = jobs.size() + (wholeBackground ? 1 : 0);
    if (tasks < 2)
        return false;
    std::ranges::sort(jobs, std::greater{}, [](const Job& job) {
        return std::int64_t{job.quad->texture->Width()} * job.quad->texture->Height();
    });
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < tasks; i = next++)
            if (i == jobs.size())
                SDL_FillRect(drawn_, nullptr, *wholeBackground);
            else {
                Job& job = jobs[i];
                Texture& texture = *job.quad->texture;
                SurfacePtr copy = MakeSurface(job.quad->scaledWidth, job.quad->scaledHeight);
                job.decoded = copy && texture.DecodeInto(*copy, job.quad->part);
                if (job.decoded)
                    job.copy = Trimmed(std::move(copy), texture.Opaque(), frame_);
            }
    };
    {
        const std::size_t threads =
            std::min<std::size_t>(tasks, std::max(1u, std::thread::hardware_concurrency()));
        std::vector<std::jthread> helpers;
        for (std::size_t n = 1; n < threads; ++n) {
            try {
                helpers.emplace_back(work);
            } catch (const std::system_error&) {
                break; // no more threads to be had: this one decodes the rest
            }
        }
        work();
    }
    for (Job& job : jobs)
        if (job.decoded)
            Keep(*job.quad, std::move(job.copy));
    return wholeBackground.has_value();
}

// A picture shown at more and more sizes (a print zooming in) is decoded whole once and every
// further size scaled from that: decoding it afresh for each size took milliseconds a frame.
// The whole picture is made only when a second size is asked for while the first is still
// kept, and goes once no new size has been asked for a while: a picture shown again at the
// size it had (a brick's explosion, the next time a brick bursts) is decoded as the first time.
bool QuadCanvas::DecodeCopy(const Quad& quad, SDL_Surface& copy) {
    Texture& texture = *quad.texture;
    auto whole = wholes_.find(quad.textureHandle);
    if (whole == wholes_.end()) {
        if (!texture.ScaledAfterDecoding() || texture.DecodedAhead() ||
            !HasCopyOf(quad.textureHandle))
            return texture.DecodeInto(copy, quad.part);
        SurfacePtr picture = MakeSurface(texture.Width(), texture.Height());
        if (!picture || !texture.DecodeInto(*picture))
            return false;
        SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
        whole = wholes_.emplace(quad.textureHandle, Whole{std::move(picture), frame_}).first;
    }
    whole->second.lastUse = frame_;
    SDL_Surface* picture = whole->second.picture.get();
    const SDL_Rect from =
        SDL_RectEmpty(&quad.part) ? SDL_Rect{0, 0, picture->w, picture->h} : quad.part;
    if (copy.w == from.w && copy.h == from.h)
        return SDL_BlitSurface(picture, &from, &copy, nullptr) == 0;
    return SDL_SoftStretchLinear(picture, &from, &copy, nullptr) == 0;
}

bool QuadCanvas::HasCopyOf(int textureHandle) const {
    return std::ranges::any_of(scaled_, [textureHandle](const auto& entry) {
        return entry.first.handle == textureHandle;
    });
}

// A texture shown at a new size keeps no copy at a size no longer shown: a zooming banner or
// picture made a copy a frame, and each stayed for the frames that unused copies are kept.
void QuadCanvas::DropOtherSizes(const std::vector<Quad>& quads) {
    if (newlyScaled_.empty())
        return;
    std::ranges::sort(newlyScaled_);
    std::unordered_set<CopyId, CopyIdHash> shown;
    for (const Quad& quad : quads)
        if (std::ranges::binary_search(newlyScaled_, quad.textureHandle))
            shown.insert(IdOf(quad));
    std::erase_if(scaled_, [&](const auto& entry) {
        return std::ranges::binary_search(newlyScaled_, entry.first.handle) &&
               !shown.contains(entry.first);
    });
    newlyScaled_.clear();
}

void QuadCanvas::DropSpares(long idleFrames) {
    std::vector<std::pair<long, CopyId>> spares;
    std::int64_t spareBytes = 0;
    for (const auto& [id, copy] : scaled_)
        if (frame_ - copy.lastUse >= idleFrames) {
            spares.emplace_back(copy.lastUse, id);
            spareBytes += Bytes(copy.picture.get());
        }
    const std::int64_t allowed = Area(area_) * 4 / SpareShareOfLayout;
    if (spareBytes <= allowed)
        return;
    std::ranges::sort(spares, {}, [](const auto& spare) { return spare.first; });
    for (const auto& [lastUse, id] : spares) {
        if (spareBytes <= allowed)
            break;
        auto found = scaled_.find(id);
        spareBytes -= Bytes(found->second.picture.get());
        scaled_.erase(found);
    }
}

void QuadCanvas::DropUnused() {
    std::erase_if(
        scaled_, [this](auto& entry) { return frame_ - entry.second.lastUse >= KeepUnusedFrames; });
}

} // namespace engine
