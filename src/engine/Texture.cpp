#include "engine/Texture.h"

#include "engine/DdsReader.h"
#include "engine/PictureDecoders.h"

#include <fstream>

namespace engine {
namespace {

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
    const auto header = ReadImageHeader(bytes);
    if (!header)
        return nullptr;
    return std::unique_ptr<Texture>(
        new Texture(std::move(bytes), *header, handle, number, std::move(file)));
}

Texture::Texture(std::vector<std::uint8_t> bytes, ImageHeader header, int handle, int number,
                 std::string file)
    : bytes_(std::move(bytes)), header_(header), handle_(handle), number_(number),
      file_(std::move(file)) {}

// A picture decoded at the target's size goes straight into it; one decoded at another size
// is scaled into it.
bool Texture::DecodeInto(SDL_Surface& target) {
    SurfacePtr other;
    const SurfaceFor into = [&](int width, int height) {
        if (width == target.w && height == target.h)
            return &target;
        other = MakeSurface(width, height);
        return other.get();
    };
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
    if (result.decoded && other)
        result.decoded = SDL_SoftStretchLinear(other.get(), nullptr, &target, nullptr) == 0;
    damaged_ = !result.decoded;
    if (result.decoded)
        opaque_ = !result.mayHaveSeeThrough || AllOpaque(target);
    return result.decoded;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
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
