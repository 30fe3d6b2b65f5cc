#pragma once

#include <memory>
#include <utility>

namespace rez {

class LocationData;

/// One entry of the lobby carousel: a location and the animations its icon has still to play.
class LocationIconDataVO {
public:
    LocationIconDataVO(std::shared_ptr<LocationData> locationData, bool isUgraded, bool isUnlockAnimation)
        : _locationData(std::move(locationData)), _isUgraded(isUgraded), _isUnlockAnimation(isUnlockAnimation) {}

    const std::shared_ptr<LocationData>& locationData() const { return _locationData; }
    /// Until the upgrade animation shows the new values, the badges keep the previous fee and prize.
    bool isUgraded() const { return _isUgraded; }
    /// Until the unlock animation has run, the icon keeps its locked look.
    bool isUnlockAnimation() const { return _isUnlockAnimation; }

    void setUpgradeComplete() { _isUgraded = false; }
    void setUnlockComplete() { _isUnlockAnimation = false; }

private:
    std::shared_ptr<LocationData> _locationData;
    bool _isUgraded = false;
    bool _isUnlockAnimation = false;
};

}  // namespace rez
