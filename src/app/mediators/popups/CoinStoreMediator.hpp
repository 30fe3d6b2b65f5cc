#pragma once

#include <memory>

#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class CoinStorePopup;
class EventContext;
class EventDispatcher;
class IInAppStore;
class IRemoteImageManager;
class IUploadedImages;
class PromiseHelper;
class Store;
struct NoPayload;

/// Answers for the coin store ("CoinStoreMediator"): a card's buy button buys the card's pack, and every time the
/// popup leaves the screen it says so ("store closed"). Once a lobby has been shown and the picture list is in, it
/// fetches the packs' pictures into the cache once, so that the store opens with them.
class CoinStoreMediator final : public Wireable {
public:
    /// The size, in design pixels, at which the pictures are fetched ahead.
    static constexpr int PREFETCH_SIZE = 200;
    static constexpr int PREFETCH_TRIES = 3;

    CoinStoreMediator();
    ~CoinStoreMediator() override;

    void postConstruct() override;
    void preDestroy() override;

    /// The popup on screen, or none.
    CoinStorePopup* view() const { return _view; }

private:
    void setStore(const std::shared_ptr<Store>& store);
    void onLobbyShownWithPictures();
    void prefetch();
    void viewAdded(CoinStorePopup& popup);
    void viewRemoved(CoinStorePopup& popup);
    void onTriggered(const NoPayload& none, EventContext& context);

    CoinStorePopup* _view = nullptr;
    std::shared_ptr<Store> _store;
    bool _lobbyShown = false;
    std::unique_ptr<PromiseHelper> _lobbyPromise;
    Inject<EventDispatcher> _events;
    Inject<IInAppStore> _inAppStore;
    Inject<IRemoteImageManager> _remoteImages;
    Inject<IUploadedImages> _uploadedImages;
    Bound<double> _sf;
    Bound<std::shared_ptr<Store>> _boundStore;
    Mediation<CoinStorePopup> _mediation;
};

}  // namespace rez
