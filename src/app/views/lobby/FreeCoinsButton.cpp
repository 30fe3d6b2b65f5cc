/*
 * Draws the lobby's free-coins button in layers and keeps its badge in step with two ready flags.
 * The constructor builds the badge and its number, setText() adds the lettering and setHalo() the
 * particles. updateCoinBonus() and updateAdv() store one flag each, and refresh() derives
 * visibility and number from both. A method that adds a layer adds the badge and its number again
 * afterwards, which keeps the count on top.
 */
#include "app/views/lobby/FreeCoinsButton.hpp"

#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

namespace {

constexpr Rgb CAPTION_COLOUR = 0xFFFFFF;
constexpr Rgb DOLLAR_COLOUR = 0x9F3406;
constexpr Rgb CAPTION_SHADE = 0x1E520B;

// Makes an image that stands on its middle, so x and y name its centre. The position is cut to
// whole pixels, 41.7 to 41, and the image takes no touches itself.
std::shared_ptr<Image> placedAt(std::shared_ptr<Texture> texture, float x, float y) {
    auto image = std::make_shared<Image>(std::move(texture));
    image->setPivot(image->width() / 2, image->height() / 2);
    image->setPosition(static_cast<float>(truncateToInt(x)), static_cast<float>(truncateToInt(y)));
    image->setTouchable(false);
    return image;
}

}  // namespace

FreeCoinsButton::FreeCoinsButton(TextureUtil& textureUtil, std::shared_ptr<Texture> body, std::shared_ptr<Texture> badge,
                                 std::shared_ptr<BitmapFont> badgeFont, double sf, FrameClock& clock)
    : AnimatedZoneButton(body, body, clock, std::nullopt, true, TOUCH_ZONE_SCALE), _textureUtil(&textureUtil), _sf(sf) {
    const float width = _body->width();
    const float height = _body->height();
    if (badge) {
        _badge = placedAt(std::move(badge), width * BADGE_X, height * BADGE_Y);
        addElement(_badge);
    }
    // The number needs the badge as well as the font, since its text box takes the badge's size
    // and centre.
    if (badgeFont && _badge) {
        const float box = _badge->width();
        _badgeNumber = std::make_shared<BitmapFontTextField>(box, _badge->height(), "0", std::move(badgeFont),
                                                             static_cast<float>(BADGE_FONT_SIZE * sf));
        _badgeNumber->setHAlign(TextAlign::Center);
        _badgeNumber->setVAlign(VerticalAlign::Center);
        _badgeNumber->setPivot(box / 2, _badge->height() / 2);
        _badgeNumber->setPosition(_badge->x(), _badge->y());
        _badgeNumber->setTouchable(false);
        addElement(_badgeNumber);
    }
}

FreeCoinsButton::~FreeCoinsButton() = default;

void FreeCoinsButton::setText(const std::string& pText) {
    const float width = _body->width();
    const float height = _body->height();
    GradientTextLook look;
    look.size = truncateToInt(CAPTION_SIZE * _sf);
    look.colors = {CAPTION_COLOUR};
    look.bold = true;
    // Cut to whole pixels: a factor of 1 gives 1, a factor of 2 gives 3.
    const auto reach = static_cast<float>(truncateToInt(1.5 * _sf));
    look.filters = {DropShadowFilter{reach, 90, CAPTION_SHADE, 0.8f, reach, reach}};
    auto caption = placedAt(_textureUtil->createGradientedText(pText, look), width * CAPTION_X, height * CAPTION_Y);
    // Each call makes a new caption texture, so the old one is released while its image can still
    // be asked for it.
    if (_caption) {
        if (auto old = _caption->texture()) old->release();
        _caption->removeFromParent(true);
    }
    _caption = caption;
    addElement(_caption);
    // The sign does not depend on pText, so it is drawn on the first call and kept until
    // dispose().
    if (!_dollar) {
        GradientTextLook sign = look;
        sign.size = truncateToInt(DOLLAR_SIZE * _sf);
        sign.colors = {DOLLAR_COLOUR};
        sign.filters = {};
        _dollar = placedAt(_textureUtil->createGradientedText("$", sign), width * DOLLAR_X, height * DOLLAR_Y);
        addElement(_dollar);
    }
    // The badge stays above the lettering.
    if (_badge) addElement(_badge);
    if (_badgeNumber) addElement(_badgeNumber);
    refresh();
}

void FreeCoinsButton::updateCoinBonus(bool isReady) {
    _isCoinBonusReady = isReady;
    refresh();
}

void FreeCoinsButton::updateAdv(bool isReady) {
    _isAdvReady = isReady;
    refresh();
}

void FreeCoinsButton::setHalo(std::shared_ptr<ParticleSystem> halo) {
    if (_halo) _halo->removeFromParent(true);
    _halo = std::move(halo);
    // A null halo just takes the old one away.
    if (!_halo) return;
    _halo->setPosition(_body->width() / 2, _body->height() / 2);
    _halo->setTouchable(false);
    // Over the plaque and its lettering, so that the bubbles rise in front of it; the count stays on top.
    addElement(_halo);
    if (_badge) addElement(_badge);
    if (_badgeNumber) addElement(_badgeNumber);
    refresh();
}

// With both flags set the badge reads 2; with neither, halo, badge and number are hidden. The
// constructor does not call this, so the first setText() or update sets the starting state.
void FreeCoinsButton::refresh() {
    const int count = messagesAmount();
    if (_halo) _halo->setVisible(count > 0);
    if (_badge) _badge->setVisible(count > 0);
    if (_badgeNumber) {
        _badgeNumber->setVisible(count > 0);
        _badgeNumber->setText(std::to_string(count));
    }
}

void FreeCoinsButton::dispose() {
    if (disposed()) return;
    // Releases the two textures that setText() made; the badge's came from the caller and is just
    // let go. This comes before the resets, as the textures are reached through their images.
    if (_caption && _caption->texture()) _caption->texture()->release();
    if (_dollar && _dollar->texture()) _dollar->texture()->release();
    _caption.reset();
    _dollar.reset();
    _badge.reset();
    _badgeNumber.reset();
    if (_halo) _halo->stop(true);
    _halo.reset();
    AnimatedZoneButton::dispose();
}

}  // namespace rez
