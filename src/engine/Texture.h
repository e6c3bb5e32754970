// One texture: the bytes it was made from, checked at once and kept. Its pixels are decoded
// only when a canvas makes a copy of it at the size it is shown at, and not kept: the copy is
// what is drawn from, and a texture never drawn costs no decoding.
#pragma once

#include "engine/ImageHeader.h"
#include "engine/Surface.h"
#include "platform/Platform.h"

#include <cstdint>
#include <future>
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

    // Decodes the picture afresh into target (ARGB8888), scaled to the target's size; false
    // when its data turned out damaged. With a part (not empty), only that rectangle of the
    // picture is scaled into the target.
    bool DecodeInto(SDL_Surface& target, const SDL_Rect& part = {});
    // PNG and DDS pictures are decoded at their own size and then scaled: scaling a picture
    // decoded whole into a target gives the same pixels as DecodeInto. A JPEG is decoded at
    // the scale nearest the target's size.
    bool ScaledAfterDecoding() const { return header_.kind != ImageKind::Jpeg; }
    // Starts decoding the whole picture on a thread of its own and keeps it, so that showing
    // the picture later only scales it: for large pictures that appear all of a sudden in
    // play. PNG and DDS pictures only (a JPEG is decoded at the size it is shown at).
    void DecodeAhead();
    bool DecodedAhead() const { return ahead_.valid(); }
    // A decoding failed: the texture is never drawn.
    bool Damaged() const { return damaged_; }
    // Every pixel fully covers what lies behind it (known once decoded; a JPEG has no
    // see-through pixels).
    bool Opaque() const { return opaque_; }

  private:
    struct Decoded {
        bool decoded;
        bool opaque;
    };
    struct Whole {
        platform::MappedMemory pixels;
        SurfacePtr picture; // over pixels; nullptr when the data turned out damaged
        bool opaque;
    };

    Texture(std::vector<std::uint8_t> bytes, ImageHeader header, int handle, int number,
            std::string file);
    Decoded Decode(SDL_Surface& target) const;
    Decoded DecodePart(const SDL_Rect& part, SDL_Surface& target) const;
    Decoded ScaleWhole(const Whole& whole, SDL_Surface& target, const SDL_Rect& part) const;

    std::vector<std::uint8_t> bytes_;
    ImageHeader header_;
    int handle_;
    int number_;
    std::string file_;
    bool damaged_ = false;
    bool opaque_ = false;
    std::shared_future<Whole> ahead_;
};

// Reads a whole file; empty when it cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

} // namespace engine
