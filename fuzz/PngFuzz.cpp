// The PNG pictures textures are made from.
#include "PictureFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DecodePicture(engine::ImageKind::Png, data, size);
    return 0;
}
