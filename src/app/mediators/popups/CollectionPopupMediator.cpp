/*
 * Fills the album popup from the collection controller, in one of two modes chosen by whether the
 * controller holds a reward item. With an item, the album gets its icon and rolls up, and later
 * page updates are left aside. Without one, it gets a close button and follows the updates. The
 * reward's picture is requested ahead only when a reward is available.
 */
#include "app/mediators/popups/CollectionPopupMediator.hpp"

#include <nlohmann/json.hpp>

#include "app/controllers/CollectionController.hpp"
#include "app/views/common/popups/collections/CollectionPopup.hpp"
#include "app/views/common/popups/collections/CollectionPopupOptions.hpp"
#include "app/views/common/rewards/RewardForCollectionItem.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Container.hpp"
#include "platform/enums/AppTrackingEventsEnum.hpp"
#include "platform/managers/IRemoteImageManager.hpp"
#include "platform/managers/common/IUploadedImages.hpp"
#include "platform/managers/common/UserTrackingManager.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

CollectionPopupMediator::CollectionPopupMediator()
    : _log(Logging::getLogger<CollectionPopupMediator>()),
      _collections(this, "CollectionController"),
      _remoteImages(this, "AsyncRemoteImagesManager"),
      _uploadedImages(this, "UploadedImagesManager"),
      _tracking(this, "UserTracking"),
      _sf(this, "Environment", &EnvironmentUtil::scaleFactor),
      _pages(this, "CollectionController", &CollectionController::collectionsPageData,
             &CollectionPopupMediator::updateCollectionsPageData),
      _mediation(this, CollectionPopup::CLASS, &CollectionPopupMediator::viewAdded, &CollectionPopupMediator::viewRemoved) {}

CollectionPopupMediator::~CollectionPopupMediator() = default;

void CollectionPopupMediator::preDestroy() { _view = nullptr; }

// The binding can call this with no album on screen. Such an update may be dropped, because
// viewAdded reads the current pages from the controller itself.
void CollectionPopupMediator::updateCollectionsPageData(const Pages& pages) {
    // The album after a match shows the location as the match found it, whatever the recount says since.
    if (_view == nullptr || _collections->rewardItem()) return;
    _view->setData(pages);
}

void CollectionPopupMediator::viewAdded(CollectionPopup& popup) {
    _view = &popup;
    // An album opened without options or without a location id sends no tracking event; otherwise
    // the id is reported as the source.
    if (const auto* options = popup.albumOptions(); options != nullptr && options->locationId) {
        _tracking->trackEventByEnum(AppTrackingEventsEnum::TYPE_GENERAL_COLLECTION_OPENED,
                                    {{"collection_open_source", *options->locationId}});
    }
    popup.setData(_collections->collectionsPageData());
    if (const auto& item = _collections->rewardItem()) {
        if (_collections->isAvailableReward()) preloadRewardPicture();
        popup.setRewardIcon(item);
        // Read before setY moves the popup: taken afterwards, the lowered position would become
        // the animation's target and the album would not rise.
        const Point resting{popup.x(), popup.y()};
        // The album starts lower by its own height and rolls up into its place.
        popup.setY(static_cast<float>(CollectionPopup::DEFAULT_HEIGHT * *_sf));
        popup.setRollUpAnimation(resting);
    } else {
        popup.setCloseBtn();
    }
}

void CollectionPopupMediator::viewRemoved(CollectionPopup& popup) {
    // An older popup leaving late must not clear the pointer to the one that replaced it.
    if (_view == &popup) _view = nullptr;
}

void CollectionPopupMediator::preloadRewardPicture() {
    // Two lookups lead to the picture: the controller gives its name, the uploaded images its
    // address. A missing name ends the preload silently, a name without an address is logged, and
    // in both cases the album itself is shown as usual.
    const auto name = _collections->rewardImageName();
    if (!name) return;
    const auto url = _uploadedImages->getImageURLFor(*name);
    if (!url) {
        _log->error("No image url for imageName: {}", *name);
        return;
    }
    // Loaded into a container nobody keeps, only to have it in the cache when the reward popup asks.
    const double sf = *_sf;
    // The icon's sides are scaled and cut to whole pixels, so a side of 101 at a scale of 1.5 is
    // requested as 151.
    _remoteImages->getImage(static_cast<int>(RewardForCollectionItem::ICON_WIDTH * sf),
                            static_cast<int>(RewardForCollectionItem::ICON_HEIGHT * sf), *url, true, *url,
                            IRemoteImageManager::DEFAULT_TRIES, true, std::make_shared<Container>());
}

}  // namespace rez
