// The first look at a picture's bytes, before anything is decoded.
#include "FuzzSupport.h"
#include "engine/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto header = engine::ReadImageHeader({data, size});
    Expect(!header || (header->width > 0 && header->height > 0 && header->width <= 8192 &&
                       header->height <= 8192),
           "a picture's sides are 1 ... 8192");
    return 0;
}
