#pragma once

#include "app/controllers/IFirstTimeLoading.hpp"
#include "engine/core/Owner.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/ui/IPopup.hpp"

namespace rez {

class AbstractPopupProvider;
class AppConfigManager;
class EventDispatcher;
class PopupManager;
struct TutorialDialogOptions;

/// Opens the first tutorial game behind a short offer ("FirstTimeLoadingController"): it queues the offer and
/// waits both for the player's press and for the table's files, in either order, before it reports the table's
/// files in ("game screen assets loaded"), so the table opens on the later of the two. A failed load ends the
/// wait at once ("game screen assets failed") and takes the offer away. Each `showPopup` starts a wait of its
/// own, so a later new player in the same run is led in the same way.
class FirstTimeLoadingController final : public Wireable, public IFirstTimeLoading {
public:
    FirstTimeLoadingController();
    ~FirstTimeLoadingController() override;

    void postConstruct() override;
    void preDestroy() override;

    void showPopup() override;
    bool isFirstTimeloading() const override { return _isFirstTimeloading; }

    /// The offer's texts: the defaults, each replaced by the tutorial settings' own text when the feature is on
    /// and that text is there and not empty.
    std::shared_ptr<TutorialDialogOptions> offerTexts() const;

private:
    void listenForTheWait();
    void onPopupConfirmed();
    void onAssetsCompleted();
    void onAssetsFailed();
    void completeWhenBothDone();

    bool _isFirstTimeloading = false;
    bool _assetsReady = false;
    bool _popupConfirmed = false;
    /// The offer's request, by which the queue knows it.
    SharedPopupOptions _offer;
    Owner _waiting;

    Inject<PopupManager> _popupManager;
    Inject<EventDispatcher> _events;
    Inject<AbstractPopupProvider> _popupProvider;
    Inject<AppConfigManager> _configManager;
};

}  // namespace rez
