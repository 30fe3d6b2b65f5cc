#pragma once

#include <memory>
#include <optional>
#include <vector>

namespace rez {

class Container;
class DisplayObject;
class Image;
class NineSlice;
class Texture;
class TextureAtlas;
class TextureUtil;
class ThreeSlice;

/// The backdrop of the dialog popups, in design pixels: the purple panel, the darker rounded gradient inside it
/// and the soft light in the upper part of that, all centred on the popup's origin.
struct DialogPanel {
    int width = 0;
    int height = 0;
    int innerWidth = 0;
    int innerHeight = 0;
    int glowWidth = 0;
    int glowHeight = 0;
    /// The light's opacity at its middle, fading to nothing at its rim.
    float glowOpacity = 0.45f;
    /// How far above the origin the light's middle stands, in design pixels; without it the light hangs from the
    /// gradient's top.
    std::optional<double> glowAbove;

    /// Where the inner gradient's middle lies below the origin: a little above it, so that the panel's thicker
    /// lower rim shows the same frame as its sides.
    static constexpr float INNER_Y = -15;

    /// Adds the three pictures to `into`, the panel first; the gradient and the light are drawn for `util`'s view.
    std::shared_ptr<NineSlice> addTo(Container& into, const TextureAtlas& atlas, TextureUtil& util, double sf) const;
    /// The inner gradient's top and bottom, scaled.
    float innerTop(double sf) const;
    float innerBottom(double sf) const;

    /// Stacks pictures down the popup's middle (a title, the gold rule, a text): the first one's top `top` design
    /// pixels below the panel's, each next one `gap` below the one before.
    std::vector<std::shared_ptr<Image>> addColumn(Container& into, const std::vector<std::shared_ptr<Texture>>& pictures,
                                                  double top, double gap, double sf) const;
    /// The tray that a dialog's buttons stand on, `width` wide, laid along the inner gradient's foot.
    std::shared_ptr<ThreeSlice> addButtonTray(Container& into, const TextureAtlas& atlas, int width, double sf) const;
    /// Puts a close button of the interface atlas in the panel's top-right corner.
    void placeCloseButton(DisplayObject& button, double sf) const;
};

}  // namespace rez
