#pragma once

#include <memory>
#include <vector>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class AnimatedZoneButton;
class FbShareBox;
class LevelUpTab;
class ParticleSystem;
class Random;
struct LevelUpPopupOptions;
struct TouchEvent;

/// The celebration of a new level: the level in a bubble between two wings, the level's rewards on tabs,
/// CONTINUE and the share box, brought in by a staged animation that a tap anywhere skips. It only shows; its
/// mediator ("LevelUpMediator") answers CONTINUE, and the Back key declines it.
class LevelUpPopup final : public AbstractPopup {
public:
    static const PopupClass CLASS;

    /// The level shown when the record gives none.
    static constexpr int UNKNOWN_LEVEL = 99;
    /// Captions of the tabs.
    static constexpr const char* UNLOCK_CAPTION = "NEW LOCATION UNLOCKED!";
    static constexpr const char* UPDATE_CAPTION = "LOCATION UPDATED";
    static constexpr const char* CONTINUE_LABEL = "CONTINUE";
    static constexpr const char* SHARE_CAPTION = "Share your level";
    /// When CONTINUE becomes usable if nothing skips the animation, in seconds from the build.
    static constexpr double READY_AFTER_S = 2.3;

    /// `options` is a `LevelUpPopupOptions`; any other record shows a level without rewards.
    explicit LevelUpPopup(const SharedPopupOptions& options = nullptr);
    ~LevelUpPopup() override;

    void postConstruct() override;
    void preDestroy() override;

    const std::shared_ptr<AnimatedZoneButton>& continueBtn() const { return _continueBtn; }
    const std::shared_ptr<FbShareBox>& shareBox() const { return _shareBox; }
    /// The level record; never null.
    const LevelUpPopupOptions& levelOptions() const { return *_levelOptions; }
    const std::vector<std::shared_ptr<LevelUpTab>>& tabs() const { return _tabs; }
    /// Whether a tap still skips the animation: until CONTINUE is enabled.
    bool skippable() const { return _listensToScreen; }

protected:
    /// Puts the tween on the clock among those that a skip or the teardown stops.
    void addTween(ClockHandle tween);
    void addShareBox();

private:
    void buildElements();
    void buildTabs();
    void buildContinue();
    void buildHalos();
    void startAnimation();
    void animateTabs();
    void onBackgroundShown();
    void onBubbleShown();
    void startGlowTurning();
    void enableContinue();
    void onScreenTouch(const TouchEvent& event);
    void skip();
    void stopListeningToScreen();
    std::shared_ptr<Image> centred(const std::shared_ptr<TextureAtlas>& atlas, std::string_view region, float y);

    std::shared_ptr<const LevelUpPopupOptions> _levelOptions;
    std::shared_ptr<TextureAtlas> _atlas;
    /// Everything stands in this holder, a little above the screen's middle.
    std::shared_ptr<Container> _content;
    std::shared_ptr<Container> _background;
    std::shared_ptr<Image> _bubble;
    std::shared_ptr<Image> _level;
    std::shared_ptr<Image> _glow;
    std::shared_ptr<Image> _leftWing;
    std::shared_ptr<Image> _rightWing;
    std::shared_ptr<Image> _badge;
    std::shared_ptr<Image> _title;
    std::vector<std::shared_ptr<LevelUpTab>> _tabs;
    std::vector<float> _tabPlaces;
    std::shared_ptr<AnimatedZoneButton> _continueBtn;
    std::shared_ptr<FbShareBox> _shareBox;
    std::shared_ptr<ParticleSystem> _slowHalos;
    std::shared_ptr<ParticleSystem> _fastHalos;
    std::vector<ClockHandle> _tweens;
    ClockHandle _glowTurn;
    bool _listensToScreen = false;
    Owner _screenTouches;

    Inject<Random> _random;
};

}  // namespace rez
