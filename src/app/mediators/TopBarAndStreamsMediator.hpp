#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class DisplayObject;
class EventContext;
class EventDispatcher;
class IFeatureSettings;
class IMatchStartCheck;
class AbstractPopupProvider;
class IViewsProvider;
class TopBarAndStreamsView;
class ViewManager;
struct MatchInitiation;
struct NoPayload;
struct PopupResult;
struct PopupShown;
struct TopBarMove;

/// Stands between every request to start a match and the start ("TopBarAndStreamsMediator"): it checks the
/// entrance fee, opens the low-coins store when the configuration asks for it before a match, answers
/// "resources check success" or "resources check failed", and paces the start with the top bar's slide,
/// announced as "on_start_match_flow_animation_completed". It also decides where the bar is seen (the lobbies,
/// over result scenes that ask for it), opens the coin store from BUY and stops the XP bar's animation while a
/// match runs. While a handshake waits for the slide the main layer takes no touches.
class TopBarAndStreamsMediator final : public Wireable {
public:
    TopBarAndStreamsMediator();
    ~TopBarAndStreamsMediator() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Whether a lobby's assets came last among the screens': the bar belongs on screen.
    bool isScreenWithTopBar() const { return _isScreenWithTopBar; }
    /// A handshake is open.
    bool matchInitiated() const { return _matchInitiated; }

private:
    void viewAdded(TopBarAndStreamsView& view);
    void viewRemoved(TopBarAndStreamsView& view);

    void onScreenAssets(bool withTopBar);
    void onShowTopBar(const TopBarMove& move);
    void onHideTopBar(const TopBarMove& move);
    void slideOut();

    void onTriggered(const NoPayload&, EventContext& context);
    void onInitiateMatch(const MatchInitiation& initiation);
    void startFlow();
    bool storeNeeded();
    void openStoreWait();
    void closeStoreWait();
    void onStoreClosed();
    void onPaymentPopupClosed(const PopupResult& result);
    void onStoreFailed();
    void onPopupShown(const PopupShown& shown);
    void onRematchPopupBack(const PopupShown& shown);
    void goOnFromRematch();
    bool isRematchPopup(const PopupShown& shown) const;
    void fail();
    void startAnimation();
    void onSlideEnded(const NoPayload&, EventContext& context);
    void onOpponentReady();
    void onBackToLobby();
    void endHandshake();

    bool currentScreenIsLobby() const;
    void setMainLayerTouchable(bool touchable);
    void liftView();
    std::string source() const { return _matchInitSource.value_or(std::string()); }

    TopBarAndStreamsView* _view = nullptr;
    bool _isScreenWithTopBar = false;
    bool _matchInitiated = false;
    std::optional<std::string> _matchInitSource;
    bool _playAgain = false;
    bool _matchOffered = false;
    /// The last popup put on the stage was the rematch popup: a store that closes without having shown leaves it there.
    bool _rematchShownLast = false;

    Inject<EventDispatcher> _events;
    Inject<ViewManager> _viewManager;
    Inject<IMatchStartCheck> _match;
    Inject<IFeatureSettings> _config;
    Inject<IViewsProvider> _views;
    Inject<AbstractPopupProvider> _popups;
    Bound<bool> _isConnected;
    Bound<std::weak_ptr<DisplayObject>> _currentView;
    Mediation<TopBarAndStreamsView> _mediation;
};

}  // namespace rez
