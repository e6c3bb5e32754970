#include "engine/Texture.h"

#include "engine/DdsReader.h"

#include <SDL_image.h>
#include <fstream>

namespace engine {
namespace {

SurfacePtr DecodeWithSdlImage(const std::vector<std::uint8_t>& bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr loaded(IMG_Load_RW(stream, 1));
    if (!loaded)
        return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), PixelFormat, 0));
}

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

SDL_Surface* Texture::Pixels() {
    if (!decoded_)
        Decode();
    return pixels_.get();
}

void Texture::Decode() {
    decoded_ = true;
    pixels_ = header_.kind == ImageKind::Dds ? DecodeDds(bytes_) : DecodeWithSdlImage(bytes_);
    if (pixels_ && (pixels_->w != header_.width || pixels_->h != header_.height))
        pixels_.reset();
    if (pixels_)
        opaque_ = AllOpaque(*pixels_);
    bytes_ = {};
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
