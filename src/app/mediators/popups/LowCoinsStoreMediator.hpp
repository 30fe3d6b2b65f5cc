#pragma once

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class EventContext;
class EventDispatcher;
class IInAppStore;
class LowCoinsStorePopup;
struct NoPayload;

/// Answers for the low-coins offer ("LowCoinsStoreMediator"): CLAIM NOW buys the offered pack, STORE leaves the offer
/// for the whole coin store, asked for with the offer's source. While a purchase runs the popup takes no touches.
class LowCoinsStoreMediator final : public Wireable {
public:
    LowCoinsStoreMediator();
    ~LowCoinsStoreMediator() override;

    void preDestroy() override;

    /// The popup on screen, or none.
    LowCoinsStorePopup* view() const { return _view; }

private:
    void viewAdded(LowCoinsStorePopup& popup);
    void viewRemoved(LowCoinsStorePopup& popup);
    void onTriggered(const NoPayload& none, EventContext& context);
    void claim();
    void openStore();
    void onPurchaseStarted();
    void onPurchaseFailed();
    void onPurchaseCompleted();
    void onPurchaseEnded();
    void stopListening();

    LowCoinsStorePopup* _view = nullptr;
    Inject<EventDispatcher> _events;
    Inject<IInAppStore> _inAppStore;
    Mediation<LowCoinsStorePopup> _mediation;
};

}  // namespace rez
