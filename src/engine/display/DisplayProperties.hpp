/*
 * Pairs a getter with a setter of DisplayObject for each value, so that a tween can read where the
 * value starts and write where it goes. Single values go through memberProperty, which takes the
 * two member functions as template arguments; SCALE spells out its own two functions because it
 * reads one scale and writes both. The constants hold no object: the object is handed in at each
 * read or write.
 */
#pragma once

#include "engine/core/TweenProperty.hpp"
#include "engine/display/DisplayObject.hpp"

namespace rez::props {

/// The tweenable properties of every display object. Angles are in radians; width and height scale the object.
inline constexpr TweenProperty<DisplayObject> X = memberProperty<&DisplayObject::x, &DisplayObject::setX>;
inline constexpr TweenProperty<DisplayObject> Y = memberProperty<&DisplayObject::y, &DisplayObject::setY>;
inline constexpr TweenProperty<DisplayObject> PIVOT_X = memberProperty<&DisplayObject::pivotX, &DisplayObject::setPivotX>;
inline constexpr TweenProperty<DisplayObject> PIVOT_Y = memberProperty<&DisplayObject::pivotY, &DisplayObject::setPivotY>;
// Writes the same state as SCALE and WIDTH do, so tweens of these running together on one object
// overwrite each other.
inline constexpr TweenProperty<DisplayObject> SCALE_X = memberProperty<&DisplayObject::scaleX, &DisplayObject::setScaleX>;
inline constexpr TweenProperty<DisplayObject> SCALE_Y = memberProperty<&DisplayObject::scaleY, &DisplayObject::setScaleY>;
inline constexpr TweenProperty<DisplayObject> ROTATION = memberProperty<&DisplayObject::rotation, &DisplayObject::setRotation>;
inline constexpr TweenProperty<DisplayObject> SKEW_X = memberProperty<&DisplayObject::skewX, &DisplayObject::setSkewX>;
inline constexpr TweenProperty<DisplayObject> SKEW_Y = memberProperty<&DisplayObject::skewY, &DisplayObject::setSkewY>;
inline constexpr TweenProperty<DisplayObject> ALPHA = memberProperty<&DisplayObject::alpha, &DisplayObject::setAlpha>;
inline constexpr TweenProperty<DisplayObject> WIDTH = memberProperty<&DisplayObject::width, &DisplayObject::setWidth>;
inline constexpr TweenProperty<DisplayObject> HEIGHT = memberProperty<&DisplayObject::height, &DisplayObject::setHeight>;

/// Both scales at once, starting from the horizontal one.
inline constexpr TweenProperty<DisplayObject> SCALE{
    [](const DisplayObject& object) { return static_cast<double>(object.scaleX()); },
    [](DisplayObject& object, double value) { object.setScale(static_cast<float>(value)); }};

}  // namespace rez::props
