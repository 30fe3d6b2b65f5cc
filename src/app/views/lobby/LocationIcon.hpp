#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/controls/ItemRenderer.hpp"
#include "engine/core/Event.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class CollectionStarsHolder;
class FrameClip;
class FrameClock;
class IAssetsManager;
class Image;
class LocationData;
class LocationIconDataVO;
class ParticleSystem;
class Quad;
class Random;
class TextureAtlas;
class TournamentAwardIcon;
struct TouchEvent;

/// One location in the lobby's carousel: its deck box, title, collection stars and prize badge, closed and
/// chained while it is locked. It grows towards the middle slot, reports a tap with its location, and plays
/// the two level-up animations: the chain breaks and the deck opens, or the box bounces while its prize rises.
class LocationIcon : public ItemRenderer<std::shared_ptr<LocationIconDataVO>> {
public:
    /// Raised on the icon, bubbling, when a touch ends on it.
    static constexpr Event<std::shared_ptr<LocationData>> TRIGGERED{"triggered"};

    static constexpr double BASE_SCALE_IDLE = 0.8;
    static constexpr double BASE_SCALE_ACTIVE = 1;
    // Design pixels: the title's height at the sides and in the middle slot.
    static constexpr double TITLE_Y_MIN = -54;
    static constexpr double TITLE_Y_MAX = 30;
    /// One frame of the upgrade animation's timings.
    static constexpr double FRAME = 1.0 / 15;
    /// The ease of the opened deck's pop: an overshoot of about a quarter.
    static constexpr const char* POP_EASE = "CustomEaseOutBack";

    /// `pWidth` and `pHeight` are the size of one carousel item, in stage pixels.
    LocationIcon(std::string viewToken, double pWidth, double pHeight);
    ~LocationIcon() override;

    static double lerp(double pA, double pB, double pTime) { return pA + (pB - pA) * pTime; }
    /// f(t) = (t - 1)^2 (4.1 (t - 1) + 3.1) + 1.
    static double customEaseOutBack(double t);

    void postConstruct() override;
    void preDestroy() override;

    void setData(const std::shared_ptr<LocationIconDataVO>& item, std::size_t index) override;
    void clearData() override;
    const std::shared_ptr<LocationIconDataVO>& currentData() const { return _data; }

    /// The location's item size while one is shown, so that the carousel lays icons out whatever their scale.
    float width() const override;
    float height() const override;

    /// Closeness to the middle slot: 1 there, 0 one pitch away, below 0 further out.
    void update(double pPercent);

    /// The chain breaks, the deck opens and the opened box pops in; `onAnimationComplete` runs once at the end,
    /// unless `owner` has gone, also when there is nothing to play.
    void playUnlockAnimation(const Owner& owner, std::function<void()> onAnimationComplete);
    /// The box bounces, arrows rise and the badge counts up to the new prize and fee; `onAnimationComplete`
    /// runs once, 3 s later, unless `owner` has gone.
    void playUpgradeAnimation(const Owner& owner, std::function<void()> onAnimationComplete);

    const std::shared_ptr<LocationData>& location() const { return _location; }
    const std::shared_ptr<Container>& locationIconHolder() const { return _locationIconHolder; }
    const std::shared_ptr<Image>& symbol() const { return _symbol; }
    const std::shared_ptr<Image>& deckOpened() const { return _deckOpened; }
    const std::shared_ptr<Image>& openSymbol() const { return _openSymbol; }
    const std::shared_ptr<Image>& title() const { return _title; }
    const std::shared_ptr<CollectionStarsHolder>& starsHolder() const { return _starsHolder; }
    const std::shared_ptr<Image>& deckLockedIcon() const { return _deckLockedIcon; }
    const std::shared_ptr<TournamentAwardIcon>& tournamentAwardIcon() const { return _tournamentAwardIcon; }
    const std::shared_ptr<Image>& tournamentAwardIconGlow() const { return _tournamentAwardIconGlow; }
    const std::array<std::shared_ptr<Image>, 3>& arrows() const { return _arrows; }
    /// The halos, fast sparks and coins of the last upgrade animation, while they exist.
    const std::array<std::shared_ptr<ParticleSystem>, 3>& upgradeEffects() const { return _effects; }
    const std::shared_ptr<FrameClip>& cardsAnimation() const { return _cardsAnimation; }
    const std::shared_ptr<FrameClip>& bandAnimation() const { return _bandAnimation; }

private:
    struct Completion {
        OwnerLink owner;
        std::function<void()> call;
    };

    void clean();
    void build();
    void buildBody(bool unlocked, bool unlockPending);
    void buildBadge();
    void onTouch(const TouchEvent& event);

    /// A clip of the unlock atlas's frames of that prefix, on top of the icon; none without frames.
    std::shared_ptr<FrameClip> startClip(const std::string& prefix, double x, double y, void (LocationIcon::*ended)());
    void cardsClipEnded();
    void bandClipEnded();
    /// The opened box pops in once both clips are over; without it the animation ends here.
    void tryPop();
    void finishUnlock();
    void stopUpgradeEffects();
    void startUpgradeEffects();

    Inject<FrameClock> _juggler;
    Inject<IAssetsManager> _assetManager;
    Inject<Random> _random;
    Bound<double> _sf;

    std::string _viewToken;
    double _width;
    double _height;
    std::shared_ptr<LocationIconDataVO> _data;
    std::shared_ptr<LocationData> _location;

    std::shared_ptr<TextureAtlas> _atlas;
    std::shared_ptr<TextureAtlas> _permanentAssets;
    std::shared_ptr<TextureAtlas> _lobbyAtlas;
    std::shared_ptr<TextureAtlas> _atlasUnlockAnim;

    std::shared_ptr<Quad> _touchArea;
    std::shared_ptr<Container> _locationIconHolder;
    std::shared_ptr<Image> _symbol;
    std::shared_ptr<Image> _deckOpened;
    std::shared_ptr<Image> _openSymbol;
    std::shared_ptr<Image> _title;
    std::shared_ptr<CollectionStarsHolder> _starsHolder;
    std::shared_ptr<Image> _deckLockedIcon;
    std::shared_ptr<TournamentAwardIcon> _tournamentAwardIcon;
    std::shared_ptr<Image> _tournamentAwardIconGlow;
    std::array<std::shared_ptr<Image>, 3> _arrows;
    std::array<std::shared_ptr<ParticleSystem>, 3> _effects;
    std::shared_ptr<FrameClip> _cardsAnimation;
    std::shared_ptr<FrameClip> _bandAnimation;
    double _symbolY = 0;

    Completion _unlockCompletion;
    bool _unlockRunning = false;
    // The animation's own timers and tweens, apart from the icon's touches and rebuilds.
    Owner _animations;
    Owner _touches;
};

}  // namespace rez
