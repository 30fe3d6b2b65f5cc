/*
 * Builds the panels, buttons and tutorial bubbles of a view from atlas pictures, with sizes given
 * in design pixels and multiplied by the scale factor. Text buttons share one path: a `BrickStyle`
 * row and the caller's width go through `createBrickButton`, which sets up the bodies, then has
 * `label` draw the words as a picture and `place` position it. Panels likewise meet in
 * `createPopupBkg`. The label pictures and the tutorial bubble belong to the factory's view token.
 */
#include "app/views/common/UiFactory.hpp"

#include <algorithm>
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

#include "app/views/common/tutorial/TutorialDialogBox.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/controls/TextField.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/ColorMatrixFilter.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/display/Texture.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

namespace {

// Brings a scaled size to whole pixels by dropping the fraction, not by rounding: 322.5 becomes
// 322.
int cut(double value) { return truncateToInt(value); }

/// Where a style puts its label.
enum class LabelPlacement { Centred, CentredOnPivot, Fitted, Shifted };

}  // namespace

/// One kind of text button: its pictures and their splits, body offsets and sizes in design pixels, and its label.
struct BrickStyle {
    std::string_view up;
    // The picture's split: the width of its first end and of its middle part. What is left of the
    // picture forms the other end.
    float upCap, upMiddle;
    std::string_view zone;
    float zoneCap, zoneMiddle;
    // Moves the up body against the button's origin. It works together with `upExtra`: for a width
    // of 200, the purple brick's up body is 215 wide and starts at -8, so it reaches 8 past the
    // left edge and 7 past the right.
    Point offset;
    std::string_view pressed;
    float pressedCap, pressedMiddle;
    Point pressedOffset;
    // Whether the scaled pressed offset loses its fraction: at a factor of 1, -23.5 becomes -23
    // when set and stays -23.5 when not.
    bool cutPressedOffset;
    // The extras are added to the caller's width before scaling; the heights don't depend on the
    // caller.
    float upExtra, downExtra, height, downHeight;
    std::string_view disabled;  // empty: the up pictures serve
    float disabledCap, disabledMiddle;
    double labelSize;  // 0: the caller's font size
    Rgb top, bottom, shadow;
    // Gives the disabled state a grey label of its own in place of the white one.
    bool greyLabel;
    // `labelOffsetX` has an effect with `Shifted` alone; the other placements ignore it.
    LabelPlacement placement;
};

namespace {

// Used for every disabled label, whatever the style; the shadow still comes from the style.
constexpr Rgb GREY_TOP = 0xA59CB2;
constexpr Rgb GREY_BOTTOM = 0x987DB1;

// clang-format off
constexpr BrickStyle PURPLE_BRICK{"button-purple-out", 13, 2, "button-zone", 6, 2, {-8, -4}, "button-purple-pressed", 26, 3, {-21, -20.5f}, false,
                                  15, 42, 64, 86, "button-purple-disabled", 13, 2, 0, 0xFFFFFF, 0xE8C6FF, 0x0A0202, true, LabelPlacement::Centred};
// The label size is 0 here, as in the purple brick, so the size comes from the caller's
// `fontSize`.
constexpr BrickStyle GREEN_BRICK{"button-green-out", 13, 2, "button-zone", 6, 2, {-7.5f, -4}, "button-green-pressed", 23, 2, {-14.5f, -17.5f}, false,
                                 15, 28, 65, 82, "", 0, 0, 0, 0xFFFFFF, 0xC6F4F3, 0x0A0202, false, LabelPlacement::CentredOnPivot};
// The pressed offset is cut: at a factor of 1 it starts at -23, and the extra 46 then reaches 23
// past each side.
constexpr BrickStyle ORANGE_BRICK{"button-orange-out", 13, 2, "button-zone", 6, 2, {-7.5f, -4}, "button-orange-pressed", 27, 5, {-23.5f, -28}, true,
                                  15, 46, 65, 102, "", 0, 0, 20, 0xFFFFFF, 0xFFF4CF, 0x560C00, false, LabelPlacement::Centred};
// Both bodies overhang evenly: 10 on each side when up, 16 when pressed.
constexpr BrickStyle PURPLE_ROUNDED{"button-rounded-purple-out", 26, 4, "button-rounded-zone", 16, 6, {-10, -12}, "button-rounded-purple-pressed", 32, 5, {-16, -17.5f}, false,
                                    20, 32, 54, 65, "button-rounded-purple-disabled", 25, 5, 20, 0xFFFFFF, 0xE8C6FF, 0x0A0202, true, LabelPlacement::Fitted};
// Differs from the large blue brick in its pictures and label colours; the splits, offsets and
// sizes are the same, so a change of shape belongs in both rows.
constexpr BrickStyle LARGE_PURPLE_BRICK{"large-brick-purple-button-out", 22, 6, "large-brick-button-zone", 12, 6, {-11, -5}, "large-brick-purple-button-pressed", 42, 9, {-27, -29}, true,
                                        22, 54, 100, 129, "", 0, 0, 22, 0xFFFFFF, 0xF3CEF4, 0x450A46, false, LabelPlacement::Centred};
constexpr BrickStyle LARGE_BLUE_BRICK{"large-brick-blue-button-out", 22, 6, "large-brick-button-zone", 12, 6, {-11, -5}, "large-brick-blue-button-pressed", 42, 9, {-27, -29}, true,
                                      22, 54, 100, 129, "", 0, 0, 22, 0xFFFFFF, 0xB3E9FF, 0x02050A, false, LabelPlacement::Centred};
// The up body reaches 5 past the left and 35 past the right, the pressed one 12 and 42, so both
// have their middle 15 to the right of the width's middle and the button doesn't jump sideways
// when pressed. The pressed picture's name ends in "down" here, unlike in the other rows.
constexpr BrickStyle SMALL_BLUE_BRICK{"small-brick-blue-button-out", 16, 8, "small-brick-button-zone", 16, 8, {-5, 0}, "small-brick-blue-button-down", 32, 8, {-12, -17}, true,
                                      40, 54, 64, 90, "", 0, 0, 19, 0xFFFFFF, 0xB3E9FF, 0x02050A, false, LabelPlacement::Shifted};
// Overhangs 4 and 28 when up, 18 and 42 when pressed: both middles lie 12 to the right. Change an
// offset and its extra width together to keep this.
constexpr BrickStyle SMALL_PURPLE_BRICK{"small-brick-purple-button-out", 16, 8, "small-brick-button-zone", 16, 8, {-4, 0}, "small-brick-purple-button-pressed", 32, 8, {-18, -19}, true,
                                        32, 60, 64, 90, "", 0, 0, 19, 0xFFFFFF, 0xF3CEF4, 0x02050A, false, LabelPlacement::Shifted};
// clang-format on

Scale3Textures slices(const TextureAtlas& atlas, std::string_view name, float cap, float middle, double sf) {
    // The split keeps its fraction, unlike the grids of panels: 13 at a factor of 1.5 is 19.5.
    return {atlas.texture(name), static_cast<float>(cap * sf), static_cast<float>(middle * sf)};
}

// The stretchable middle of a nine-slice picture, in the picture's own pixels. At a factor of 1.5,
// {35, 18, 28, 18} becomes {52, 27, 42, 27}, which suits pictures drawn for that factor.
Rect scaledGrid(float left, float top, float width, float height, double sf) {
    return {static_cast<float>(cut(left * sf)), static_cast<float>(cut(top * sf)), static_cast<float>(cut(width * sf)),
            static_cast<float>(cut(height * sf))};
}

// One pressed picture serves both the over and the down state.
std::shared_ptr<ZoneButton> closeButton(const TextureAtlas& atlas, std::string_view up, std::string_view zone,
                                        std::string_view pressed, Point pressedOffset, Point upOffset, double sf) {
    auto button =
        UiFactory::createZoneButton(atlas.texture(up), atlas.texture(zone), atlas.texture(pressed), atlas.texture(pressed));
    const auto scaled = [sf](Point p) { return Point{static_cast<float>(p.x * sf), static_cast<float>(p.y * sf)}; };
    // The pressed picture's offset is the default one; the up picture then gets its own, since the
    // two differ in size.
    button->setDefaultCoords(scaled(pressedOffset));
    button->setUpCoords(scaled(upOffset));
    return button;
}

}  // namespace

// `TextureUtil` reads the member because the parameter has been moved from by then. Members are
// initialised in the order of their declaration, so `_viewToken` must be declared before
// `_textureUtil`.
UiFactory::UiFactory(std::string viewToken, IAssetsManager* assets)
    : _viewToken(std::move(viewToken)), _textureUtil(std::make_unique<TextureUtil>(_viewToken, assets)) {}

UiFactory::~UiFactory() = default;

// Multiplies the size by `pSF` but takes the grid as it is, so callers scale the grid first. A 300
// by 201 panel at 1.5 becomes 450 by 301.
std::shared_ptr<NineSlice> UiFactory::createPopupBkg(std::shared_ptr<Texture> texture, const Rect& grid, int width, int height,
                                                     double pSF) {
    auto panel = std::make_shared<NineSlice>(std::move(texture), grid);
    panel->setWidth(static_cast<float>(cut(width * pSF)));
    panel->setHeight(static_cast<float>(cut(height * pSF)));
    // Read back after both sizes are set, so the panel stands with its middle on its position.
    panel->setPivot(panel->width() / 2, panel->height() / 2);
    return panel;
}

// This panel and the four below differ just in their picture and grid; the grid must match the
// corners of its picture, or they stretch.
std::shared_ptr<NineSlice> UiFactory::createPurplePopupBkg(const TextureAtlas& atlas, int width, int height, double sf) {
    return createPopupBkg(atlas.texture("popup-purple-background"), scaledGrid(35, 18, 28, 18, sf), width, height, sf);
}
std::shared_ptr<NineSlice> UiFactory::createPurpleTournamentPanelBkg(const TextureAtlas& atlas, int width, int height,
                                                                     double sf) {
    return createPopupBkg(atlas.texture("tournament_panel_bg"), scaledGrid(35, 18, 18, 18, sf), width, height, sf);
}
std::shared_ptr<NineSlice> UiFactory::createCherryTournamentPanelBkg(const TextureAtlas& atlas, int width, int height,
                                                                     double sf) {
    return createPopupBkg(atlas.texture("tournament_panel_final_bg"), scaledGrid(35, 18, 18, 18, sf), width, height, sf);
}
std::shared_ptr<NineSlice> UiFactory::createBluePopupBkg(const TextureAtlas& atlas, int width, int height, double sf) {
    return createPopupBkg(atlas.texture("blue-popup-background"), scaledGrid(64, 32, 32, 32, sf), width, height, sf);
}
std::shared_ptr<NineSlice> UiFactory::createGreenPopupBkg(const TextureAtlas& atlas, int width, int height, double sf) {
    return createPopupBkg(atlas.texture("popup-green-background"), scaledGrid(35, 23, 25, 18, sf), width, height, sf);
}

// The three last pictures may be null: such a state isn't set on the button.
std::shared_ptr<ZoneButton> UiFactory::createZoneButton(std::shared_ptr<Texture> outState, std::shared_ptr<Texture> zone,
                                                        std::shared_ptr<Texture> overState, std::shared_ptr<Texture> downState,
                                                        std::shared_ptr<Texture> disabledState) {
    auto button = std::make_shared<ZoneButton>(std::move(outState), std::move(zone));
    if (overState) button->setOverState(std::move(overState));
    if (downState) button->setDownState(std::move(downState));
    if (disabledState) button->setDisabledState(std::move(disabledState));
    return button;
}

std::shared_ptr<ZoneButton> UiFactory::createPurpleCloseButton(const TextureAtlas& atlas, double sf) {
    return closeButton(atlas, "close-button-out", "close-button-zone", "close-button-over", {-17, -17}, {-6, -6}, sf);
}
// The up picture is its own touch zone here; the other two close buttons share a separate zone
// picture.
std::shared_ptr<ZoneButton> UiFactory::createBlueCloseButton(const TextureAtlas& atlas, double sf) {
    return closeButton(atlas, "blue-close-button-up", "blue-close-button-up", "blue-close-button-down", {-28.5f, -28.5f},
                       {-6, -6}, sf);
}
std::shared_ptr<ZoneButton> UiFactory::createGreenCloseButton(const TextureAtlas& atlas, double sf) {
    return closeButton(atlas, "close-button-green-out", "close-button-zone", "close-button-green-over", {-26, -26}, {-3.5f, -4},
                       sf);
}

// Fits the object into a box and keeps its proportions. A limit of zero or less becomes the
// object's own size, a ratio of 1: a 100 by 50 object with limits 0 and 25 gets a scale of 0.5,
// but with 0 and 100 it stays at 1. Call it on an object at scale 1, since the result replaces the
// scale and doesn't multiply it.
void UiFactory::adjustDisplayObject(float needWidth, float needHeight, DisplayObject& object) {
    const float width = object.width();
    const float height = object.height();
    if (needWidth <= 0) needWidth = width;
    if (needHeight <= 0) needHeight = height;
    // An empty object keeps its scale; this also prevents a division by zero below.
    if (width <= 0 || height <= 0) return;
    object.setScale(std::min(needWidth / width, needHeight / height));
}

// Each colour channel becomes the same sum, `BRIGHTNESS` times red plus green plus blue, which
// leaves a grey; the last row keeps alpha as it was. Each call makes a new filter.
std::shared_ptr<ColorMatrixFilter> UiFactory::getDesaturation() {
    constexpr float b = BRIGHTNESS;
    return std::make_shared<ColorMatrixFilter>(
        ColorMatrixEffect::Values{b, b, b, 0, 0, b, b, b, 0, 0, b, b, b, 0, 0, 0, 0, 0, 1, 0});
}

// Lays the text out first and builds the bubble round it, so the steps can't be swapped: the
// wrapped words give the field's height, and the field gives the border's size.
std::shared_ptr<TutorialDialogBox> UiFactory::createTutorialDialogBox(const TextureAtlas& atlas, double sf,
                                                                      const std::string& text, double fontSize, double fieldWidth,
                                                                      double margin) {
    TextFormat format;
    format.font = "primary";
    format.size = static_cast<float>(cut(fontSize * sf));
    format.align = TextAlign::Center;
    auto field = std::make_shared<TextField>(static_cast<float>(fieldWidth * sf), static_cast<float>(30 * sf), text, format);
    field->setColor(0x9F3406);
    field->setWordWrap(true);
    field->setVerticalAlign(VerticalAlign::Center);
    // The words keep the lines of the first width; the bubble fits the longest of them, with the margin.
    const Rect words = field->textBounds();
    // The width stays, since a narrower box would wrap the words anew. Words 80 high with a margin
    // of 20 at a factor of 2 give a height of 120.
    field->setBoxSize(field->width(), static_cast<float>(words.height + margin * sf));
    auto border = createPopupBkg(atlas.texture("tutorial-dialog-bg"), scaledGrid(17, 17, 2, 49, sf),
                                 cut(field->linesWidth() + margin * sf * 1.5), cut(field->height()), 1);
    return std::make_shared<TutorialDialogBox>(_viewToken, std::move(border), std::move(field));
}

// Draws the words as one picture. The colours come apart from the style so that the white and the
// grey label can share its shadow and alignment.
std::shared_ptr<Image> UiFactory::label(std::string_view str, const BrickStyle& style, double size, Rgb top, Rgb bottom,
                                        double sf) {
    GradientTextLook look;
    look.font = "primary";
    look.size = cut(size * sf);
    look.colors = {top, bottom};
    look.gradRotation = 90;
    look.bold = true;
    look.align = style.placement == LabelPlacement::Fitted ? TextAlign::Center : TextAlign::Left;
    // Blur and distance are cut separately: at a factor of 1.25 they are 5 and 2.
    const auto blur = static_cast<float>(cut(4 * sf));
    look.filters = {DropShadowFilter{static_cast<float>(cut(2 * sf)), 90, style.shadow, 0.5f, blur, blur}};
    return std::make_shared<Image>(_textureUtil->createGradientedText(str, look));
}

// Sets the label's position, and for `Fitted` its scale, from the button's present size, so the
// button must have its widths and heights by now.
void UiFactory::place(Image& label, const BrickStyle& style, const Scale3ZoneButton& button, double sf, double labelOffsetX) {
    const double width = button.width();
    const double height = button.height();
    switch (style.placement) {
        case LabelPlacement::CentredOnPivot:
            label.setPivot(label.width() / 2, label.height() / 2);
            // The label's pivot is its middle, so this is where the middle goes: 3 design pixels
            // right of the button's own, with fractions kept.
            label.setPosition(static_cast<float>(width * 0.5 + 3 * sf), static_cast<float>(height * 0.5));
            return;
        case LabelPlacement::Fitted: {
            // Too wide for the button, then too tall for its picture: shrunk whole.
            const double widest = width * 0.9;
            // Takes a label at scale 1. For a button 200 wide the limit is 180, so a label of 240
            // by 60 gets a scale of 0.75 and is then 45 high. The test for zero keeps a button
            // without width from shrinking its label to nothing.
            if (widest > 0 && label.width() > widest) label.setScale(static_cast<float>(widest / label.width()));
            const double tallest = 0.65 * button.body().texture()->height();
            // Multiplies the scale from the step above, as the height already includes it. With a
            // picture 50 high the limit is 32.5, so 0.75 × 32.5 / 45 gives about 0.54, and the
            // label is about 130 wide.
            if (label.height() > tallest) label.setScale(static_cast<float>(label.scaleX() * tallest / label.height()));
            label.setPosition(static_cast<float>(cut((width - label.width()) / 2)),
                              static_cast<float>(cut((height - label.height()) / 2 + sf)));
            return;
        }
        case LabelPlacement::Shifted:
            // The offset is in design pixels, and a positive one moves the words right: 10 at a
            // factor of 2 is 20 pixels.
            label.setPosition(static_cast<float>(cut((width - label.width()) / 2 + labelOffsetX * sf)),
                              static_cast<float>(cut((height - label.height()) / 2 - sf)));
            return;
        case LabelPlacement::Centred:
            // In a 200 by 64 button at a factor of 1, a label of 101 by 30 lands at 49, 16: the
            // half pixel is dropped and the label sits one pixel above the middle.
            label.setPosition(static_cast<float>(cut((width - label.width()) / 2)),
                              static_cast<float>(cut((height - label.height()) / 2 - sf)));
            return;
    }
}

// Builds a button in a fixed order: bodies and sizes first, then the pivot, then the labels, as
// the later steps read the size that the earlier ones set.
std::shared_ptr<Scale3ZoneButton> UiFactory::createBrickButton(const BrickStyle& style, const TextureAtlas& atlas,
                                                               std::string_view str, int width, double sf, double fontSize,
                                                               double labelOffsetX) {
    const auto scaled = [sf](Point p) { return Point{static_cast<float>(p.x * sf), static_cast<float>(p.y * sf)}; };
    // The button itself gets the caller's width without extras; the extras widen the drawn bodies
    // alone.
    auto button = std::make_shared<Scale3ZoneButton>(slices(atlas, style.up, style.upCap, style.upMiddle, sf),
                                                     slices(atlas, style.zone, style.zoneCap, style.zoneMiddle, sf),
                                                     static_cast<float>(cut(width * sf)), scaled(style.offset));
    button->setDownState(slices(atlas, style.pressed, style.pressedCap, style.pressedMiddle, sf));
    Point pressed = scaled(style.pressedOffset);
    if (style.cutPressedOffset) pressed = {static_cast<float>(cut(pressed.x)), static_cast<float>(cut(pressed.y))};
    button->setDownCoords(pressed);
    // Up, over and disabled share one width: 200 with an extra of 15 at a factor of 1.5 is 322.5,
    // cut to 322.
    const auto upWidth = static_cast<float>(cut((width + style.upExtra) * sf));
    button->setDisabledWidth(upWidth);
    button->setOverWidth(upWidth);
    button->setUpWidth(upWidth);
    button->setDownWidth(static_cast<float>(cut((width + style.downExtra) * sf)));
    button->setDefaultHeight(static_cast<float>(cut(style.height * sf)));
    button->setDownHeight(static_cast<float>(cut(style.downHeight * sf)));
    if (!style.disabled.empty())
        button->setDisabledState(slices(atlas, style.disabled, style.disabledCap, style.disabledMiddle, sf));
    // The button stands with its middle on its position, so callers place it by its centre.
    button->setPivot(button->width() / 2, button->height() / 2);
    // Its words are pictures: the name says them, for whoever looks for the button by what it reads.
    button->setName(std::string(str));

    // A style's own size wins over the caller's. A style with a size of 0 needs a real `fontSize`,
    // or its label is drawn at size 0.
    const double size = style.labelSize > 0 ? style.labelSize : fontSize;
    auto white = label(str, style, size, style.top, style.bottom, sf);
    place(*white, style, *button, sf, labelOffsetX);
    button->addDefaultElement(white);
    if (style.greyLabel) {
        // The default label also counts for the disabled state, so it is cleared from there after
        // it was added; otherwise the grey words would be drawn over the white ones.
        button->clearElements(Scale3ZoneButton::DISABLED);
        auto grey = label(str, style, size, GREY_TOP, GREY_BOTTOM, sf);
        place(*grey, style, *button, sf, labelOffsetX);
        button->addDisabledElement(grey);
    }
    return button;
}

// Works with the purple brick's style whatever button it gets, so it suits buttons from
// `createPurpleBrickButton`; another kind would take on purple label colours and centring. Pass
// the factor and font size the button was made with, or the new words differ in size from the old.
void UiFactory::updateButtonText(Scale3ZoneButton& button, std::string_view str, double sf, double fontSize) {
    // Drops all elements, not just the labels: an icon or separator added later has to be added
    // again.
    button.disposeElements();
    button.setName(std::string(str));
    auto white = label(str, PURPLE_BRICK, fontSize, PURPLE_BRICK.top, PURPLE_BRICK.bottom, sf);
    place(*white, PURPLE_BRICK, button, sf, 0);
    button.addDefaultElement(white);
    button.clearElements(Scale3ZoneButton::DISABLED);
    auto grey = label(str, PURPLE_BRICK, fontSize, GREY_TOP, GREY_BOTTOM, sf);
    place(*grey, PURPLE_BRICK, button, sf, 0);
    button.addDisabledElement(grey);
    // A disabled button shows both new labels at once; the white one is not among its disabled decorations.
    if (button.currentState() == Scale3ZoneButton::DISABLED) white->removeFromParent();
}

std::shared_ptr<Scale3ZoneButton> UiFactory::createPurpleBrickButton(const TextureAtlas& atlas, std::string_view str, int width,
                                                                     double sf, double fontSize) {
    return createBrickButton(PURPLE_BRICK, atlas, str, width, sf, fontSize);
}
std::shared_ptr<Scale3ZoneButton> UiFactory::createGreenBrickButton(const TextureAtlas& atlas, std::string_view str, int width,
                                                                    double sf, double fontSize) {
    return createBrickButton(GREEN_BRICK, atlas, str, width, sf, fontSize);
}
// The font size passed on is 0, since the style has its own; the same holds for the other creators
// without a `fontSize`.
std::shared_ptr<Scale3ZoneButton> UiFactory::createOrangeBrickButton(const TextureAtlas& atlas, std::string_view str, int width,
                                                                     double sf) {
    return createBrickButton(ORANGE_BRICK, atlas, str, width, sf, 0);
}
std::shared_ptr<Scale3ZoneButton> UiFactory::createPurpleRoundedButton(const TextureAtlas& atlas, std::string_view str, int width,
                                                                       double sf) {
    return createBrickButton(PURPLE_ROUNDED, atlas, str, width, sf, 0);
}
std::shared_ptr<Scale3ZoneButton> UiFactory::createLargePurpleBrickButton(const TextureAtlas& atlas, std::string_view str,
                                                                          int width, double sf) {
    return createBrickButton(LARGE_PURPLE_BRICK, atlas, str, width, sf, 0);
}
std::shared_ptr<Scale3ZoneButton> UiFactory::createLargeBlueBrickButton(const TextureAtlas& atlas, std::string_view str,
                                                                        int width, double sf) {
    return createBrickButton(LARGE_BLUE_BRICK, atlas, str, width, sf, 0);
}
// The offset goes through because this style is `Shifted`.
std::shared_ptr<Scale3ZoneButton> UiFactory::createSmallBlueBrickButton(const TextureAtlas& atlas, std::string_view str,
                                                                        int width, double sf, double labelOffsetX) {
    return createBrickButton(SMALL_BLUE_BRICK, atlas, str, width, sf, 0, labelOffsetX);
}
std::shared_ptr<Scale3ZoneButton> UiFactory::createSmallPurpleBrickButton(const TextureAtlas& atlas, std::string_view str,
                                                                          int width, double sf, double labelOffsetX) {
    return createBrickButton(SMALL_PURPLE_BRICK, atlas, str, width, sf, 0, labelOffsetX);
}

// A small blue button with a logo and a separator on its left. Both stand at fixed places whatever
// the width and the words, so the caller moves the label clear of them with `labelOffsetX`.
std::shared_ptr<Scale3ZoneButton> UiFactory::createFaceBookButton(const TextureAtlas& atlas, std::string_view str, int width,
                                                                  double sf, double labelOffsetX) {
    auto button = createSmallBlueBrickButton(atlas, str, width, sf, labelOffsetX);
    auto logo = std::make_shared<Image>(atlas.texture("facebook-logo"));
    logo->setPosition(static_cast<float>(19 * sf), static_cast<float>(14 * sf));
    button->addDefaultElement(logo);
    auto separator = std::make_shared<Image>(atlas.texture("button-separator"));
    // At a factor of 2 the separator stands at 96, 8 and the logo at 38, 28.
    separator->setPosition(static_cast<float>(48 * sf), static_cast<float>(4 * sf));
    button->addDefaultElement(separator);
    return button;
}

}  // namespace rez
