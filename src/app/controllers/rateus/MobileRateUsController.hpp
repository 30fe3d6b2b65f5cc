#pragma once

#include <memory>
#include <string>

#include "app/controllers/rateus/RateUsController.hpp"
#include "engine/wiring/Bound.hpp"
#include "platform/events/EventData.hpp"

namespace rez {

class AbstractPopupProvider;
class AppConfigManager;
class IBrowser;
class IConnectivity;
class ILogger;
class PopupManager;
class ProgressManager;
class TutorialController;

/// The rating request on a device ("RateUsController"): after a won match, once the back end has sent its permit
/// and while the device is online, the lobby-shown chain gets the five-star popup, though not over the lobby's
/// play-button tutorial. The rating is booked as
/// "rate_us" (0 when the popup was closed); a good one leads to the store page, a poor one to support, each behind a
/// thank-you popup. The links and the prize come from the configuration; only web, mail and store links leave the
/// game, through the system's browser.
class MobileRateUsController final : public RateUsController {
public:
    MobileRateUsController();
    ~MobileRateUsController() override;

    void postConstruct() override;
    void preDestroy() override;

    bool tryRunOnLobbyShownAction() override;
    void submit(int rating) override;
    void onThankYouSubmit() override;
    void onThankYouDeclined() override;

    bool isNeedShowRateUsPopup() const { return _isNeedShowRateUsPopup; }
    int ratingVal() const { return _ratingVal; }
    const SharedJson& prize() const { return _prize; }

private:
    void setConfigReady(bool ready);
    void onRateUsPermit();

    std::shared_ptr<ILogger> _log;
    bool _isNeedShowRateUsPopup = false;
    bool _isConfigReady = false;
    std::optional<std::string> _url;
    std::optional<std::string> _email;
    SharedJson _prize;
    int _ratingVal = 0;

    Inject<AppConfigManager> _config;
    Inject<ProgressManager> _progress;
    Inject<PopupManager> _popupManager;
    Inject<AbstractPopupProvider> _popupProvider;
    Inject<IConnectivity> _network;
    Inject<IBrowser> _browser;
    Inject<TutorialController> _tutorials;
    Bound<bool> _configReady;
};

}  // namespace rez
