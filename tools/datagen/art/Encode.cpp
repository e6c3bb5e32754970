/*
 * Encodes a finished canvas as JPEG or uncompressed 32-bit DDS bytes. Both encoders take the size
 * in real pixels from the surface and fetch the pixels through Row, which first flushes pending
 * drawing. They treat cairo's premultiplied colour differently: Jpeg stores it as it is and loses
 * the alpha, whereas Dds divides the alpha out again and keeps it as a fourth channel.
 */
#include "Encode.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace datagen {

namespace {

// Writes the lowest byte first whatever the host's byte order, so 124 becomes 7c 00 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Cairo stores premultiplied native-endian ARGB; returns straight r, g, b, a of one pixel.
void Unpremultiply(std::uint32_t argb, std::uint8_t rgba[4]) {
    std::uint32_t a = argb >> 24;
    // Fully transparent pixels become 0, which avoids dividing by zero. Half the alpha is added to
    // round to nearest: 100 at alpha 128 gives 25564 / 128 = 199. The result fits a byte because a
    // premultiplied value never exceeds its alpha.
    auto channel = [a](std::uint32_t v) {
        return static_cast<std::uint8_t>(a == 0 ? 0 : (v * 255 + a / 2) / a);
    };
    rgba[0] = channel((argb >> 16) & 0xff);
    rgba[1] = channel((argb >> 8) & 0xff);
    rgba[2] = channel(argb & 0xff);
    rgba[3] = static_cast<std::uint8_t>(a);
}

const std::uint32_t* Row(const Canvas& canvas, int y) {
    cairo_surface_t* s = canvas.Surface();
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    return reinterpret_cast<const std::uint32_t*>(
        static_cast<const void*>(data + y * cairo_image_surface_get_stride(s)));
}

} // namespace

std::vector<std::uint8_t> Jpeg(const Canvas& canvas, int quality) {
    int w = cairo_image_surface_get_width(canvas.Surface());
    int h = cairo_image_surface_get_height(canvas.Surface());
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The library allocates the output and updates buffer and size through these pointers, so both
    // variables must live until compression has finished.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    // The defaults set next depend on the input colour space, so it has to be known first; the
    // quality comes after them because they would overwrite its tables.
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> line(static_cast<std::size_t>(w) * 3);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = Row(canvas, y);
        for (int x = 0; x < w; ++x) {
            // Premultiplied colour is the colour composed over black.
            line[x * 3] = static_cast<unsigned char>((row[x] >> 16) & 0xff);
            line[x * 3 + 1] = static_cast<unsigned char>((row[x] >> 8) & 0xff);
            line[x * 3 + 2] = static_cast<unsigned char>(row[x] & 0xff);
        }
        // One row buffer is reused, as the library takes in the scanline before the call returns.
        JSAMPROW rows[1] = {line.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Size and buffer are final only after finishing the compression. The library's buffer came
    // from malloc, so it is copied and then released with free.
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// Writes the 4-byte signature, a header of 31 words (124 bytes) and then the rows from top to
// bottom. Pixels therefore start at byte 128, where DecodeDds expects them.
std::vector<std::uint8_t> Dds(const Canvas& canvas) {
    int w = cairo_image_surface_get_width(canvas.Surface());
    int h = cairo_image_surface_get_height(canvas.Surface());
    std::vector<std::uint8_t> out = {'D', 'D', 'S', ' '};
    const std::uint32_t caps = 0x1, height = 0x2, width = 0x4, pitch = 0x8, pixelFormat = 0x1000;
    Put32(out, 124);                                         // header size
    // The flags name the header fields that are filled in; together they make 0x100f.
    Put32(out, caps | height | width | pitch | pixelFormat); // flags
    Put32(out, static_cast<std::uint32_t>(h));
    Put32(out, static_cast<std::uint32_t>(w));
    // Rows are written without cairo's padding, so the pitch is exactly four bytes per pixel.
    Put32(out, static_cast<std::uint32_t>(w * 4)); // pitch
    Put32(out, 0);                                 // depth
    Put32(out, 1);                                 // mip levels
    for (int i = 0; i < 11; ++i)
        Put32(out, 0); // reserved
    const std::uint32_t alphaPixels = 0x1, rgb = 0x40;
    Put32(out, 32); // pixel format size
    Put32(out, alphaPixels | rgb);
    Put32(out, 0);  // four-character code
    Put32(out, 32); // bits per pixel
    // Bit masks for red, green, blue and alpha, in that order. They must agree with the byte order
    // written in the pixel loop.
    Put32(out, 0x00ff0000);
    Put32(out, 0x0000ff00);
    Put32(out, 0x000000ff);
    Put32(out, 0xff000000);
    Put32(out, 0x1000); // caps: texture
    // These four zero words complete the header; dropping one would shift the pixel data away from
    // byte 128.
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = Row(canvas, y);
        for (int x = 0; x < w; ++x) {
            std::uint8_t rgba[4];
            Unpremultiply(row[x], rgba);
            // Little-endian A8R8G8B8: blue, green, red, alpha.
            out.insert(out.end(), {rgba[2], rgba[1], rgba[0], rgba[3]});
        }
    }
    return out;
}

} // namespace datagen
