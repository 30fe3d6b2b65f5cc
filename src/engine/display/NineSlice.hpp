#pragma once

#include "engine/display/SlicedImage.hpp"

namespace rez {

/// A picture cut in nine: corners keep their size, edges stretch along themselves and the centre both ways.
class NineSlice final : public SlicedImage {
public:
    /// `centre` is the stretching part, in the texture's stage units.
    NineSlice(std::shared_ptr<Texture> texture, const Rect& centre) : SlicedImage(std::move(texture), centre, true, true) {}
};

}  // namespace rez
