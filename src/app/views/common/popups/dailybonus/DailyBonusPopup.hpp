#pragma once

#include <memory>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class DailyBonusController;
class RewardForCollectionItem;
class Scale3ZoneButton;
class UserStatsModel;

/// The daily bonus: the reward's picture with its coins under the day's title, and one collect button. It only
/// shows; its mediator ("DailyBonusMediator") answers the button, and the Back key declines it uncollected.
class DailyBonusPopup : public AbstractPopup {
public:
    static const PopupClass CLASS;

    // Design pixels.
    static constexpr int DEFAULT_WIDTH = 500;
    static constexpr int DEFAULT_HEIGHT = 400;
    static constexpr int COLLECT_WIDTH = 120;

    explicit DailyBonusPopup(const SharedPopupOptions& options = nullptr);
    ~DailyBonusPopup() override;

    void postConstruct() override;
    void preDestroy() override;

    const std::shared_ptr<Scale3ZoneButton>& collectBtn() const { return _collectBtn; }
    /// The coins shown, as read when the popup was built.
    int bonusAmount() const { return _bonusAmount; }
    const std::shared_ptr<RewardForCollectionItem>& rewardIcon() const { return _rewardIcon; }

private:
    Inject<DailyBonusController> _controller;
    Inject<UserStatsModel> _stats;

    int _bonusAmount = 0;
    std::shared_ptr<Scale3ZoneButton> _collectBtn;
    std::shared_ptr<RewardForCollectionItem> _rewardIcon;
};

}  // namespace rez
