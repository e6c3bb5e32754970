/*
 * Fetches one image from a pack without reading the rest: it seeks to the directory entry, checks
 * the entry against the file's real length, then loads those bytes and passes them to the engine.
 * Failures before that return 0, and the file closes itself on each path.
 */
#include "display/TexturePack.h"

#include "engine/dll3impact.h"
#include "platform/Platform.h"

#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

struct FileCloser {
    // unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool ReadInt32(std::FILE* file, std::int32_t& value) {
    unsigned char bytes[4];
    if (std::fread(bytes, 1, 4, file) != 4) {
        return false;
    }
    // Widened to unsigned first, because a high byte of 0x80 or more shifted by 24 would not fit
    // an int.
    value =
        static_cast<std::int32_t>(std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                  std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
    return true;
}

} // namespace

int LoadPackTexture(const std::string& PackFileName, std::uint16_t Index,
                    std::int32_t TextureNumber) {
    const File pack(std::fopen(platform::ResolvePath(PackFileName).c_str(), "rb"));
    struct stat info {};
    if (!pack || fstat(fileno(pack.get()), &info) != 0) {
        return 0;
    }
    const long long fileSize = info.st_size;
    const long long entry = static_cast<long long>(Index) * 8;
    std::int32_t offset = 0;
    std::int32_t size = 0;
    if (entry + 8 > fileSize || std::fseek(pack.get(), static_cast<long>(entry), SEEK_SET) != 0 ||
        !ReadInt32(pack.get(), offset) || !ReadInt32(pack.get(), size)) {
        return 0;
    }
    // The sum is taken in 64 bits, since two large 32-bit values would overflow. This must precede
    // the allocation, which trusts size.
    if (offset < 0 || size <= 0 || static_cast<long long>(offset) + size > fileSize) {
        return 0;
    }
    std::vector<unsigned char> image(static_cast<std::size_t>(size));
    if (std::fseek(pack.get(), offset, SEEK_SET) != 0 ||
        std::fread(image.data(), 1, image.size(), pack.get()) != image.size()) {
        return 0;
    }
    return iTextureCreateFromMemory(image.data(), size, TextureNumber);
}
