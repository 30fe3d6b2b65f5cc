#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class CollectionIconSmall;
class CollectionItem;
class Image;
class LocationData;
class ParticleSystem;
class Random;
class BitmapFontTextField;
struct StreakUpdate;

/// The round gauge beside the undo button that fills with the player's streak against the streak length of the
/// match's location, the length that wins the location's next collection item. The item's icon lies in the gauge:
/// its grey copy always, the coloured one revealed from the bottom with the fill. A band of bubbles and stars runs
/// along the fill's surface, and the streak's number hangs below the gauge. Its position is the gauge's centre.
class StreakMeterWidget : public AbstractWidget {
public:
    static constexpr double FILL_SECONDS = 1;
    static constexpr float COUNTER_SCALE = 1.3f;

    explicit StreakMeterWidget(std::string viewToken);
    ~StreakMeterWidget() override;

    void postConstruct() override;
    void preDestroy() override;

    /// The next item to win; none is ignored, and an item given before the build shows once built.
    void setRewardIcon(std::shared_ptr<CollectionItem> item);
    /// Fades both icons out, once, when the item has been won.
    void hideRewardIcon();
    /// Shows the streak and fills the gauge for it, over a second or at once.
    void setStreakNum(int value, bool animate = true);
    int streakNum() const { return _streakNum; }

    /// The number below the gauge: the streak banners fly to it.
    const std::shared_ptr<Container>& seqNumDisplay() const { return _counterDisplay; }

    /// The height of the fill surface from the top of the fill: the fill's height shows nothing, 0 everything.
    /// A location with no streak length (or none at all) gives an empty gauge.
    static double fillLevel(int streak, int streakLength, double fillHeight);
    /// Half the chord of a circle of `radius` at `depth` from its centre; 0 beyond the circle.
    static double halfChord(double radius, double depth);

    const std::shared_ptr<Container>& fill() const { return _fill; }
    const std::shared_ptr<Container>& rewardHolder() const { return _rewardHolder; }
    const std::shared_ptr<Container>& dimmedRewardHolder() const { return _dimmedRewardHolder; }
    const std::shared_ptr<ParticleSystem>& halos() const { return _halos; }
    const std::shared_ptr<ParticleSystem>& stars() const { return _stars; }
    const std::shared_ptr<BitmapFontTextField>& counterText() const { return _counterText; }

private:
    void onStreakUpdate(const StreakUpdate& update);
    void showRewardIcon();
    void fillGauge(bool animate);
    void makeEffects();
    void stopFill();

    std::shared_ptr<CollectionIconSmall> _rewardIcon;
    std::shared_ptr<CollectionIconSmall> _dimmedRewardIcon;
    std::shared_ptr<Container> _counterDisplay;
    std::shared_ptr<Image> _counterBackground;
    std::shared_ptr<BitmapFontTextField> _counterText;
    std::shared_ptr<Image> _gauge;
    std::shared_ptr<Container> _fill;
    std::shared_ptr<Container> _rewardHolder;
    std::shared_ptr<Container> _dimmedRewardHolder;
    std::shared_ptr<ParticleSystem> _halos;
    std::shared_ptr<ParticleSystem> _stars;
    int _streakNum = 0;
    std::shared_ptr<CollectionItem> _rewardItem;
    float _fillWidth = 0;
    float _fillHeight = 0;
    bool _built = false;
    /// The tweens of one fill: the two clips and the two bands. The bands' own runs on the clock are not among them.
    std::array<ClockHandle, 4> _fillTweens;

    Bound<std::shared_ptr<LocationData>> _location;
    Inject<Random> _random;
};

}  // namespace rez
