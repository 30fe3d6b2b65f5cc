/*
 * Keeps a tree of drawing nodes and measures what they paint; nothing is rendered here. Draw calls
 * append items to a list, and bounds() joins the boxes of those items with each child's bounds
 * carried through the child's transform, then cuts the sum by the mask. Parents share ownership of
 * their children while a child holds a plain pointer back, so adding, removing and destroying must
 * keep the two in step.
 */
#include "engine/drawing/Shape.hpp"

#include <cmath>

namespace rez {

Rect Shape::itemBounds(const Item& item) {
    if (const auto* rect = std::get_if<RoundRect>(&item)) return rect->rect;
    if (const auto* ellipse = std::get_if<Ellipse>(&item)) return ellipse->rect;
    if (const auto* line = std::get_if<Line>(&item)) {
        // The round ends reach half the thickness beyond both points: a line from (0, 0) to (10,
        // 0) of thickness 4 gives the box (-2, -2) of 14 by 4.
        const float half = line->stroke.thickness / 2;
        const float l = std::min(line->from.x, line->to.x) - half, t = std::min(line->from.y, line->to.y) - half;
        return {l, t, std::abs(line->to.x - line->from.x) + 2 * half, std::abs(line->to.y - line->from.y) + 2 * half};
    }
    const auto& text = std::get<Text>(item);
    // Ink can overhang the layout's box, as slanted letters do, so both boxes count.
    const Rect box = text.layout->bounds().united(text.layout->inkBounds());
    return {box.x + text.origin.x, box.y + text.origin.y, box.width, box.height};
}

Shape::~Shape() {
    // A child held elsewhere may outlive this node and must not keep a pointer to it.
    for (const auto& child : _children) child->_parent = nullptr;
}

void Shape::setPosition(float x, float y) {
    _x = x;
    _y = y;
}

void Shape::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
}

void Shape::setAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

Matrix Shape::transform() const {
    const float radians = degToRad(_rotation);
    const float cos = std::cos(radians), sin = std::sin(radians);
    // Scales first, then turns, then moves: at 90 degrees with scaleX 2, the point (1, 0) lands at
    // (0, 2) from the position.
    return {cos * _scaleX, sin * _scaleX, -sin * _scaleY, cos * _scaleY, _x, _y};
}

void Shape::drawRoundRect(const Rect& rect, const Fill& fill, float ellipseWidth, float ellipseHeight) {
    _items.emplace_back(
        RoundRect{rect, fill, std::max(0.0f, ellipseWidth), std::max(0.0f, ellipseHeight < 0 ? ellipseWidth : ellipseHeight)});
}

void Shape::drawEllipse(const Rect& rect, const Fill& fill) { _items.emplace_back(Ellipse{rect, fill}); }

void Shape::drawLine(Point from, Point to, const Stroke& stroke) { _items.emplace_back(Line{from, to, stroke}); }

void Shape::drawText(std::shared_ptr<const TextLayout> layout, Point origin, const Fill& fill) {
    if (layout) _items.emplace_back(Text{std::move(layout), origin, fill});
}

Shape& Shape::addChild(std::shared_ptr<Shape> child) {
    Shape& added = *child;
    // The parameter's own reference keeps the child alive while its former parent lets go. Adding
    // a child again to the same parent moves it to the top.
    if (child->_parent) child->_parent->removeChild(*child);
    child->_parent = this;
    _children.push_back(std::move(child));
    return added;
}

void Shape::removeChild(const Shape& child) {
    auto found = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
    if (found == _children.end()) return;
    (*found)->_parent = nullptr;
    // Comes last, since it may destroy the child.
    _children.erase(found);
}

Shape* Shape::find(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name) return child.get();
        // A whole branch is searched before the next sibling; masks are not searched.
        if (Shape* deeper = child->find(name)) return deeper;
    }
    return nullptr;
}

Rect Shape::bounds() const {
    Rect result;
    for (const Item& item : _items) result = result.united(itemBounds(item));
    for (const auto& child : _children) result = result.united(child->transform().transformRect(child->bounds()));
    if (_mask) result = result.intersected(_mask->transform().transformRect(_mask->bounds()));
    return result;
}

Rect Shape::rootBounds() const {
    Matrix toRoot;
    // Stops at the node without a parent, so the root's own transform is left out. Masks of the
    // ancestors do not cut the result.
    for (const Shape* node = this; node->_parent; node = node->_parent) toRoot = toRoot.followedBy(node->transform());
    return toRoot.transformRect(bounds());
}

}  // namespace rez
