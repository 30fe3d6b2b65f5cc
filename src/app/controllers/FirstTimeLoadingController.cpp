/*
 * Two flags, one set by each success handler, meet in completeWhenBothDone, which reports the load
 * once both are true. The listeners are registered under the owner _waiting, so one call closes
 * the whole wait on success, on failure and before destruction. showPopup clears the flags before
 * it queues the offer, so nothing left by an earlier wait counts towards the new one.
 */
#include "app/controllers/FirstTimeLoadingController.hpp"

#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/popups/tutorial/TutorialDialogOptions.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/enums/ConfigFeaturesEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/AssetsEvent.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/managers/web/configs/ConfigFeature.hpp"

namespace rez {

FirstTimeLoadingController::FirstTimeLoadingController()
    : _popupManager(this, "PopupManager"),
      _events(this),
      _popupProvider(this, "PopupProvider"),
      _configManager(this, "ConfigManager") {}

FirstTimeLoadingController::~FirstTimeLoadingController() = default;

void FirstTimeLoadingController::postConstruct() { listenForTheWait(); }

void FirstTimeLoadingController::preDestroy() { _waiting.endRegistrations(); }

void FirstTimeLoadingController::listenForTheWait() {
    // Both postConstruct and showPopup come through here; ending the earlier registrations first
    // leaves one set of listeners.
    _waiting.endRegistrations();
    _events->listen(_waiting, AppEvent::PLAY_FIRST_TIME_GAME_ASSETS_COMPLETED, [this] { onAssetsCompleted(); });
    _events->listen(_waiting, AppEvent::PLAY_FIRST_TIME_GAME_ASSETS_FAILED, [this] { onAssetsFailed(); });
    _events->listen(_waiting, AppEvent::PLAY_FIRST_TIME_POPUP_CONFIRMED, [this] { onPopupConfirmed(); });
}

std::shared_ptr<TutorialDialogOptions> FirstTimeLoadingController::offerTexts() const {
    const std::shared_ptr<const ConfigFeature> feature = _configManager->getFeature(ConfigFeaturesEnum::TUTORIAL_FEATURE);
    return TutorialDialogOptions::offer(feature.get());
}

void FirstTimeLoadingController::showPopup() {
    // An earlier wait may have ended in this run: this one starts afresh and hears its events again.
    listenForTheWait();
    _assetsReady = false;
    _popupConfirmed = false;
    _isFirstTimeloading = true;
    _offer = offerTexts();
    _popupManager->add(&_popupProvider->playFirstTimePopup(), {}, AppEvent::PLAY_FIRST_TIME_POPUP_CONFIRMED, std::nullopt, 0,
                       true, _offer);
}

void FirstTimeLoadingController::onPopupConfirmed() {
    _popupConfirmed = true;
    completeWhenBothDone();
}

void FirstTimeLoadingController::onAssetsCompleted() {
    _assetsReady = true;
    completeWhenBothDone();
}

void FirstTimeLoadingController::completeWhenBothDone() {
    // If the files arrive first, _assetsReady is true and _popupConfirmed false, so that call
    // returns here and the later press goes on.
    if (!_popupConfirmed || !_assetsReady) return;
    _isFirstTimeloading = false;
    // The wait is closed before the dispatch, so a listener that answers by calling showPopup
    // starts a wait that nothing below ends.
    _waiting.endRegistrations();
    _offer.reset();
    _events->dispatch(AssetsEvent::GAME_SCREEN_ASSETS_LOADED);
}

void FirstTimeLoadingController::onAssetsFailed() {
    _isFirstTimeloading = false;
    // From here a press on the fading offer is no longer heard, so it cannot complete a failed
    // load.
    _waiting.endRegistrations();
    // The offer would lead nowhere now.
    if (_offer) _popupManager->removeRequest(_offer, PopupManager::FADE_SECONDS);
    _offer.reset();
    _events->dispatch(AssetsEvent::GAME_SCREEN_ASSETS_FAILED);
}

}  // namespace rez
