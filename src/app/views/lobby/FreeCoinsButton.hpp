#pragma once

#include <memory>
#include <string>

#include "platform/ui/AnimatedZoneButton.hpp"

namespace rez {

class BitmapFont;
class BitmapFontTextField;
class FrameClock;
class ParticleSystem;
class Image;
class Texture;
class TextureUtil;

/// The lobby's free-coins button: a plaque lettered with its caption and a "$" on its coin, and a red badge that
/// counts the offers ready now (the timed bonus, a video), hidden when there are none.
class FreeCoinsButton final : public AnimatedZoneButton {
public:
    static constexpr float TOUCH_ZONE_SCALE = 0.8f;
    static constexpr double CAPTION_SIZE = 15;
    static constexpr double DOLLAR_SIZE = 28;
    static constexpr double BADGE_FONT_SIZE = 15;
    // Where things stand, as shares of the body.
    static constexpr float CAPTION_X = 0.399f;
    static constexpr float CAPTION_Y = 0.49f;
    static constexpr float DOLLAR_X = 0.705f;
    static constexpr float DOLLAR_Y = 0.47f;
    static constexpr float BADGE_X = 0.06f;
    static constexpr float BADGE_Y = 0.2f;

    FreeCoinsButton(TextureUtil& textureUtil, std::shared_ptr<Texture> body, std::shared_ptr<Texture> badge,
                    std::shared_ptr<BitmapFont> badgeFont, double sf, FrameClock& clock);
    ~FreeCoinsButton() override;

    void setText(const std::string& pText);
    void updateCoinBonus(bool isReady);
    void updateAdv(bool isReady);
    /// The offers ready now: 0, 1 or 2.
    int messagesAmount() const { return (_isCoinBonusReady ? 1 : 0) + (_isAdvReady ? 1 : 0); }
    const std::shared_ptr<Image>& badge() const { return _badge; }
    const std::shared_ptr<BitmapFontTextField>& badgeNumber() const { return _badgeNumber; }
    const std::shared_ptr<Image>& caption() const { return _caption; }
    /// The glow around the button, centred on it, shown while anything is ready.
    void setHalo(std::shared_ptr<ParticleSystem> halo);
    const std::shared_ptr<ParticleSystem>& halo() const { return _halo; }

    void dispose() override;

private:
    void refresh();

    TextureUtil* _textureUtil;
    double _sf;
    bool _isCoinBonusReady = false;
    bool _isAdvReady = false;
    std::shared_ptr<Image> _caption;
    std::shared_ptr<Image> _dollar;
    std::shared_ptr<Image> _badge;
    std::shared_ptr<BitmapFontTextField> _badgeNumber;
    std::shared_ptr<ParticleSystem> _halo;
};

}  // namespace rez
