/*
 * Takes a picture through header check, texture and decoding, stopping early if the header is
 * unreadable or of another kind.
 */
#include "PictureFuzz.h"

#include "FuzzSupport.h"
#include "engine/Texture.h"

#include <algorithm>

void DecodePicture(engine::ImageKind kind, const std::uint8_t* data, std::size_t size) {
    const auto header = engine::ReadImageHeader({data, size});
    if (!header || header->kind != kind)
        return;
    auto texture = engine::Texture::FromBytes({data, data + size}, 1, 0, "picture");
    Expect(texture != nullptr, "bytes whose header reads are a texture");
    // Each side is capped separately: a 300 x 20 picture gets a 64 x 20 target.
    const engine::SurfacePtr target =
        engine::MakeSurface(std::min(header->width, 64), std::min(header->height, 64));
    texture->DecodeInto(*target);
}
