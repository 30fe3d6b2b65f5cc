#pragma once

#include <memory>
#include <string>

namespace rez {

class Container;
class DisplayObject;
class Image;
class TextureAtlas;
class TextureUtil;

/// The frame that the rating popup and its thank-you popups share, in design pixels, centred on the popup's
/// origin: the purple panel with a soft light, a dark translucent band along its foot that the button stands on,
/// and the card-and-medal ornament on the band's left end.
struct RateUsFrame {
    static constexpr int POPUP_WIDTH = 580;
    static constexpr int POPUP_HEIGHT = 400;
    static constexpr int BUTTON_WIDTH = 150;
    /// The one line of text of these popups, and the share of the popup's width it may take at most.
    static constexpr double TEXT_SIZE = 32;
    static constexpr double TEXT_WIDTH_SHARE = 0.7;

    /// Adds the frame's pictures to `into`, drawn for `util`'s view.
    static void addTo(Container& into, const TextureAtlas& permanent, TextureUtil& util, double sf);
    /// The middle of the band at the foot, where the button goes, below the origin.
    static float buttonY(double sf);
    /// Where a title's middle goes, above the origin.
    static float titleY(double sf);
    /// Puts a close button in the panel's top-right corner.
    static void placeCloseButton(DisplayObject& button, double sf);
    /// One line of plain white text, shrunk to fit the popup.
    static std::shared_ptr<Image> textLine(TextureUtil& util, const std::string& text, double sf);
};

}  // namespace rez
