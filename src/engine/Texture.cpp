/*
 * Keeps a picture's file bytes and decodes them on demand into surfaces of the size the caller
 * wants. DecodeInto picks the route: a picture decoded ahead on another thread, a direct decode,
 * or a decode of the whole from which a part is scaled. Each route ends in a Decoded, from which
 * DecodeInto sets damaged_ and opaque_. The decoding steps are const and leave the texture's state
 * alone, so they can run on other threads.
 */
#include "engine/Texture.h"

#include "engine/DdsReader.h"
#include "engine/PictureDecoders.h"

#include <fstream>
#include <system_error>

namespace engine {
namespace {

// Stops at the first pixel whose alpha is below 255, so only wholly opaque pictures cost a full
// scan.
bool AllOpaque(const SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x)
            if ((row[x] >> 24) != 0xff)
                return false;
    }
    return true;
}

} // namespace

std::unique_ptr<Texture> Texture::FromBytes(std::vector<std::uint8_t> bytes, int handle, int number,
                                            std::string file) {
    // Only the header is read here; damage in the pixels shows up at the first decode.
    const auto header = ReadImageHeader(bytes);
    if (!header)
        return nullptr;
    return std::unique_ptr<Texture>(
        new Texture(std::move(bytes), *header, handle, number, std::move(file)));
}

// JPEG has no alpha, so it counts as opaque from the start. Other kinds count as see-through until
// DecodeInto has seen their pixels.
Texture::Texture(std::vector<std::uint8_t> bytes, ImageHeader header, int handle, int number,
                 std::string file)
    : bytes_(std::move(bytes)), header_(header), handle_(handle), number_(number),
      file_(std::move(file)), opaque_(header.kind == ImageKind::Jpeg) {}

bool Texture::DecodeInto(SDL_Surface& target, const SDL_Rect& part) {
    // An empty part means the whole picture. A decode begun ahead takes precedence, and get waits
    // for it if it is still running.
    const Decoded result = ahead_.valid()         ? ScaleWhole(ahead_.get(), target, part)
                           : SDL_RectEmpty(&part) ? Decode(target)
                                                  : DecodePart(part, target);
    damaged_ = !result.decoded;
    opaque_ = result.decoded && result.opaque;
    return result.decoded;
}

void Texture::DecodeAhead() {
    if (!ScaledAfterDecoding() || ahead_.valid())
        return;
    // The thread works through this, so the texture must stay alive and in place until it ends.
    const auto decodeWhole = [this] {
        const int pitch = Width() * 4;
        // The surface made below only borrows these pixels, so the mapping has to live as long as
        // the picture. A row of 1024 pixels takes 4096 bytes.
        Whole whole{platform::MapMemory(std::size_t(pitch) * std::size_t(Height())), nullptr,
                    false};
        if (whole.pixels) {
            // The lock covers making the surface but not decoding, which would otherwise run one
            // picture at a time. The deleter takes the same lock, but reset does not call it here
            // because picture is still empty.
            const std::lock_guard lock(SurfacesLock);
            whole.picture.reset(SDL_CreateRGBSurfaceWithFormatFrom(
                whole.pixels.get(), Width(), Height(), 32, pitch, PixelFormat));
        }
        const Decoded result = whole.picture ? Decode(*whole.picture) : Decoded{false, false};
        // Without this a blit would blend the picture into the target instead of copying its
        // alpha.
        if (result.decoded)
            SDL_SetSurfaceBlendMode(whole.picture.get(), SDL_BLENDMODE_NONE);
        else
            whole.picture.reset();
        whole.opaque = result.opaque;
        return whole;
    };
    try {
        // Shared, so that get can be called again for every further size.
        ahead_ = std::async(std::launch::async, decodeWhole).share();
    } catch (const std::system_error&) {
        // no thread to be had: the picture is decoded when it is first shown
    }
}

// A picture decoded at the target's size goes straight into it; one decoded at another size
// is scaled into it. Only reads the texture: it may run on a thread of its own.
Texture::Decoded Texture::Decode(SDL_Surface& target) const {
    SurfacePtr other;
    // The decoder calls this once it knows its size. If other stays empty, the pixels went
    // straight into target.
    const SurfaceFor into = [&](int width, int height) {
        if (width == target.w && height == target.h)
            return &target;
        other = MakeSurface(width, height);
        return other.get();
    };
    // Starts as failed and possibly see-through. DDS never clears the second flag, so its alpha is
    // always scanned.
    DecodeResult result{false, true};
    switch (header_.kind) {
    case ImageKind::Png:
        result = DecodePng(bytes_, into);
        break;
    case ImageKind::Jpeg:
        result = DecodeJpeg(bytes_, target.w, target.h, into);
        break;
    case ImageKind::Dds:
        other = DecodeDds(bytes_);
        result.decoded = other != nullptr;
        break;
    }
    const SDL_Surface& decoded = other ? *other : target;
    // Pictures must be as large as their files say; a JPEG may come smaller.
    if (header_.kind != ImageKind::Jpeg &&
        (decoded.w != header_.width || decoded.h != header_.height))
        result.decoded = false;
    // A 512 x 512 picture for a 128 x 128 target is shrunk here.
    if (result.decoded && other)
        result.decoded = SDL_SoftStretchLinear(other.get(), nullptr, &target, nullptr) == 0;
    return {result.decoded, result.decoded && (!result.mayHaveSeeThrough || AllOpaque(target))};
}

// A part is scaled from the picture decoded whole; what is opaque is the whole picture's.
Texture::Decoded Texture::DecodePart(const SDL_Rect& part, SDL_Surface& target) const {
    // The first member stays empty because this surface owns its pixels.
    Whole whole{{}, MakeSurface(Width(), Height()), false};
    if (!whole.picture)
        return {false, false};
    const Decoded decoded = Decode(*whole.picture);
    if (!decoded.decoded)
        return decoded;
    SDL_SetSurfaceBlendMode(whole.picture.get(), SDL_BLENDMODE_NONE);
    whole.opaque = decoded.opaque;
    return ScaleWhole(whole, target, part);
}

// The same pixels as decoding afresh: a PNG or DDS picture is decoded whole and scaled anyway.
Texture::Decoded Texture::ScaleWhole(const Whole& whole, SDL_Surface& target,
                                     const SDL_Rect& part) const {
    if (!whole.picture)
        return {false, false};
    const bool all = SDL_RectEmpty(&part);
    const SDL_Rect from = all ? SDL_Rect{0, 0, whole.picture->w, whole.picture->h} : part;
    SDL_Surface* picture = whole.picture.get();
    // Equal sizes are copied exactly: a 64 x 64 part fills a 64 x 64 target by blit, but a 32 x 32
    // one by stretching.
    const bool scaled = target.w == from.w && target.h == from.h
                            ? SDL_BlitSurface(picture, &from, &target, nullptr) == 0
                            : SDL_SoftStretchLinear(picture, &from, &target, nullptr) == 0;
    return {scaled, scaled && (whole.opaque || (all && AllOpaque(target)))};
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    // Opened at its end, so that tellg gives the size. A missing, empty or partly read file gives
    // an empty result alike.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    const std::streamoff size = in.tellg();
    if (size <= 0)
        return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return {};
    return bytes;
}

} // namespace engine
