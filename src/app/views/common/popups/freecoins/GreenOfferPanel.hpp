#pragma once

#include <memory>

namespace rez {

class Container;
class DisplayObject;
class NineSlice;
class TextureAtlas;
class TextureUtil;

/// The backdrop of the free-coins popups, in design pixels: the green panel, a darker rounded gradient inside it,
/// a soft light across its upper half and an ornament in each lower corner, the right one mirrored; all centred on
/// the popup's origin.
struct GreenOfferPanel {
    int width = 0;
    int height = 0;

    /// The gradient's inset from the panel's edge.
    static constexpr int INNER_INSET = 22;
    static constexpr int INNER_CORNER = 16;

    /// Adds the pictures to `into`, the panel first; the gradient and the light are drawn for `util`'s view.
    std::shared_ptr<NineSlice> addTo(Container& into, const TextureAtlas& permanent, TextureUtil& util, double sf) const;
    /// Puts a close button in the panel's top-right corner.
    void placeCloseButton(Container& into, const std::shared_ptr<DisplayObject>& button, double sf) const;
};

}  // namespace rez
