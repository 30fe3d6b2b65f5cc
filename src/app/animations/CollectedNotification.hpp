#pragma once

#include <memory>
#include <string>

#include "app/animations/StreakNotification.hpp"

namespace rez {

class CollectionItem;
class CollectionRewardIcon;

/// A streak banner that also shows the won collection item's tile to the right of its text; it waits in the
/// streak banners' queue. The tile is made when the banner shows, under the caller's view token, and builds its
/// picture as it enters the display tree with the banner.
class CollectedNotification final : public StreakNotification {
public:
    static void create(const BannerContext& context, const std::shared_ptr<DisplayObject>& message, std::string viewToken,
                       std::shared_ptr<const CollectionItem> rewardItem, const std::shared_ptr<Container>& parent,
                       const std::shared_ptr<DisplayObject>& objectToFollow);

    CollectedNotification(const BannerContext& context, std::shared_ptr<DisplayObject> message, std::string viewToken,
                          std::shared_ptr<const CollectionItem> rewardItem, std::shared_ptr<Container> parent,
                          std::shared_ptr<DisplayObject> objectToFollow);

    /// The item's tile; none until the banner shows.
    const std::shared_ptr<CollectionRewardIcon>& rewardIcon() const { return _rewardIcon; }

protected:
    void addTween() override;

private:
    std::string _viewToken;
    std::shared_ptr<const CollectionItem> _rewardItem;
    std::shared_ptr<CollectionRewardIcon> _rewardIcon;
};

}  // namespace rez
