/*
 * Builds a gold card's hidden lights, grey copy and loose ghost, then runs their fades on the
 * frame clock. setGlowTextures() stores the clock and makes the pictures, and the animate methods
 * all pass through blink(). dispose() stops the tweens and clears the filters before the base
 * class is disposed.
 */
#include "app/views/game/cards/GoldCard.hpp"

#include "app/views/common/UiFactory.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/ColorMatrixFilter.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"

namespace rez {

// The base gets its own copy of the pointer before the member takes the original, as bases are
// initialised first.
GoldCard::GoldCard(int id, std::shared_ptr<Texture> shirt, std::shared_ptr<Texture> shirtShade, double scaleFactor)
    : OneSidedCard(id, shirt, std::move(shirtShade), scaleFactor), _shirtTexture(std::move(shirt)) {}

GoldCard::~GoldCard() = default;

void GoldCard::setGlowTextures(std::shared_ptr<Texture> red, std::shared_ptr<Texture> purple, std::shared_ptr<Texture> outline,
                               FrameClock& clock) {
    _clock = &clock;
    const float width = shirt() ? shirt()->width() : scaled(CARD_WIDTH);
    const float height = shirt() ? shirt()->height() : scaled(CARD_HEIGHT);
    if (_shirtTexture) {
        auto ghostShirt = std::make_shared<Image>(_shirtTexture);
        _shirtGhost = std::make_shared<Container>();
        _shirtGhost->addChild(ghostShirt);
        _shirtGhost->setAlpha(GHOST_ALPHA);
        // The pivot is the middle, as on the card itself, so ghost and card are placed by the same
        // point.
        _shirtGhost->setPivot(width / 2, height / 2);
        _shirtGhost->setFilter(UiFactory::getDesaturation());

        _grayShirt = std::make_shared<Image>(_shirtTexture);
        _grayShirt->setFilter(UiFactory::getDesaturation());
        // Hidden until setGrayShirtVisible(true); added on top, it then covers the back.
        _grayShirt->setVisible(false);
        addChild(_grayShirt);
    }
    const auto light = [&](std::shared_ptr<Texture> texture, float partX, float partY) -> std::shared_ptr<Image> {
        if (!texture) return nullptr;
        auto image = std::make_shared<Image>(std::move(texture));
        // For a back of 78 by 117 a glow lies at 78 * -0.365 = -28.47 and 117 * -0.24 = -28.08,
        // outside the top-left corner.
        image->setPosition(partX * width, partY * height);
        image->setVisible(false);
        addChildAt(image, 0);
        return image;
    };
    // Each goes to the bottom, so the outline ends up lowest and the purple light just under the back.
    _glowPurple = light(std::move(purple), GLOW_X, GLOW_Y);
    _glowRed = light(std::move(red), GLOW_X, GLOW_Y);
    _outlineRed = light(std::move(outline), OUTLINE_X, OUTLINE_Y);
}

void GoldCard::animatePurpleGlow() { blink(_glowPurple, nullptr, nullptr); }
void GoldCard::animatePurpleGlow(const Owner& owner, std::function<void()> onComplete) {
    blink(_glowPurple, &owner, std::move(onComplete));
}
void GoldCard::animateRedGlow() { blink(_glowRed, nullptr, nullptr); }
void GoldCard::animateRedGlow(const Owner& owner, std::function<void()> onComplete) {
    blink(_glowRed, &owner, std::move(onComplete));
}

void GoldCard::animateRedGlowFadeoutSilver() { animateRedGlowFadeoutSilver(*this, nullptr); }
void GoldCard::animateRedGlowFadeoutSilver(const Owner& owner, std::function<void()> onComplete) {
    // The fade takes 1.9 s and the blink 2 * (0.3 + 0.2) = 1 s, so onComplete comes about 0.9 s
    // before the grey copy is gone.
    if (_clock != nullptr && _grayShirt) _clock->tween(*this, *_grayShirt, GREY_FADE).to(props::ALPHA, 0);
    blink(_glowRed, &owner, std::move(onComplete));
}

void GoldCard::setGrayShirtVisible(bool visible) {
    if (_grayShirt) _grayShirt->setVisible(visible);
}

void GoldCard::setRedOutlineVisible(bool visible) {
    if (_outlineRed) _outlineRed->setVisible(visible);
}

void GoldCard::blink(const std::shared_ptr<Image>& glow, const Owner* owner, Callback onComplete) {
    // With no clock or no light nothing starts and onComplete is not called.
    if (_clock == nullptr || !glow) return;
    glow->setAlpha(0);
    glow->setVisible(true);
    // A link to no owner is never alive: without an owner the call does not come.
    const OwnerLink caller = owner != nullptr ? OwnerLink(*owner) : OwnerLink();
    Image* light = glow.get();
    // The tweens belong to the card, so a card that goes takes its blink and the blink's call with it.
    _clock->tween(*this, *light, FIRST_PULSE)
        .to(props::ALPHA, 1)
        .repeat(2)
        .reverse()
        .then(SECOND_PULSE)
        .to(props::ALPHA, 1)
        .repeat(2)
        .reverse()
        .onComplete(*this, [this, light, caller, onComplete = std::move(onComplete)] {
            _clock->removeByTarget(light);
            light->setVisible(false);
            // The owner is checked at the end of the blink, since it may have gone while the light
            // was pulsing.
            if (onComplete && caller.alive()) onComplete();
        });
}

void GoldCard::dispose() {
    if (_clock != nullptr) {
        _clock->removeByTarget(_glowRed.get());
        _clock->removeByTarget(_glowPurple.get());
        _clock->removeByTarget(_grayShirt.get());
    }
    // The ghost is not a child of the card, so it is cleared through its own pointer.
    if (_shirtGhost) _shirtGhost->setFilter(nullptr);
    if (_grayShirt) _grayShirt->setFilter(nullptr);
    OneSidedCard::dispose();
}

}  // namespace rez
