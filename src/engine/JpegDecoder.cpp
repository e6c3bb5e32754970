#include "engine/ImageHeader.h"
#include "engine/PictureDecoders.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace engine {
namespace {

// libjpeg reports a damaged file by calling error_exit, which must not return: it jumps back
// into DecodeJpeg.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

void Silent(j_common_ptr) {}

unsigned ScaledSide(unsigned side, unsigned eighths) {
    return (side * eighths + 7) / 8;
}

// The smallest n/8 at which the picture still covers width x height.
unsigned Eighths(unsigned pictureWidth, unsigned pictureHeight, int width, int height) {
    unsigned eighths = 1;
    while (eighths < 8 && (ScaledSide(pictureWidth, eighths) < static_cast<unsigned>(width) ||
                           ScaledSide(pictureHeight, eighths) < static_cast<unsigned>(height)))
        ++eighths;
    return eighths;
}

} // namespace

DecodeResult DecodeJpeg(std::span<const std::uint8_t> bytes, int width, int height,
                        const SurfaceFor& into) {
    jpeg_decompress_struct info{};
    ErrorJump error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JumpBack;
    error.manager.output_message = Silent;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return {false, false};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // The header's first look may have seen another frame than libjpeg does in a damaged file.
    if (std::max(info.image_width, info.image_height) > static_cast<JDIMENSION>(MaxPictureSide)) {
        jpeg_destroy_decompress(&info);
        return {false, false};
    }
    info.scale_num = Eighths(info.image_width, info.image_height, width, height);
    info.scale_denom = 8;
    // The bytes of one ARGB8888 pixel as they lie in memory.
    info.out_color_space = SDL_BYTEORDER == SDL_LIL_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&info);
    SDL_Surface* pixels =
        into(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    if (!pixels) {
        jpeg_destroy_decompress(&info);
        return {false, false};
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = static_cast<JSAMPLE*>(pixels->pixels) +
                       static_cast<std::ptrdiff_t>(info.output_scanline) * pixels->pitch;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return {true, false};
}

} // namespace engine
