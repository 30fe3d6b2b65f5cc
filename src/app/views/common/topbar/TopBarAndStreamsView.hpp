#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "app/managers/ViewManager.hpp"
#include "app/views/common/AbstractScreenView.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/core/Owner.hpp"
#include "engine/geom/Geometry.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class BalanceWidget;
class RadialAnimation;
class Random;
class TextureAtlas;
class TopBar;

/// How a reward stream flies and who hears its end. `particleNum` -1 is the default count; the callback runs when
/// the last particle has arrived, unless its owner has gone.
struct RewardStream {
    int particleNum = -1;
    /// Drawn on the overlay's parent, above the popups there, rather than on the overlay.
    bool showOnParent = false;
    double timeMultiplier = 1;
    const Owner* owner = nullptr;
    std::function<void()> callback;
};

/// The overlay above the current screen that carries the top bar and plays the reward streams: bursts of coins
/// or XP sparks flying from any point of the screen into the balance or the XP widget. One lives for the whole
/// run; its mediator decides when the bar is seen.
class TopBarAndStreamsView : public AbstractScreenView {
public:
    static const ViewClass CLASS;
    static constexpr double SLIDE_SECONDS = 0.25;
    static constexpr int DEFAULT_PARTICLES = 50;

    TopBarAndStreamsView();
    ~TopBarAndStreamsView() override;

    const ClassDescriptor* classDescriptor() const override { return &CLASS; }
    void postConstruct() override;

    const std::shared_ptr<TopBar>& topBar() const { return _topBar; }
    /// None without a bar.
    std::shared_ptr<BalanceWidget> balanceWidget() const;
    /// Whether the bar is marked as shown: the last call of `showTopBar` or `hideTopBar`, not where it is now.
    bool isTopBatShowing() const { return _isShowing; }

    /// Marks the bar shown and moves it in; "topbar animation completed" follows every move.
    void showTopBar(bool withAnimation = false);
    void hideTopBar(bool withAnimation = false);

    /// Coins from a screen point into the balance widget; a hidden bar slides in for them and out after.
    std::shared_ptr<RadialAnimation> showCoinsStreamFrom(Point pointFrom, RewardStream stream = {});
    /// XP sparks from a screen point into the XP widget; the bar stays where it is.
    std::shared_ptr<RadialAnimation> showXpStreamFrom(Point pointFrom, RewardStream stream = {});

    /// The bar's place when shown and when hidden (just above the top edge).
    static constexpr float SHOWN_Y = 0;
    float hiddenY() const;

protected:
    /// A device's overlay: the bar's textures live under that class's own view token.
    explicit TopBarAndStreamsView(std::string_view viewToken);

private:
    void moveTo(float destination, bool withAnimation);
    void moveEnded();
    std::shared_ptr<RadialAnimation> stream(Point from, Point to, const char* particle, bool spin, const RewardStream& stream,
                                            std::function<void()> afterCallback);

    std::shared_ptr<TopBar> _topBar;
    std::shared_ptr<TextureAtlas> _atlas;
    bool _isShowing = false;
    ClockHandle _topBarAnimation;
    float _destPosYValue = 0;

    Inject<Random> _random;
};

}  // namespace rez
