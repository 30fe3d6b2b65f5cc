#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/geom/Geometry.hpp"

namespace rez {

class ColorMatrixFilter;
class DisplayObject;
class IAssetsManager;
class Image;
class NineSlice;
class Scale3ZoneButton;
class Texture;
class TextureAtlas;
class TextureUtil;
class TutorialDialogBox;
class ZoneButton;
struct BrickStyle;

/// Makes the standard parts that popups and screens share, from the pictures of an atlas the caller passes:
/// stretchable panels, the close buttons, the text buttons and the tutorial speech box. Sizes are design
/// pixels times the scale factor `sf`. Button labels are drawn for the instance's view token and go with
/// that view's assets.
class UiFactory {
public:
    /// The factor of the grey filter: each colour becomes 0.32 of the sum of the three.
    static constexpr float BRIGHTNESS = 0.32f;

    UiFactory(std::string viewToken, IAssetsManager* assets);
    ~UiFactory();

    // Panels, placed by their middle.
    static std::shared_ptr<NineSlice> createPurplePopupBkg(const TextureAtlas& atlas, int width, int height, double sf);
    static std::shared_ptr<NineSlice> createPurpleTournamentPanelBkg(const TextureAtlas& atlas, int width, int height, double sf);
    static std::shared_ptr<NineSlice> createCherryTournamentPanelBkg(const TextureAtlas& atlas, int width, int height, double sf);
    static std::shared_ptr<NineSlice> createBluePopupBkg(const TextureAtlas& atlas, int width, int height, double sf);
    static std::shared_ptr<NineSlice> createGreenPopupBkg(const TextureAtlas& atlas, int width, int height, double sf);
    /// A nine-slice of `texture` with `grid` (left inset, top inset, centre width, centre height), sized
    /// `width` x `height` times `pSF` and pivoted at its middle.
    static std::shared_ptr<NineSlice> createPopupBkg(std::shared_ptr<Texture> texture, const Rect& grid, int width, int height,
                                                     double pSF);

    // Close buttons.
    static std::shared_ptr<ZoneButton> createPurpleCloseButton(const TextureAtlas& atlas, double sf);
    static std::shared_ptr<ZoneButton> createBlueCloseButton(const TextureAtlas& atlas, double sf);
    static std::shared_ptr<ZoneButton> createGreenCloseButton(const TextureAtlas& atlas, double sf);
    /// A zone button; a state without a picture of its own shows the up one.
    static std::shared_ptr<ZoneButton> createZoneButton(std::shared_ptr<Texture> outState, std::shared_ptr<Texture> zone,
                                                        std::shared_ptr<Texture> overState = nullptr,
                                                        std::shared_ptr<Texture> downState = nullptr,
                                                        std::shared_ptr<Texture> disabledState = nullptr);

    /// Scales `object` (at scale 1) to fit inside the box; a side of 0 or less is taken as the object's own.
    static void adjustDisplayObject(float needWidth, float needHeight, DisplayObject& object);
    static std::shared_ptr<ColorMatrixFilter> getDesaturation();

    std::shared_ptr<TutorialDialogBox> createTutorialDialogBox(const TextureAtlas& atlas, double sf,
                                                               const std::string& text = "Default", double fontSize = 24,
                                                               double fieldWidth = 260, double margin = 40);
    /// Gives a purple-style button new labels: white in every state but disabled, grey when disabled.
    void updateButtonText(Scale3ZoneButton& button, std::string_view str, double sf, double fontSize = 20);

    // Text buttons, `width` design pixels wide.
    std::shared_ptr<Scale3ZoneButton> createPurpleBrickButton(const TextureAtlas& atlas, std::string_view str, int width,
                                                              double sf, double fontSize = 20);
    std::shared_ptr<Scale3ZoneButton> createGreenBrickButton(const TextureAtlas& atlas, std::string_view str, int width,
                                                             double sf, double fontSize = 20);
    std::shared_ptr<Scale3ZoneButton> createOrangeBrickButton(const TextureAtlas& atlas, std::string_view str, int width,
                                                              double sf);
    std::shared_ptr<Scale3ZoneButton> createPurpleRoundedButton(const TextureAtlas& atlas, std::string_view str, int width,
                                                                double sf);
    std::shared_ptr<Scale3ZoneButton> createLargePurpleBrickButton(const TextureAtlas& atlas, std::string_view str, int width,
                                                                   double sf);
    std::shared_ptr<Scale3ZoneButton> createLargeBlueBrickButton(const TextureAtlas& atlas, std::string_view str, int width,
                                                                 double sf);
    std::shared_ptr<Scale3ZoneButton> createSmallBlueBrickButton(const TextureAtlas& atlas, std::string_view str, int width,
                                                                 double sf, double labelOffsetX = 0);
    std::shared_ptr<Scale3ZoneButton> createSmallPurpleBrickButton(const TextureAtlas& atlas, std::string_view str, int width,
                                                                   double sf, double labelOffsetX = 0);
    /// A small blue brick with the social mark and a separator left of its label.
    std::shared_ptr<Scale3ZoneButton> createFaceBookButton(const TextureAtlas& atlas, std::string_view str, int width, double sf,
                                                           double labelOffsetX = 0);

    const std::string& viewToken() const { return _viewToken; }

private:
    std::shared_ptr<Scale3ZoneButton> createBrickButton(const BrickStyle& style, const TextureAtlas& atlas, std::string_view str,
                                                        int width, double sf, double fontSize, double labelOffsetX = 0);
    std::shared_ptr<Image> label(std::string_view str, const BrickStyle& style, double size, Rgb top, Rgb bottom, double sf);
    void place(Image& label, const BrickStyle& style, const Scale3ZoneButton& button, double sf, double labelOffsetX);

    std::string _viewToken;
    std::unique_ptr<TextureUtil> _textureUtil;
};

}  // namespace rez
