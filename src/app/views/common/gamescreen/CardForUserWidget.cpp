/*
 * Stacks two pictures of one gold card, locked and won, over a red outline and a red glow. Which
 * card picture is visible is itself the locked state; no separate flag is kept. The glow's blink
 * runs on the clock passed in, and a flag limits it to one run in the widget's life.
 * stopAnimations() ends what the clock still runs on the glow or on the slot.
 */
#include "app/views/common/gamescreen/CardForUserWidget.hpp"

#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"

namespace rez {

namespace {

// Where the glow and the outline lie, as parts of the card's size, so that both are centred on the card.
constexpr float GLOW_X = -0.35f;
constexpr float GLOW_Y = -0.23f;
constexpr float OUTLINE_X = -0.035f;
constexpr float OUTLINE_Y = -0.032f;

std::shared_ptr<Image> glowImage(const TextureAtlas& atlas, std::string_view name, float x, float y) {
    std::shared_ptr<Texture> texture = atlas.texture(name);
    // A missing picture gives null, which is why the outline and the glow are checked before each
    // use.
    if (!texture) return nullptr;
    auto image = std::make_shared<Image>(std::move(texture));
    image->setScale(CardForUserWidget::GLOW_SCALE);
    image->setPosition(x, y);
    image->setTouchable(false);
    image->setVisible(false);
    return image;
}

}  // namespace

CardForUserWidget::CardForUserWidget(const TextureAtlas& atlas, FrameClock* clock)
    : _locked(std::make_shared<Image>(atlas.texture("golden-shirt-for-profile-locked"))),
      _unlocked(std::make_shared<Image>(atlas.texture("golden-shirt-for-profile"))),
      _clock(clock),
      _width(_locked->width()),
      _height(_locked->height()) {
    // The offsets are parts of the card's size: on a card 100 wide the glow starts at x = -35 and
    // the outline at -3.5.
    _redOutline = glowImage(atlas, "card_outline_red", OUTLINE_X * _width, OUTLINE_Y * _height);
    _redGlow = glowImage(atlas, "card_glow_red", GLOW_X * _width, GLOW_Y * _height);
    // Added before the card pictures, so both lie behind them.
    if (_redOutline) addChild(_redOutline);
    if (_redGlow) addChild(_redGlow);
    addChild(_locked);
    addChild(_unlocked);
    setLocked(true);
}

CardForUserWidget::~CardForUserWidget() = default;

bool CardForUserWidget::isLocked() const { return _locked->visible(); }

void CardForUserWidget::setLocked(bool locked) {
    _locked->setVisible(locked);
    _unlocked->setVisible(!locked);
}

void CardForUserWidget::setRedGlowVisible(bool visible, bool immediately) {
    if (_redOutline) _redOutline->setVisible(visible);
    if (!_redGlow) return;
    _redGlow->setVisible(visible && !immediately);
    if (!_redGlow->visible()) return;
    _redGlow->setAlpha(0);
    // The flag is set only when a blink really starts, so showing the glow with `immediately` does
    // not use up the one blink.
    if (_clock == nullptr || _blinkPlayed) return;
    _blinkPlayed = true;
    // In and out twice, the second time quicker; each run back ends where it began, transparent.
    _clock->tween(*_redGlow, BLINK_SECONDS)
        .to(props::ALPHA, 1)
        .repeat(2)
        .reverse()
        .then(SECOND_BLINK_SECONDS)
        .to(props::ALPHA, 1)
        .repeat(2)
        .reverse();
}

void CardForUserWidget::stopAnimations() {
    if (_clock == nullptr) return;
    // The blink's target is the glow, while moves of the slot target the widget itself, so each
    // needs its own removal.
    if (_redGlow) _clock->removeByTarget(static_cast<DisplayObject*>(_redGlow.get()));
    _clock->removeByTarget(static_cast<DisplayObject*>(this));
}

}  // namespace rez
