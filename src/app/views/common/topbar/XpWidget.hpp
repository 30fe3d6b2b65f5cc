#pragma once

#include <memory>
#include <string>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/wiring/Bound.hpp"

namespace rez {

class BitmapFontTextField;
class Image;
class MaskedSprite;
class Stats;
class ThreeSlice;
class UserAvatar;
class UserPic;
struct TouchEvent;

/// The player's level in the top bar: picture, level number and the progress within the level as a bar in a
/// trough with its percent. Credited XP fills the bar in a second; a level gained fills it, starts it empty
/// with the new level and fills it again. A tap opens or closes the player's profile panel.
class XpWidget : public AbstractWidget {
public:
    static constexpr double FILL_SECONDS = 1;
    /// The bar starts this far (design pixels) left of its trough, so that its rounded end lies out of sight.
    static constexpr double BAR_LEAD = 6;

    explicit XpWidget(std::string viewToken);
    ~XpWidget() override;

    void postConstruct() override;
    void preDestroy() override;
    void dispose() override;

    /// Shows new stats, filling the bar when their XP changed and changes animate.
    void setUserStats(const std::shared_ptr<Stats>& stats);
    /// Shows the player's picture.
    void setUserAvatar(const std::shared_ptr<UserAvatar>& avatar);
    /// One switch for every XP widget: off while a match runs, so that its frozen stats set the bar at once.
    static void setUpdateWithAnimation(bool animate) { s_updateWithAnimation = animate; }
    static bool updateWithAnimation() { return s_updateWithAnimation; }

    /// The progress shown, 1 being a full level.
    double percent() const { return _percent; }
    void setPercent(double percent);
    void setLevel(int level);

    /// (xp - xpPrevLimit) / (xpLimit - xpPrevLimit); 0 for an empty range.
    static double neededPercent(const Stats& stats);
    /// The whole percents of `percent`, cut toward zero, and "%".
    static std::string percentText(double percent);

    const std::shared_ptr<ThreeSlice>& bar() const { return _bar; }
    const std::shared_ptr<BitmapFontTextField>& percentField() const { return _percentText; }
    int shownLevel() const { return _level; }
    /// The trough's full width in stage pixels.
    int barWidth() const { return _barWidth; }

private:
    void fill(bool levelChanged);
    void stopFill();
    void redraw();
    void applyAvatar();
    void onTouch(const TouchEvent& event);

    static bool s_updateWithAnimation;

    std::shared_ptr<Stats> _stats;
    std::shared_ptr<UserAvatar> _userAvatar;
    double _percent = 0;
    int _level = 0;
    int _barWidth = 0;
    int _maxBarWidth = 0;
    bool _built = false;
    ClockHandle _widgetAnim;

    std::shared_ptr<Image> _bkg;
    std::shared_ptr<MaskedSprite> _masked;
    std::shared_ptr<ThreeSlice> _bar;
    std::shared_ptr<Image> _highlight;
    std::shared_ptr<Image> _lvl;
    std::shared_ptr<Image> _levelText;
    std::shared_ptr<BitmapFontTextField> _percentText;
    std::shared_ptr<UserPic> _userPic;

    Bound<std::shared_ptr<Stats>> _boundStats;
    Bound<std::shared_ptr<UserAvatar>> _boundAvatar;
};

}  // namespace rez
