#pragma once

#include <memory>

#include "app/animations/StreakNotification.hpp"

namespace rez {

/// A streak banner that also shows the won collection item's tile to the right of its text; it waits in the
/// streak banners' queue. The tile is the caller's widget, built when it enters the display tree with the banner.
class CollectedNotification final : public StreakNotification {
public:
    static void create(const BannerContext& context, const std::shared_ptr<DisplayObject>& message,
                       std::shared_ptr<DisplayObject> rewardIcon, const std::shared_ptr<Container>& parent,
                       const std::shared_ptr<DisplayObject>& objectToFollow);

    CollectedNotification(const BannerContext& context, std::shared_ptr<DisplayObject> message,
                          std::shared_ptr<DisplayObject> rewardIcon, std::shared_ptr<Container> parent,
                          std::shared_ptr<DisplayObject> objectToFollow);

    const std::shared_ptr<DisplayObject>& rewardIcon() const { return _rewardIcon; }

protected:
    void addTween() override;

private:
    std::shared_ptr<DisplayObject> _rewardIcon;
};

}  // namespace rez
