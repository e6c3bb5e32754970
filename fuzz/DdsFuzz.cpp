// The DDS pictures textures are made from.
#include "PictureFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DecodePicture(engine::ImageKind::Dds, data, size);
    return 0;
}
