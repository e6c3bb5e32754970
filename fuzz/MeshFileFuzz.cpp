// The mesh file reader ("data/sprite.x").
#include "FuzzSupport.h"
#include "engine/MeshFile.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The size is passed along so that zero bytes inside the input do not cut the string short.
    const auto side = engine::ParseMeshFile(std::string(reinterpret_cast<const char*>(data), size));
    Expect(!side || *side > 0, "a mesh's side is positive");
    return 0;
}
