/*
 * Converts PNG and JPEG data to premultiplied RGBA bitmaps and back, using libpng's simplified
 * interface and libjpeg. Decoding picks the format from the leading bytes, checks the size in the
 * header before making room for pixels, and returns nothing on failure, after a warning. Encoding
 * returns an empty vector on failure. PNG stores straight alpha, so that path converts alpha in
 * both directions; JPEG has none, so decoded pixels are opaque. libjpeg reports fatal errors
 * through a callback, which here jumps back into the function that called the library.
 */
#include "engine/image/ImageCodec.hpp"

#include <png.h>
// jpeglib needs these before it.
#include <jpeglib.h>
#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include "engine/core/EngineLog.hpp"

namespace rez {

namespace {

// A limit of 0 means no limit. The 64-bit parameters keep the product of two 32-bit sizes from
// wrapping; a picture exactly at the limit passes.
bool overBound(std::uint64_t width, std::uint64_t height, std::size_t maxPixels) {
    return maxPixels != 0 && width * height > maxPixels;
}

std::optional<Bitmap> decodePng(std::span<const std::uint8_t> bytes, std::size_t maxPixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Reads only the header, so the size is known before any pixel memory is taken.
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        EngineLog::warn("ImageCodec", "unreadable PNG: {}", image.message);
        return std::nullopt;
    }
    if (overBound(image.width, image.height, maxPixels)) {
        EngineLog::warn("ImageCodec", "PNG of {} x {} is larger than {} pixels", image.width, image.height, maxPixels);
        png_image_free(&image);
        return std::nullopt;
    }
    // Asks libpng to deliver 8-bit RGBA whatever the file holds, palette or grey included, which
    // matches the bitmap's layout. The row stride of 0 below means tightly packed rows.
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (png_image_finish_read(&image, nullptr, bitmap.data(), 0, nullptr) == 0) {
        EngineLog::warn("ImageCodec", "damaged PNG: {}", image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    ImageCodec::premultiply(bitmap);
    return bitmap;
}

// The manager must stay the first member: libjpeg only knows its address, and onJpegError casts
// that back to the whole struct.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which ends the process. It must not return, so it jumps to
// the setjmp of the running call, which then yields 1.
void onJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(error->jump, 1);
}

// Kept apart from any object with a destructor: longjmp must not skip one.
bool decodeJpegInto(std::span<const std::uint8_t> bytes, std::size_t maxPixels, std::vector<std::uint8_t>& rgb, int& width,
                    int& height) {
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    // Must be set before the first library call that can fail. It gives 0 on the way in; after an
    // error, control comes back here with 1 and the decoder's memory is released.
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (overBound(info.image_width, info.image_height, maxPixels)) {
        // The size is handed out even on refusal, so that decodeJpeg can tell an oversized picture
        // from an unreadable one.
        width = static_cast<int>(info.image_width);
        height = static_cast<int>(info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Set after the header is read, because reading it fills in the default output settings, and
    // before decompression starts, which fixes the output size.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    // Each read advances output_scanline, which both picks the row's place in the buffer and ends
    // the loop.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.data() + static_cast<std::size_t>(info.output_scanline) * width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

std::optional<Bitmap> decodeJpeg(std::span<const std::uint8_t> bytes, std::size_t maxPixels) {
    std::vector<std::uint8_t> rgb;
    int width = 0, height = 0;
    if (!decodeJpegInto(bytes, maxPixels, rgb, width, height) || width <= 0 || height <= 0) {
        // Repeats the bound check to choose the message: an error before the size was known leaves
        // 0 x 0, which is never over the bound.
        if (overBound(static_cast<std::uint64_t>(std::max(width, 0)), static_cast<std::uint64_t>(std::max(height, 0)),
                      maxPixels)) {
            EngineLog::warn("ImageCodec", "JPEG of {} x {} is larger than {} pixels", width, height, maxPixels);
        } else {
            EngineLog::warn("ImageCodec", "unreadable JPEG");
        }
        return std::nullopt;
    }
    Bitmap bitmap(width, height);
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
        bitmap.data()[i * 4] = rgb[i * 3];
        bitmap.data()[i * 4 + 1] = rgb[i * 3 + 1];
        bitmap.data()[i * 4 + 2] = rgb[i * 3 + 2];
        bitmap.data()[i * 4 + 3] = 255;
    }
    return bitmap;
}

bool encodeJpegInto(const std::vector<std::uint8_t>& rgb, int width, int height, int quality, unsigned char*& out,
                    unsigned long& size) {
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    // The input's colour space must be known before the defaults are set, and the quality comes
    // after them, or they would overwrite it.
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPROW>(rgb.data() + static_cast<std::size_t>(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::optional<Bitmap> ImageCodec::decode(std::span<const std::uint8_t> bytes, std::size_t maxPixels) {
    static constexpr std::uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G'};
    // The length is checked first, so short or empty data falls through to the warning without
    // being read past its end.
    if (bytes.size() >= 4 && std::equal(PNG_SIGNATURE, PNG_SIGNATURE + 4, bytes.begin())) return decodePng(bytes, maxPixels);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return decodeJpeg(bytes, maxPixels);
    EngineLog::warn("ImageCodec", "data is neither PNG nor JPEG");
    return std::nullopt;
}

std::vector<std::uint8_t> ImageCodec::encodePng(const Bitmap& bitmap) {
    // Works on a copy, as the conversion to straight alpha happens in place and the caller's
    // bitmap must stay as it is.
    Bitmap straight = bitmap;
    unpremultiply(straight);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width());
    image.height = static_cast<png_uint_32>(bitmap.height());
    image.format = PNG_FORMAT_RGBA;
    // Written once into room for the largest file the picture can make: asking for the size first would
    // compress the whole picture twice.
    std::vector<std::uint8_t> out(PNG_IMAGE_PNG_SIZE_MAX(image));
    // Holds the room available going in and the bytes written coming out; the vector is then cut
    // to that length.
    png_alloc_size_t size = out.size();
    if (png_image_write_to_memory(&image, out.data(), &size, 0, straight.data(), 0, nullptr) == 0) return {};
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> ImageCodec::encodeJpeg(const Bitmap& bitmap, int quality) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(bitmap.width()) * bitmap.height() * 3);
    for (std::size_t i = 0, n = static_cast<std::size_t>(bitmap.width()) * bitmap.height(); i < n; ++i) {
        // Premultiplied colour over black is the colour itself.
        rgb[i * 3] = bitmap.data()[i * 4];
        rgb[i * 3 + 1] = bitmap.data()[i * 4 + 1];
        rgb[i * 3 + 2] = bitmap.data()[i * 4 + 2];
    }
    unsigned char* out = nullptr;
    unsigned long size = 0;
    std::vector<std::uint8_t> result;
    // Quality is brought into 1 to 100 first, so 150 encodes as 100.
    if (encodeJpegInto(rgb, bitmap.width(), bitmap.height(), std::clamp(quality, 1, 100), out, size)) {
        result.assign(out, out + size);
    }
    std::free(out);  // NOLINT: libjpeg hands out malloc'd memory
    return result;
}

// Changes the pixels in place and must run once only: a second pass would darken every translucent
// pixel again.
void ImageCodec::premultiply(Bitmap& bitmap) {
    std::uint8_t* p = bitmap.data();
    for (std::size_t i = 0; i < bitmap.byteSize(); i += 4) {
        const unsigned a = p[i + 3];
        if (a == 255) continue;
        // Adding 127 rounds to the nearest value: 201 at alpha 128 gives (25728 + 127) / 255 =
        // 101, where plain division gives 100.
        p[i] = static_cast<std::uint8_t>((p[i] * a + 127) / 255);
        p[i + 1] = static_cast<std::uint8_t>((p[i + 1] * a + 127) / 255);
        p[i + 2] = static_cast<std::uint8_t>((p[i + 2] * a + 127) / 255);
    }
}

void ImageCodec::unpremultiply(Bitmap& bitmap) {
    std::uint8_t* p = bitmap.data();
    for (std::size_t i = 0; i < bitmap.byteSize(); i += 4) {
        const unsigned a = p[i + 3];
        if (a == 255) continue;
        // Nothing can be recovered from a fully transparent pixel, and dividing by its alpha is
        // impossible, so its colour becomes black.
        if (a == 0) {
            p[i] = p[i + 1] = p[i + 2] = 0;
            continue;
        }
        // Half the alpha is added for rounding: 101 at alpha 128 gives (25755 + 64) / 128 = 201. A
        // colour above its alpha would pass 255, so it is capped: 200 at alpha 100 comes to 510
        // and is stored as 255.
        p[i] = static_cast<std::uint8_t>(std::min(255u, (p[i] * 255 + a / 2) / a));
        p[i + 1] = static_cast<std::uint8_t>(std::min(255u, (p[i + 1] * 255 + a / 2) / a));
        p[i + 2] = static_cast<std::uint8_t>(std::min(255u, (p[i + 2] * 255 + a / 2) / a));
    }
}

}  // namespace rez
