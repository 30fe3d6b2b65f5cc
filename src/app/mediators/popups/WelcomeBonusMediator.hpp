#pragma once

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class EventContext;
class EventDispatcher;
class IAppScreens;
class IInAppStore;
class ProgressManager;
class StoresModel;
class UserStatsModel;
class WallClock;
class WelcomeBonusPopup;
struct NoPayload;
struct PurchaseFailure;

/// Answers for the welcome-bonus popup ("WelcomeBonusMediator"). Continue takes the bonus: the journal records it,
/// coins fly to the balance, and the popup confirms once they land. "Make it double" takes the bonus too and buys
/// the doubling offer, whose own popups follow. Either button acts once a showing: the first press ends both.
class WelcomeBonusMediator final : public Wireable {
public:
    static constexpr int STREAM_COINS = 50;
    /// The label the journal's record carries in its match-id field.
    static constexpr std::string_view SOURCE_LABEL = "special_offers_store";
    static constexpr std::string_view WELCOME_BONUS_ITEM = "welcome_bonus";

    WelcomeBonusMediator();
    ~WelcomeBonusMediator() override;

    void preDestroy() override;

    /// The popup on screen, or none.
    WelcomeBonusPopup* view() const { return _view; }

private:
    void viewAdded(WelcomeBonusPopup& popup);
    void viewRemoved(WelcomeBonusPopup& popup);
    void onTriggered(const NoPayload& none, EventContext& context);
    void takeBonus();
    void onContinue();
    void onContinueStreamEnded();
    void onDouble();
    void onPurchaseFailed(const PurchaseFailure& failure);
    void stopListeningForFailure();

    WelcomeBonusPopup* _view = nullptr;
    bool _bonusTaken = false;
    Inject<EventDispatcher> _events;
    Inject<ProgressManager> _progress;
    Inject<IInAppStore> _inAppStore;
    Inject<UserStatsModel> _stats;
    Inject<IAppScreens> _screens;
    Inject<StoresModel> _storesModel;
    Inject<WallClock> _clock;
    Mediation<WelcomeBonusPopup> _mediation;
};

}  // namespace rez
