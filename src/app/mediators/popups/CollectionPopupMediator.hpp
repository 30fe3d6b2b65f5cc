#pragma once

#include <memory>
#include <vector>

#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class CollectionController;
class CollectionPopup;
class ILogger;
class IRemoteImageManager;
class IUploadedImages;
class LocationData;
class UserTrackingManager;

/// Feeds the collection album ("CollectionPopupMediator"): its pages from the collection controller, kept current
/// while it is browsed from the lobby; after a match in which an item was won, the won-item sequence (the tile,
/// the roll-up from below) and the early load of the reward's picture for the reward popup that follows; and
/// the tracking of an album opened from the lobby.
class CollectionPopupMediator final : public Wireable {
public:
    using Pages = std::vector<std::shared_ptr<LocationData>>;

    CollectionPopupMediator();
    ~CollectionPopupMediator() override;

    void preDestroy() override;

    /// The album on screen, or none.
    CollectionPopup* view() const { return _view; }

    /// New pages from the controller: a lobby album shows them in place, on the page it is at.
    void updateCollectionsPageData(const Pages& pages);

private:
    void viewAdded(CollectionPopup& popup);
    void viewRemoved(CollectionPopup& popup);
    void preloadRewardPicture();

    CollectionPopup* _view = nullptr;
    std::shared_ptr<ILogger> _log;
    Inject<CollectionController> _collections;
    Inject<IRemoteImageManager> _remoteImages;
    Inject<IUploadedImages> _uploadedImages;
    Inject<UserTrackingManager> _tracking;
    Bound<double> _sf;
    Bound<Pages> _pages;
    Mediation<CollectionPopup> _mediation;
};

}  // namespace rez
