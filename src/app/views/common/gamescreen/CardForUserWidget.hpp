#pragma once

#include <memory>

#include "engine/display/Container.hpp"

namespace rez {

class FrameClock;
class Image;
class TextureAtlas;

/// One gold-card slot of a player's shelf: the card still to win (locked) or won, with a red glow and outline
/// that mark a gold card the opponent took first. Its size is the card's; the glow and outline do not count.
class CardForUserWidget : public Container {
public:
    static constexpr float GLOW_SCALE = 0.69f;
    static constexpr double BLINK_SECONDS = 0.6;
    static constexpr double SECOND_BLINK_SECONDS = 0.4;

    /// Locked, lowered, glow and outline hidden. Without a clock the glow never blinks.
    CardForUserWidget(const TextureAtlas& atlas, FrameClock* clock);
    ~CardForUserWidget() override;

    float width() const override { return _width; }
    float height() const override { return _height; }

    bool isLocked() const;
    void setLocked(bool locked);

    /// The outline follows `visible`, and so does the glow unless `immediately`, which leaves it hidden. A glow just
    /// shown is transparent; the first time on this slot it blinks twice first.
    void setRedGlowVisible(bool visible, bool immediately = false);
    bool blinkPlayed() const { return _blinkPlayed; }

    /// Raised on the shelf, as the profile sets it.
    bool raised() const { return _raised; }
    void setRaised(bool raised) { _raised = raised; }

    /// Ends the blink and any move of the slot.
    void stopAnimations();

    const std::shared_ptr<Image>& redGlow() const { return _redGlow; }
    const std::shared_ptr<Image>& redOutline() const { return _redOutline; }

private:
    std::shared_ptr<Image> _redGlow;
    std::shared_ptr<Image> _locked;
    std::shared_ptr<Image> _unlocked;
    std::shared_ptr<Image> _redOutline;
    FrameClock* _clock;
    bool _blinkPlayed = false;
    bool _raised = false;
    float _width = 0;
    float _height = 0;
};

}  // namespace rez
