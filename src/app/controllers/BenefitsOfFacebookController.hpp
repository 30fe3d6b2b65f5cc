#pragma once

#include <memory>

#include "app/controllers/ISocialLoginBonus.hpp"
#include "app/views/common/popups/socialoffer/BenefitsOfFacebookOptions.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class AbstractPopupProvider;
class AppConfigManager;
class EventDispatcher;
class IMatchStartCheck;
class PopupManager;
class RespBenefitsFacebookVO;
class ServerApiExt;
class TutorialController;
struct LevelChange;
struct ServerReply;

/// The offer to a guest to log in with the social network ("BenefitsOfFacebookController"): it keeps the back end's
/// texts and bonus ("/facebook/benefits") current once a login and the REST client are there and at each level,
/// and opens the offer when a guest's out-of-coins store closes while the match is still unaffordable, or when
/// asked (the message center's gift button). A social login takes the offer away.
class BenefitsOfFacebookController final : public Wireable, public ISocialLoginBonus {
public:
    static constexpr int POPUP_PRIORITY = 6;
    static constexpr std::string_view POPUP_TOKEN = "message-center";

    BenefitsOfFacebookController();
    ~BenefitsOfFacebookController() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Guests only: fetches the texts and opens the offer with them.
    void showBenefitsPopup() override;
    int facebookLoginBonus() const override { return _options->bonus; }
    /// The texts the next offer opens with.
    const BenefitsOfFacebookOptions& options() const { return *_options; }

private:
    void onGuestLogin(const ServerReply& reply);
    void onServiceLogin();
    void onServerExtReady();
    void onLoginInfoReady();
    void onLevelChanged(const LevelChange& change);
    void onFetchLowCoinsStore();
    void onOutOfCoinsStoreClosed();
    void onShowLobby();
    void fetchInBackground();
    void take(const RespBenefitsFacebookVO& reply);

    /// Shared with the offers already asked for, so that a reply rewrites a copy: each offer keeps what it opened with.
    std::shared_ptr<BenefitsOfFacebookOptions> _options = std::make_shared<BenefitsOfFacebookOptions>();
    bool _serverExtReady = false;
    bool _isLoginInfoReady = false;

    Inject<PopupManager> _popupManager;
    Inject<EventDispatcher> _events;
    Inject<IMatchStartCheck> _match;
    Inject<AbstractPopupProvider> _popupProvider;
    Inject<AppConfigManager> _config;
    Inject<TutorialController> _tutorials;
    Inject<ServerApiExt> _api;
};

}  // namespace rez
