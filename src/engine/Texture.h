// One texture: the bytes it was made from, checked at once, and its pixels, decoded the first
// time they are needed (so a scene that is never drawn costs no decoding).
#pragma once

#include "engine/ImageHeader.h"
#include "engine/Surface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
  public:
    // nullptr when the bytes are not a whole PNG, JPEG or DDS picture.
    static std::unique_ptr<Texture> FromBytes(std::vector<std::uint8_t> bytes, int handle,
                                              int number, std::string file);

    int Handle() const { return handle_; }
    int Number() const { return number_; }
    const std::string& File() const { return file_; }
    int Width() const { return header_.width; }
    int Height() const { return header_.height; }

    // The decoded picture, or nullptr when its data turned out to be damaged.
    SDL_Surface* Pixels();
    // Every pixel fully covers what lies behind it (valid once Pixels() succeeded).
    bool Opaque() const { return opaque_; }

  private:
    Texture(std::vector<std::uint8_t> bytes, ImageHeader header, int handle, int number,
            std::string file);
    void Decode();

    std::vector<std::uint8_t> bytes_;
    ImageHeader header_;
    int handle_;
    int number_;
    std::string file_;
    SurfacePtr pixels_;
    bool decoded_ = false;
    bool opaque_ = false;
};

// Reads a whole file; empty when it cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

} // namespace engine
