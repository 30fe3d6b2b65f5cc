#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/drawing/BitmapFilter.hpp"
#include "engine/drawing/Fill.hpp"
#include "engine/drawing/TextLayout.hpp"
#include "engine/geom/Geometry.hpp"

namespace rez {

/// A node of a vector drawing, kept to be drawn later: what it paints itself, then its named
/// children on top, all under one placement. A mask cuts the node to the mask's own coverage, and
/// filters (glows, shadows) apply to the node as cut, children included.
class Shape {
public:
    /// A rectangle whose corners are drawn with an ellipse `ellipseWidth` by `ellipseHeight`: the corner
    /// arcs have half those radii; 0 gives square corners.
    struct RoundRect {
        Rect rect;
        Fill fill;
        float ellipseWidth = 0;
        float ellipseHeight = 0;
    };
    struct Ellipse {
        Rect rect;
        Fill fill;
    };
    struct Line {
        Point from;
        Point to;
        Stroke stroke;
    };
    struct Text {
        std::shared_ptr<const TextLayout> layout;
        Point origin;
        Fill fill;
    };
    using Item = std::variant<RoundRect, Ellipse, Line, Text>;

    explicit Shape(std::string name = {}) : _name(std::move(name)) {}
    ~Shape();
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    // Placement in the parent's coordinates; the rotation is in degrees, clockwise.
    float x() const { return _x; }
    float y() const { return _y; }
    void setPosition(float x, float y);
    float scaleX() const { return _scaleX; }
    float scaleY() const { return _scaleY; }
    void setScale(float scaleX, float scaleY);
    float rotation() const { return _rotation; }
    void setRotation(float degrees) { _rotation = degrees; }
    float alpha() const { return _alpha; }
    void setAlpha(float alpha);
    /// From this shape's coordinates to its parent's.
    Matrix transform() const;

    // Painting, in this shape's coordinates, in the order given.
    void drawRect(const Rect& rect, const Fill& fill) { drawRoundRect(rect, fill, 0, 0); }
    /// A negative ellipse height means the same as the width.
    void drawRoundRect(const Rect& rect, const Fill& fill, float ellipseWidth, float ellipseHeight = -1);
    void drawEllipse(const Rect& rect, const Fill& fill);
    void drawLine(Point from, Point to, const Stroke& stroke);
    /// A text with its box's top left at `origin`; a gradient spans the box unless the fill has its own.
    void drawText(std::shared_ptr<const TextLayout> layout, Point origin, const Fill& fill);
    /// Removes what this shape paints itself; children stay.
    void clear() { _items.clear(); }
    const std::vector<Item>& items() const { return _items; }

    /// Adds a child on top of the others, taking it from any parent it had.
    Shape& addChild(std::shared_ptr<Shape> child);
    void removeChild(const Shape& child);
    const std::vector<std::shared_ptr<Shape>>& children() const { return _children; }
    /// The first child of that name, searched depth first; none if there is none.
    Shape* find(std::string_view name) const;
    Shape* parent() const { return _parent; }

    /// Cuts this shape to the coverage of `mask`, which is drawn in this shape's coordinates and not shown itself.
    void setMask(std::shared_ptr<Shape> mask) { _mask = std::move(mask); }
    const std::shared_ptr<Shape>& mask() const { return _mask; }

    void setFilters(std::vector<BitmapFilter> filters) { _filters = std::move(filters); }
    const std::vector<BitmapFilter>& filters() const { return _filters; }

    /// Where an item paints, in its shape's coordinates.
    static Rect itemBounds(const Item& item);

    /// What this shape and its children paint, in its own coordinates, cut by the mask; filters are not counted.
    Rect bounds() const;
    /// The same in the coordinates of the root of its tree.
    Rect rootBounds() const;

private:
    std::string _name;
    float _x = 0, _y = 0, _scaleX = 1, _scaleY = 1, _rotation = 0, _alpha = 1;
    std::vector<Item> _items;
    std::vector<std::shared_ptr<Shape>> _children;
    Shape* _parent = nullptr;
    std::shared_ptr<Shape> _mask;
    std::vector<BitmapFilter> _filters;
};

}  // namespace rez
