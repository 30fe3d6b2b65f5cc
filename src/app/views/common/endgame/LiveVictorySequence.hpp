#pragma once

#include <memory>

#include "app/views/common/endgame/EndGameSequence.hpp"

namespace rez {

class ParticleSystem;

/// The result of a won live match: "Winner!", the coins counted to the winnings and then down by the tip, stars
/// over the bar, the Home button and the box that shares the win.
class LiveVictorySequence : public EndGameSequence {
public:
    static const PopupClass CLASS;

    explicit LiveVictorySequence(const SharedPopupOptions& options);
    ~LiveVictorySequence() override;

    void preDestroy() override;
    void prepareRefillScene() override;

    const std::shared_ptr<Image>& tipText() const { return _tipText; }
    /// The stars over the bar, once started.
    const std::shared_ptr<ParticleSystem>& barStars() const { return _barStars; }

protected:
    LiveVictorySequence(const PopupClass& popupClass, SharedPopupOptions options);

    std::shared_ptr<DisplayObject> createCongratsText() override;
    void initGui() override;
    void setupResultAnimations() override;
    void setupRematchAnimations() override;

    void animateCoinsValueTotal();
    void animateCoinsValueTotalComplete();
    void showTip();
    void showTipComplete();
    void hideTip();
    void hideTipComplete();

private:
    void addStarsMotion();
    std::shared_ptr<ParticleSystem> makeStars(float spread, int maxParticles);

    std::shared_ptr<Image> _tipText;
    std::shared_ptr<ParticleSystem> _barStars;
    std::shared_ptr<ParticleSystem> _bonusStars;
};

}  // namespace rez
