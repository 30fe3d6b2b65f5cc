#pragma once

#include <functional>
#include <memory>

#include "app/views/game/cards/OneSidedCard.hpp"

namespace rez {

class FrameClock;
class Owner;

/// One of the four gold cards: the golden back, and the lights that tell who took it. A purple glow blinks
/// when the player collects it and a red one when the opponent does; a red outline marks a card the
/// opponent holds while it still lies here, and a grey copy of the back covers a card the player holds.
/// A grey, translucent ghost of the card can fly to the opponent's shelf while the card stays.
class GoldCard : public OneSidedCard {
public:
    // Where the lights lie, as parts of the back's size from its top-left corner: they stand out around it.
    static constexpr float GLOW_X = -0.365f;
    static constexpr float GLOW_Y = -0.24f;
    static constexpr float OUTLINE_X = -0.047f;
    static constexpr float OUTLINE_Y = -0.035f;
    static constexpr float GHOST_ALPHA = 0.7f;
    /// The two pulses of a blink, in seconds each way; a blink lasts twice their sum.
    static constexpr double FIRST_PULSE = 0.3;
    static constexpr double SECOND_PULSE = 0.2;
    /// How long the grey copy takes to fade when the opponent takes a card the player holds.
    static constexpr double GREY_FADE = 1.9;

    GoldCard(int id, std::shared_ptr<Texture> shirt, std::shared_ptr<Texture> shirtShade = nullptr, double scaleFactor = 1);
    ~GoldCard() override;

    /// Makes the lights, the grey copy and the ghost; called once, right after the card is made, and before
    /// anything below.
    void setGlowTextures(std::shared_ptr<Texture> red, std::shared_ptr<Texture> purple, std::shared_ptr<Texture> outline,
                         FrameClock& clock);

    /// Blinks the purple light; `onComplete` runs at the end of the blink unless `owner` has gone.
    void animatePurpleGlow();
    void animatePurpleGlow(const Owner& owner, std::function<void()> onComplete);
    void animateRedGlow();
    void animateRedGlow(const Owner& owner, std::function<void()> onComplete);
    /// Blinks the red light while the grey copy fades out; `onComplete` comes with the end of the blink,
    /// before the fade ends.
    void animateRedGlowFadeoutSilver();
    void animateRedGlowFadeoutSilver(const Owner& owner, std::function<void()> onComplete);

    void setGrayShirtVisible(bool visible);
    void setRedOutlineVisible(bool visible);

    /// Not a child of the card: the table puts it in a layer of its own when it flies.
    const std::shared_ptr<Container>& shirtGhost() const { return _shirtGhost; }
    /// The lights themselves; a caller may take them out of the card for a while and put them back.
    const std::shared_ptr<Image>& glowRed() const { return _glowRed; }
    const std::shared_ptr<Image>& glowPurple() const { return _glowPurple; }
    const std::shared_ptr<Image>& outlineRed() const { return _outlineRed; }
    const std::shared_ptr<Image>& grayShirt() const { return _grayShirt; }

    /// Stops the blinks and the fade and lets the filters go.
    void dispose() override;

private:
    using Callback = std::function<void()>;
    void blink(const std::shared_ptr<Image>& glow, const Owner* owner, Callback onComplete);

    std::shared_ptr<Texture> _shirtTexture;
    std::shared_ptr<Image> _grayShirt;
    std::shared_ptr<Container> _shirtGhost;
    std::shared_ptr<Image> _glowRed;
    std::shared_ptr<Image> _glowPurple;
    std::shared_ptr<Image> _outlineRed;
    FrameClock* _clock = nullptr;
};

}  // namespace rez
