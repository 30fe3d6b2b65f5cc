/*
 * Holds pixels in one tightly packed byte vector, with no padding between rows, so its data can be
 * handed whole to code that expects width x 4 bytes a row.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/geom/Geometry.hpp"

namespace rez {

/// A picture in memory: rows top first, each pixel R, G, B, A bytes with premultiplied alpha.
class Bitmap {
public:
    Bitmap() = default;
    // Zeroed bytes make a new picture fully transparent. Widening before multiplying keeps the
    // byte count out of int arithmetic.
    Bitmap(int width, int height) : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height * 4, 0) {}

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width <= 0 || _height <= 0; }
    std::uint8_t* data() { return _pixels.data(); }
    const std::uint8_t* data() const { return _pixels.data(); }
    std::size_t byteSize() const { return _pixels.size(); }

    struct Pixel {
        std::uint8_t r, g, b, a;
        bool operator==(const Pixel&) const = default;
    };
    Pixel pixel(int x, int y) const {
        // x and y must lie inside the picture. At width 10, pixel (3, 2) starts at byte (2 x 10 +
        // 3) x 4 = 92.
        const std::uint8_t* p = _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    void setPixel(int x, int y, Pixel value) {
        std::uint8_t* p = _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
        p[0] = value.r;
        p[1] = value.g;
        p[2] = value.b;
        p[3] = value.a;
    }
    void fill(Pixel value) {
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x) setPixel(x, y, value);
    }

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace rez
