// Texture packs: the directory entries of a ".dat" pack and the textures the headless engine
// makes of the bytes they point at.
#include "FuzzSupport.h"
#include "display/TexturePack.h"
#include "engine/dll3impact.h"
#include "platform/Platform.h"

#include <cstdlib>

namespace {

constexpr int EntriesTried = 4;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::UseHeadless(true);
    const std::int32_t settings[6] = {0, 0, 15360000, 0, 0, -1};
    if (!i3ImpactOpen(0, 0) || !i3ImpactSettings(settings))
        std::abort();
    i3ImpactMain();
    i3ImpactInitBegin();
    i3ImpactInitEnd();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string pack = WriteScratchFile("data/Fuzz.dat", data, size);
    for (std::uint16_t index = 0; index < EntriesTried; ++index)
        if (const int texture = LoadPackTexture(pack, index, 1000000 + index))
            iTextureDestroy(texture);
    return 0;
}
