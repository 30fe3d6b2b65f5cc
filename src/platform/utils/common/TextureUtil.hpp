#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/drawing/BitmapFilter.hpp"
#include "engine/geom/Geometry.hpp"
#include "engine/text/TextAlign.hpp"

namespace rez {

class DynamicAsset;
class IAssetsManager;
class Shape;
class Texture;

/// How a gradient-filled text is drawn: the face and size of its letters, the colours that fill them
/// and the glows and shadows that follow their shape. Lengths are device pixels.
struct GradientTextLook {
    std::string font = "primary";
    double size = 12;
    /// Top to bottom at a rotation of 90; one colour is a solid fill.
    std::vector<Rgb> colors{0x000000};
    double gradRotation = 0;
    bool bold = false;
    bool italic = false;
    /// One stop a colour, 0 to 255 along the gradient; none gives 0 and 255.
    std::vector<int> ratios;
    std::vector<BitmapFilter> filters;
    TextAlign align = TextAlign::Left;
    /// Above 0, the text wraps at words within this width; otherwise it is one line a line break.
    double fieldWidth = 0;
};

/// Draws the game's run-time pictures (gradient panels, glows and its gradient-filled lettering) as
/// vector drawings, turns them into textures and records each with the asset store under the view
/// that asked, so that the pictures go when the view's assets are released.
///
/// Sizes are device pixels: callers pass design sizes multiplied by the scale factor. Widths, heights,
/// sizes, corner sizes and rotations are cut to whole numbers first, as the layouts count on.
class TextureUtil {
public:
    /// Without an asset store the textures are still made, but nothing will release them.
    TextureUtil(std::optional<std::string> viewToken, IAssetsManager* assets);

    /// A rectangle with a linear fill; `cornerRadius` is the width of the ellipse that rounds each corner.
    std::shared_ptr<Texture> createTexture(double width, double height, const std::vector<Rgb>& colors, double cornerRadius = 0,
                                           double gradRotation = 0, const std::vector<float>& alphas = {},
                                           const std::vector<int>& ratios = {});
    /// The same rectangle with a radial fill: with an outer alpha of 0 it shows as an elliptical glow.
    std::shared_ptr<Texture> createEllipseTexture(double width, double height, const std::vector<Rgb>& colors,
                                                  double cornerRadius = 0, double gradRotation = 0,
                                                  const std::vector<float>& alphas = {}, const std::vector<int>& ratios = {});
    /// A gradient cut to the shape of `mask`, with filters that follow the cut shape.
    std::shared_ptr<Texture> createMaskedTexture(std::shared_ptr<Shape> mask, const std::vector<Rgb>& colors,
                                                 std::string_view key, double gradRotation = 0,
                                                 const std::vector<int>& ratios = {},
                                                 const std::vector<BitmapFilter>& filters = {});
    /// A text in gradient-filled letters; an empty text is drawn as one blank.
    std::shared_ptr<Texture> createGradientedText(std::string_view str, const GradientTextLook& look);
    /// Draws a vector drawing into a bitmap, makes its texture and records the pair. The drawing stays at
    /// its origin: the room its glows and shadows would take left of and above it is added on its right and
    /// bottom instead, so what falls left or above is cut. Layouts are built on the sizes this gives.
    std::shared_ptr<Texture> createTextureFromVector(Shape& sprite, std::string_view key);

    /// The record of the last texture this made; none before the first. A label that redraws itself
    /// disposes the record of the picture it replaces, so that its pixels go at once.
    const std::shared_ptr<DynamicAsset>& lastAsset() const { return _lastAsset; }
    const std::optional<std::string>& viewToken() const { return _viewToken; }

    // The drawings behind the textures, kept as vectors so that several may be combined before drawing.

    /// As `createGradientedText`, but undrawn; nothing is recorded.
    static std::shared_ptr<Shape> createNativeGradientedText(std::string_view str, const GradientTextLook& look);
    /// The letters alone, in black, sized to the text from the left, or wrapped within `fieldWidth`.
    static std::shared_ptr<Shape> createNativeTextField(std::string_view str, std::string_view font, double size,
                                                        bool bold = false, bool italic = false, TextAlign align = TextAlign::Left,
                                                        double fieldWidth = 0);
    /// A container of a gradient rectangle of the mask's size, cut to the mask's shape, the filters on it.
    static std::shared_ptr<Shape> createNativeMaskedSprite(std::shared_ptr<Shape> mask, const std::vector<Rgb>& colors,
                                                           double gradRotation = 0, const std::vector<int>& ratios = {},
                                                           const std::vector<BitmapFilter>& filters = {});
    /// A rectangle at the origin of ceil(width) by ceil(height), filled with one colour or a gradient
    /// whose box is the rectangle turned by `gradRotation` degrees.
    static std::shared_ptr<Shape> drawSprite(double width, double height, const std::vector<Rgb>& colors, double cornerRadius = 0,
                                             double gradRotation = 0, const std::vector<float>& alphas = {},
                                             const std::vector<int>& ratios = {}, bool isEllipse = false);

    static constexpr std::string_view GRADIENT_KEY = "background gradient";
    static constexpr std::string_view ELLIPSE_KEY = "background ellipse";
    static constexpr std::string_view TEXT_KEY = " Text: ";

private:
    std::optional<std::string> _viewToken;
    IAssetsManager* _assets;
    std::shared_ptr<DynamicAsset> _lastAsset;
};

}  // namespace rez
