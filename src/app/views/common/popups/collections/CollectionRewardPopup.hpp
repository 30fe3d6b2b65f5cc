#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/geom/Geometry.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class CollectionController;
class IAppScreens;
class Random;
class RewardForCollectionItem;
class Scale3ZoneButton;
class UserStatsModel;
struct TouchEvent;

/// "Reward!" after the album, when the won item gives something: the first award as a tile, then each coins or XP
/// award credited to what the top bar shows while its coins or sparks fly into the balance or the XP widget, one
/// after another, then Continue. A tap cuts the stream in flight short.
class CollectionRewardPopup : public AbstractPopup {
public:
    static const PopupClass CLASS;

    // Design pixels, times the scale factor.
    static constexpr int DEFAULT_WIDTH = 480;
    static constexpr int DEFAULT_HEIGHT = 340;
    static constexpr double CONTINUE_WIDTH = 135;
    static constexpr int XP_PARTICLE_NUM = 10;
    /// The pause before the first stream, and the one between the last and Continue.
    static constexpr double START_DELAY = 0.75;
    static constexpr double CONTINUE_DELAY = 0.5;
    // The XP sparks: one every 0.05 s, each flying 0.75 s.
    static constexpr double XP_INTERVAL = 0.05;
    static constexpr double XP_FLIGHT = 0.75;

    /// The match's result, which it is queued with, is not read.
    explicit CollectionRewardPopup(const SharedPopupOptions& options = nullptr);
    ~CollectionRewardPopup() override;

    void postConstruct() override;
    void preDestroy() override;

    const std::shared_ptr<RewardForCollectionItem>& rewardIcon() const { return _rewardIcon; }
    const std::shared_ptr<Scale3ZoneButton>& continueBtn() const { return _continueBtn; }
    /// Whether a stream of the chain is in flight.
    bool isStreaming() const { return _stepRunning; }

private:
    struct Step {
        bool xp;
        int amount;
    };

    void startChain();
    void runStep();
    void runCoinsStep(int amount);
    void runXpStep(int amount);
    /// Ends the step numbered `token`; a step that ended already stays ended.
    void endStep(int token);
    void finishChain();
    void onStageTouch(const TouchEvent& event);
    /// The tile's middle on the stage; the popup's middle without a tile.
    Point tileOnStage() const;

    Inject<CollectionController> _collections;
    Inject<UserStatsModel> _stats;
    Inject<IAppScreens> _screens;
    Inject<Random> _random;

    std::shared_ptr<RewardForCollectionItem> _rewardIcon;
    std::string _rewardClassId;
    int _rewardAmount = 0;
    /// The steps still to run, in award order.
    std::vector<Step> _steps;
    bool _stepRunning = false;
    int _stepToken = 0;
    bool _listening = false;
    std::shared_ptr<Scale3ZoneButton> _continueBtn;
    ClockHandle _startCall;
    ClockHandle _continueCall;
};

}  // namespace rez
