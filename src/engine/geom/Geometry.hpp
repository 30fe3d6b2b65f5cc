/*
 * Plain value types for points, boxes and 2D affine transforms, with the arithmetic that joins
 * them. A box stores its top left and size, and the right and bottom edges are derived from these.
 * A transform moves a box by moving its corners and taking their bounds. Every operation returns a
 * new value and leaves its operands unchanged.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace rez {

struct Point {
    float x = 0;
    float y = 0;
    bool operator==(const Point&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

inline float distance(Point a, Point b) { return Point{a.x - b.x, a.y - b.y}.length(); }

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool operator==(const Rect&) const = default;
    float left() const { return x; }
    float top() const { return y; }
    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    // The right and bottom edges lie outside: with x = 0 and width = 10, a point at x = 10 belongs
    // to the next box.
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }

    /// The smallest rectangle holding both; an empty side is ignored.
    Rect united(const Rect& other) const {
        if (width <= 0 && height <= 0) return other;
        if (other.width <= 0 && other.height <= 0) return *this;
        const float l = std::min(x, other.x);
        const float t = std::min(y, other.y);
        return {l, t, std::max(right(), other.right()) - l, std::max(bottom(), other.bottom()) - t};
    }
    Rect intersected(const Rect& other) const {
        const float l = std::max(x, other.x);
        const float t = std::max(y, other.y);
        const float r = std::min(right(), other.right());
        const float b = std::min(bottom(), other.bottom());
        if (r <= l || b <= t) return {l, t, 0, 0};
        return {l, t, r - l, b - t};
    }
};

/// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix identity() { return {}; }

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// This transform followed by `then`.
    Matrix followedBy(const Matrix& then) const {
        // Order matters: doubling, then moving by 5 gives 2x + 5, while moving first gives 2x +
        // 10.
        return {a * then.a + b * then.c,
                a * then.b + b * then.d,
                c * then.a + d * then.c,
                c * then.b + d * then.d,
                tx * then.a + ty * then.c + then.tx,
                tx * then.b + ty * then.d + then.ty};
    }

    Matrix inverted() const {
        const float det = a * d - b * c;
        // A flattening transform has no inverse; this avoids the division by zero, and the result
        // sends every point to (-tx, -ty).
        if (det == 0) return {0, 0, 0, 0, -tx, -ty};
        const float id = 1.0f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }

    /// The bounds of a rectangle after this transform.
    Rect transformRect(const Rect& r) const {
        // All four corners are needed, since a turn or flip can make any of them the outermost. A
        // quarter turn (a = 0, b = 1, c = -1, d = 0) takes {0, 0, 4, 2} to {-2, 0, 2, 4}.
        const Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}), apply({r.right(), r.bottom()})};
        float l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (const Point& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }

    bool operator==(const Matrix&) const = default;
};

inline constexpr float PI = 3.14159265358979323846f;
inline float degToRad(float degrees) { return degrees * PI / 180.0f; }
inline float radToDeg(float radians) { return radians * 180.0f / PI; }

/// A colour as 0xRRGGBB.
using Rgb = unsigned int;

}  // namespace rez
