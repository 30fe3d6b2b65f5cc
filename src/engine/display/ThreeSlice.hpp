#pragma once

#include "engine/display/SlicedImage.hpp"

namespace rez {

enum class SliceDirection { Horizontal, Vertical };

/// A picture cut in three along one axis: both ends keep their size and the middle stretches.
class ThreeSlice final : public SlicedImage {
public:
    /// The middle begins `start` from the texture's left (or top) and is `length` long, in the texture's stage units.
    ThreeSlice(std::shared_ptr<Texture> texture, float start, float length,
               SliceDirection direction = SliceDirection::Horizontal);

    SliceDirection direction() const { return _direction; }
    /// Shows another picture with its own cut; the size on screen stays.
    void setSlices(std::shared_ptr<Texture> texture, float start, float length);

private:
    SliceDirection _direction;
};

}  // namespace rez
