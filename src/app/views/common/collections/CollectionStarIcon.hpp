#pragma once

#include <memory>
#include <string>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/core/Event.hpp"

namespace rez {

class Image;

/// One progress star of a collection: the empty star, and over it the full star shown through a window
/// that opens from the left with the fill, which can also be animated.
class CollectionStarIcon : public AbstractWidget {
public:
    /// Raised on the star, bubbling, when a fill animation has ended.
    static constexpr Event<NoPayload> STARS_ANIMATION_FINISHED{"stars_animation_finished"};
    /// The window over the full star runs from a quarter of its width (a fill just above 0) to 73 % (full):
    /// the star's points lie within that band, so every fill shows a change.
    static constexpr double STAR_START = 0.25;
    static constexpr double STAR_END = 0.73;
    static constexpr double ANIMATION_TIME = 0.75;

    /// The lobby's star takes its pictures from the lobby's atlas, every other from the permanent one.
    explicit CollectionStarIcon(std::string viewToken, bool isLobby = false);
    ~CollectionStarIcon() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Fills the star to `value`, cut to 0..1; 0 hides the full star.
    void setProgress(double value);
    double progress() const { return _progress; }
    /// Opens the window to the fill of `value` over 0.75 s, then sets it and raises the end of the animation; a star
    /// not yet built has nothing to animate.
    void animateProgressTo(double value);

    /// The window's width over the full star's width; 0 while the full star is hidden.
    double shownShare() const;

private:
    double windowWidthFor(double fill) const { return (STAR_START + (STAR_END - STAR_START) * fill) * _fullWidth; }
    void showFill();

    bool _isLobby;
    double _progress = 1;
    double _fullWidth = 0;
    std::shared_ptr<Container> _window;
    ClockHandle _animation;
};

}  // namespace rez
