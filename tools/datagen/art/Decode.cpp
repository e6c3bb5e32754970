/*
 * Turns stored image files back into cairo surfaces and reads the directory of a pack. DecodeImage
 * chooses a decoder by the leading bytes, not by a file name. The JPEG and DDS decoders write
 * straight into surface memory row by row and then tell cairo that the pixels changed. For a pack,
 * the caller reads the file, gets the entries from PackDirectory, cuts out each range and passes
 * it to DecodeImage.
 */
#include "Decode.h"

#include "Canvas.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <jpeglib.h>

namespace datagen {

namespace {

// Reads a little-endian value on any host. The caller must make sure that at + 3 lies inside the
// vector. The top byte is widened first because shifting it by 24 as an int could overflow.
std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Steps by cairo's stride, since a row may be padded beyond its pixels.
std::uint32_t* PixelRow(cairo_surface_t* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<void*>(
        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s)));
}

cairo_surface_t* DecodeJpeg(const std::vector<std::uint8_t>& bytes) {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Must follow the header read, which sets the default output colour space, and precede the
    // start of decompression, which uses it.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    std::vector<unsigned char> line(static_cast<std::size_t>(w) * 3);
    for (int y = 0; y < h; ++y) {
        JSAMPROW rows[1] = {line.data()};
        jpeg_read_scanlines(&info, rows, 1);
        std::uint32_t* row = PixelRow(s, y);
        for (int x = 0; x < w; ++x)
            row[x] = 0xff000000u | (line[x * 3] << 16) | (line[x * 3 + 1] << 8) | line[x * 3 + 2];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // Cairo cannot see direct writes to the pixels and must be told to drop anything it cached.
    cairo_surface_mark_dirty(s);
    return s;
}

cairo_surface_t* DecodeDds(const std::vector<std::uint8_t>& bytes) {
    const std::size_t header = 128;
    if (bytes.size() < header)
        return nullptr;
    int h = static_cast<int>(Get32(bytes, 12)), w = static_cast<int>(Get32(bytes, 16));
    // Accepts 32 bits per pixel only, with the pixel data complete: a 32x32 image needs 128 + 4096
    // = 4224 bytes.
    if (Get32(bytes, 88) != 32 || bytes.size() < header + static_cast<std::size_t>(w) * h * 4)
        return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = PixelRow(s, y);
        for (int x = 0; x < w; ++x) {
            std::uint32_t argb = Get32(bytes, header + (static_cast<std::size_t>(y) * w + x) * 4);
            std::uint32_t a = argb >> 24;
            // Cairo wants colour multiplied by alpha, while the file holds it straight. Adding 127
            // rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
            auto pre = [a](std::uint32_t v) { return (v * a + 127) / 255; };
            row[x] = (a << 24) | (pre((argb >> 16) & 0xff) << 16) | (pre((argb >> 8) & 0xff) << 8) |
                     pre(argb & 0xff);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

} // namespace

std::vector<PackEntry> PackDirectory(const std::vector<std::uint8_t>& pack) {
    std::vector<PackEntry> entries;
    if (pack.size() < 8)
        return entries;
    // The directory stores no count. Images follow it directly, so the first image's offset is
    // also the directory's length: 40 means five entries of 8 bytes.
    std::uint32_t first = Get32(pack, 0);
    if (first % 8 != 0 || first > pack.size())
        return entries;
    // The offsets and sizes are returned as stored, so callers check each range against the pack,
    // as WriteContactSheets does.
    for (std::size_t at = 0; at < first; at += 8)
        entries.push_back({Get32(pack, at), Get32(pack, at + 4)});
    return entries;
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* DecodeImage(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t png[4] = {0x89, 'P', 'N', 'G'};
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), png, 4) == 0)
        return DecodePng(bytes);
    if (bytes.size() >= 2 && bytes[0] == 0xff && bytes[1] == 0xd8)
        return DecodeJpeg(bytes);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "DDS ", 4) == 0)
        return DecodeDds(bytes);
    return nullptr;
}

// A file that cannot be opened gives an empty vector, which PackDirectory turns into no entries
// and DecodeImage into null.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace datagen
