/*
 * Turns a cut along one axis into the centre rectangle that the base class slices by, spanning the
 * texture's whole extent on the other axis.
 */
#include "engine/display/ThreeSlice.hpp"

namespace rez {

namespace {
Rect middle(const std::shared_ptr<Texture>& texture, float start, float length, SliceDirection direction) {
    const float w = texture ? texture->width() : 0, h = texture ? texture->height() : 0;
    return direction == SliceDirection::Horizontal ? Rect{start, 0, length, h} : Rect{0, start, w, length};
}
}  // namespace

// The base is built before `_direction`, so it reads the parameter. `texture` is copied, not
// moved, because middle() reads it in the same argument list.
ThreeSlice::ThreeSlice(std::shared_ptr<Texture> texture, float start, float length, SliceDirection direction)
    : SlicedImage(texture, middle(texture, start, length, direction), direction == SliceDirection::Horizontal,
                  direction == SliceDirection::Vertical),
      _direction(direction) {}

void ThreeSlice::setSlices(std::shared_ptr<Texture> texture, float start, float length) {
    // Measured from the new texture before the move below empties the pointer.
    setCentre(middle(texture, start, length, _direction));
    setTexture(std::move(texture));
}

}  // namespace rez
