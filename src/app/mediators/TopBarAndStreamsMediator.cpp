/*
 * Shows or hides the top bar to suit the screen and runs the match-start handshake for whoever
 * dispatches INITIATE_MATCH. A start first checks whether the store must be offered; if not, it
 * slides the bar in, or waits for the opponent when a rematch has no offer yet. The requester
 * hears the result as RESOURCES_CHECK_SUCCESS, USER_RESOURCES_CHECK_FAILED and
 * ON_START_MATCH_FLOW_ANIMATION_COMPLETED. A store visit interrupts the start, which resumes from
 * the stored source and flags. The main layer's touches are switched off for the slide and must be
 * given back on the ways out.
 */
#include "app/mediators/TopBarAndStreamsMediator.hpp"

#include <nlohmann/json.hpp>

#include "app/controllers/IAppScreens.hpp"
#include "app/providers/IViewsProvider.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/topbar/BalanceWidget.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"
#include "app/views/common/topbar/XpWidget.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "platform/enums/ConfigFeaturesEnum.hpp"
#include "platform/enums/MatchInitSourceEnum.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/AssetsEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/common/IFeatureSettings.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/IMatchStartCheck.hpp"
#include "platform/ui/AnimatedZoneButton.hpp"
#include "platform/ui/ButtonStates.hpp"

namespace rez {

namespace {

constexpr std::string_view SHOW_STORE_BEFORE_MATCH = "showStoreBeforeMatch";

}  // namespace

TopBarAndStreamsMediator::TopBarAndStreamsMediator()
    : _events(this),
      _viewManager(this),
      _match(this, "MatchManager"),
      _config(this, "ConfigManager"),
      _views(this, "ViewsProvider"),
      _popups(this, "PopupProvider"),
      _isConnected(this, "NetworkManager", &IConnectivity::isConnected),
      _currentView(this, "AppController", &IAppScreens::currentView),
      _mediation(this, TopBarAndStreamsView::CLASS, &TopBarAndStreamsMediator::viewAdded,
                 &TopBarAndStreamsMediator::viewRemoved) {}

TopBarAndStreamsMediator::~TopBarAndStreamsMediator() = default;

// These listeners outlast the view: the screen's kind and the last popup shown have to be known
// even while there is no overlay.
void TopBarAndStreamsMediator::postConstruct() {
    EventDispatcher& events = *_events;
    events.listen(*this, AssetsEvent::LOBBY_SCREEN_ASSETS_LOADED, [this] { onScreenAssets(true); });
    events.listen(*this, AssetsEvent::LOBBY_TOURNAMENT_SCREEN_ASSETS_LOADED, [this] { onScreenAssets(true); });
    events.listen(*this, AssetsEvent::LOGIN_SCREEN_ASSETS_LOADED, [this] { onScreenAssets(false); });
    events.listen(*this, AssetsEvent::GAME_SCREEN_ASSETS_LOADED, [this] { onScreenAssets(false); });
    events.listen(this, AppEvent::SHOW_TOP_BAR, &TopBarAndStreamsMediator::onShowTopBar);
    events.listen(this, AppEvent::HIDE_TOP_BAR, &TopBarAndStreamsMediator::onHideTopBar);
    events.listen(this, PlatformEvent::PLAY_AGAIN, &TopBarAndStreamsMediator::slideOut);
    events.listen(this, PlatformEvent::POPUP_ADDED_TO_STAGE, &TopBarAndStreamsMediator::onPopupShown);
}

void TopBarAndStreamsMediator::preDestroy() {
    if (_events) _events->unlistenAll(*this);
}

void TopBarAndStreamsMediator::viewAdded(TopBarAndStreamsView& view) {
    _view = &view;
    // The overlay comes with the first screen, whose assets were announced before it existed.
    view.setVisible(_isScreenWithTopBar);
    view.setTouchable(_isScreenWithTopBar);
    if (_isScreenWithTopBar) view.showTopBar();

    view.listen(this, ButtonEvents::TRIGGERED, &TopBarAndStreamsMediator::onTriggered);
    EventDispatcher& events = *_events;
    events.listen(this, AppEvent::INITIATE_MATCH, &TopBarAndStreamsMediator::onInitiateMatch);
    events.listen(this, PlatformEvent::BACK_TO_LOBBY, &TopBarAndStreamsMediator::onBackToLobby);
    // XpWidget's animation switch is static, so it holds without a particular widget: off when a
    // match is ready, on again with its result.
    events.listen(*this, AppEvent::MATCH_READY, [this] {
        XpWidget::setUpdateWithAnimation(false);
        slideOut();
    });
    events.listen(*this, AppEvent::USER_WINS, [] { XpWidget::setUpdateWithAnimation(true); });
    events.listen(*this, AppEvent::USER_LOST, [] { XpWidget::setUpdateWithAnimation(true); });
    events.listen(*this, AppEvent::SHOW_LOBBY, [this] {
        if (_view != nullptr) _view->showTopBar(true);
    });
}

void TopBarAndStreamsMediator::viewRemoved(TopBarAndStreamsView& view) {
    view.unlistenAll(*this);
    EventDispatcher& events = *_events;
    // Removal goes by name, because unlistenAll would also take the listeners from postConstruct.
    // An event added in viewAdded has to be added here too, or it would be heard twice after the
    // next view.
    for (const EventName name :
         {EventName(AppEvent::INITIATE_MATCH), EventName(PlatformEvent::BACK_TO_LOBBY), EventName(AppEvent::MATCH_READY),
          EventName(AppEvent::USER_WINS), EventName(AppEvent::USER_LOST), EventName(AppEvent::SHOW_LOBBY)}) {
        events.unlistenName(*this, name.name);
    }
    _view = nullptr;
}

void TopBarAndStreamsMediator::onScreenAssets(bool withTopBar) {
    // Stored before the view is tested, as viewAdded reads it when the overlay arrives later.
    _isScreenWithTopBar = withTopBar;
    if (_view == nullptr) return;
    _view->setTouchable(withTopBar);
    _view->setVisible(withTopBar);
    if (withTopBar) {
        liftView();
        _view->showTopBar(true);
    } else {
        _view->hideTopBar(true);
    }
}

void TopBarAndStreamsMediator::onShowTopBar(const TopBarMove& move) {
    if (_view == nullptr) return;
    _view->setTouchable(true);
    _view->setVisible(true);
    // A bar that is already showing keeps its place in the layer; one that was hidden comes back
    // on top.
    if (!_view->isTopBatShowing()) liftView();
    _view->showTopBar(move.withAnimation);
}

void TopBarAndStreamsMediator::onHideTopBar(const TopBarMove& move) {
    if (_view != nullptr) _view->hideTopBar(move.withAnimation);
}

void TopBarAndStreamsMediator::slideOut() {
    if (_view != nullptr) _view->hideTopBar(true);
}

void TopBarAndStreamsMediator::onTriggered(const NoPayload&, EventContext& context) {
    const std::shared_ptr<BalanceWidget> balance = _view != nullptr ? _view->balanceWidget() : nullptr;
    // Other buttons in the overlay trigger the same event, so just the balance's buy button
    // passes. The store stays shut offline and during the tutorial.
    if (!balance || context.target() != balance->buyButton().get()) return;
    if (!*_isConnected || IGameMode::isTutorial(_match->gameMode())) return;
    _events->dispatch(StoreEvent::FETCH_COIN_STORE, StoreInvocation{"widget"});
}

void TopBarAndStreamsMediator::onInitiateMatch(const MatchInitiation& initiation) {
    liftView();
    // The source and flags are set before startFlow, which reads them. A start that gives no value
    // for playAgain or matchOffered, such as the offline popup's, leaves them false as
    // endHandshake set them.
    _matchInitiated = true;
    _matchInitSource = initiation.source;
    if (initiation.playAgain) _playAgain = *initiation.playAgain;
    if (initiation.matchOffered) _matchOffered = *initiation.matchOffered;
    // Locked before startFlow, because its store and waiting branches unlock the layer again; in
    // the reverse order those branches would leave the screen dead to touches.
    setMainLayerTouchable(false);
    startFlow();
    if (_view != nullptr && !_view->visible()) _view->setVisible(true);
}

void TopBarAndStreamsMediator::startFlow() {
    if (storeNeeded()) {
        setMainLayerTouchable(true);
        openStoreWait();
        return;
    }
    // A rematch with playAgain true and matchOffered false waits for MATCH_READY; with an offer at
    // hand, or for a new game, where playAgain is false, the slide starts now.
    const bool waitForOpponent = _playAgain && !_matchOffered;
    if (waitForOpponent) {
        // The rematch popup stays usable while the opponent has not answered.
        setMainLayerTouchable(true);
        _events->listen(this, PlatformEvent::MATCH_READY, &TopBarAndStreamsMediator::onOpponentReady);
    } else {
        startAnimation();
    }
    // Sent in the waiting case too: it is what makes the rematch side send its offer, which the
    // opponent has to see before answering. The MATCH_READY listener is already in place by then.
    _events->dispatch(PlatformEvent::RESOURCES_CHECK_SUCCESS, MatchStartSource{source()});
}

// The store comes up just when the feature is enabled, its setting is a real boolean true and the
// player cannot pay. A missing key, or a value such as 1 or "true" in quotes, counts as off, and
// the start goes on whatever the balance.
bool TopBarAndStreamsMediator::storeNeeded() {
    const nlohmann::json* settings = _config->enabledFeatureSettings(ConfigFeaturesEnum::OUT_OF_COINS);
    if (settings == nullptr || !settings->is_object()) return false;
    const auto wanted = settings->find(SHOW_STORE_BEFORE_MATCH);
    if (wanted == settings->end() || !wanted->is_boolean() || !wanted->get<bool>()) return false;
    return !_match->isUserCanBuyGame();
}

void TopBarAndStreamsMediator::openStoreWait() {
    // The store may answer while it is being asked (no offer to make, or its data failed at once): listen first.
    _events->listen(this, StoreEvent::COIN_STORE_CLOSED, &TopBarAndStreamsMediator::onStoreClosed);
    _events->listen(this, StoreEvent::LOW_COINS_STORE_CLOSED, &TopBarAndStreamsMediator::onStoreClosed);
    _events->listen(this, StoreEvent::FETCH_STORE_FAILED, &TopBarAndStreamsMediator::onStoreFailed);
    _events->listen(this, StoreEvent::PAYMENT_SUCCESS_POPUP_CLOSED, &TopBarAndStreamsMediator::onPaymentPopupClosed);
    // Outside the lobby the bar leaves before the store opens; startAnimation brings it back when
    // the start goes on.
    if (!currentScreenIsLobby()) slideOut();
    _events->dispatch(StoreEvent::FETCH_LOW_COINS_STORE, StoreInvocation{source()});
}

// Mirrors openStoreWait: a store event added there needs its removal here, or a later, unrelated
// store visit would resume an old start.
void TopBarAndStreamsMediator::closeStoreWait() {
    _events->unlisten(this, StoreEvent::COIN_STORE_CLOSED, &TopBarAndStreamsMediator::onStoreClosed);
    _events->unlisten(this, StoreEvent::LOW_COINS_STORE_CLOSED, &TopBarAndStreamsMediator::onStoreClosed);
    _events->unlisten(this, StoreEvent::FETCH_STORE_FAILED, &TopBarAndStreamsMediator::onStoreFailed);
    _events->unlisten(this, StoreEvent::PAYMENT_SUCCESS_POPUP_CLOSED, &TopBarAndStreamsMediator::onPaymentPopupClosed);
}

// Payment popups for other stores leave the wait as it is.
void TopBarAndStreamsMediator::onPaymentPopupClosed(const PopupResult& result) {
    if (result.storeType == "coins_store" || result.storeType == "low_coins_store") onStoreClosed();
}

// Resumes a start according to where it came from, once the store is done with. The wait is closed
// first, so a second closing event from the same visit does not resume it twice.
void TopBarAndStreamsMediator::onStoreClosed() {
    closeStoreWait();
    // After "back to lobby" there is no start left to go on with.
    if (!_matchInitSource) return;
    const std::string& from = *_matchInitSource;
    if (from == MatchInitSourceEnum::REMATCH_POPUP) {
        // The flag still being set means no other popup has been shown since the rematch popup, so
        // no return to the screen is to be expected.
        if (_rematchShownLast) {
            // No store came up over it: the check goes on at once.
            goOnFromRematch();
            return;
        }
        // The store pushed the rematch popup back into the queue: the check waits until it is on screen again.
        _events->listen(this, PlatformEvent::POPUP_ADDED_TO_STAGE, &TopBarAndStreamsMediator::onRematchPopupBack);
        return;
    }
    if (from != MatchInitSourceEnum::LOBBY && from != MatchInitSourceEnum::TOURNAMENT_LOBBY) return;
    // Checked here because startFlow would open the store again for a player who closed it without
    // buying. Still short of coins means failure; enough coins means the flow runs from the top.
    if (storeNeeded()) {
        fail();
        return;
    }
    setMainLayerTouchable(true);
    startFlow();
}

bool TopBarAndStreamsMediator::isRematchPopup(const PopupShown& shown) const {
    // Popup classes are compared by address; the null test keeps a popup without a class from
    // counting as a match.
    return shown.popupClass != nullptr && shown.popupClass == &_popups->rematchPopup();
}

void TopBarAndStreamsMediator::onPopupShown(const PopupShown& shown) {
    // Updated for each popup and before the view is tested, so any popup shown later turns it
    // false; onStoreClosed reads this to learn whether something covered the rematch popup.
    _rematchShownLast = isRematchPopup(shown);
    if (_view == nullptr || !_rematchShownLast) return;
    // The balance and XP show over the rematch screen, above the popup and its dimming.
    _view->setVisible(true);
    _view->setTouchable(true);
    liftView();
    _view->showTopBar(true);
}

void TopBarAndStreamsMediator::onRematchPopupBack(const PopupShown& shown) {
    // Other popups may come up first; they leave the listener in place.
    if (!isRematchPopup(shown)) return;
    _events->unlisten(this, PlatformEvent::POPUP_ADDED_TO_STAGE, &TopBarAndStreamsMediator::onRematchPopupBack);
    goOnFromRematch();
}

void TopBarAndStreamsMediator::goOnFromRematch() {
    if (!_matchInitSource) return;
    if (storeNeeded()) {
        fail();
        return;
    }
    liftView();
    startFlow();
}

// The layer needs no unlocking here, as startFlow gave touches back before the store was asked.
void TopBarAndStreamsMediator::onStoreFailed() {
    closeStoreWait();
    endHandshake();
    _events->dispatch(PlatformEvent::USER_RESOURCES_CHECK_FAILED);
}

void TopBarAndStreamsMediator::fail() {
    _events->dispatch(PlatformEvent::USER_RESOURCES_CHECK_FAILED);
    endHandshake();
    setMainLayerTouchable(true);
}

void TopBarAndStreamsMediator::startAnimation() {
    if (_view == nullptr) return;
    // The listener is set before the slide is requested, so an end reported at once is still
    // heard.
    _view->listen(this, AnimationEvent::TOPBAR_ANIMATION_COMPLETED, &TopBarAndStreamsMediator::onSlideEnded);
    _view->showTopBar(true);
}

void TopBarAndStreamsMediator::onSlideEnded(const NoPayload&, EventContext& context) {
    // Heard once per start: the bar also slides for plain screen changes, and their ends must not
    // pass for a started match.
    if (_view != nullptr)
        _view->unlisten(this, AnimationEvent::TOPBAR_ANIMATION_COMPLETED, &TopBarAndStreamsMediator::onSlideEnded);
    context.stopPropagation();
    if (!currentScreenIsLobby()) slideOut();
    // A return to the lobby during the slide has cleared this flag, so no completion is announced
    // for the abandoned start.
    if (_matchInitiated) {
        _events->dispatch(PlatformEvent::ON_START_MATCH_FLOW_ANIMATION_COMPLETED, MatchStartSource{source()});
        endHandshake();
    }
    // Also after a "back to lobby" during the slide: the lobby that follows must take touches.
    setMainLayerTouchable(true);
}

void TopBarAndStreamsMediator::onOpponentReady() {
    _events->unlisten(this, PlatformEvent::MATCH_READY, &TopBarAndStreamsMediator::onOpponentReady);
    // The flags are tested again because the handshake may have ended during the wait, in which
    // case playAgain is false and no slide follows.
    if (_playAgain && !_matchOffered) startAnimation();
}

void TopBarAndStreamsMediator::onBackToLobby() {
    if (_view != nullptr) {
        if (const std::shared_ptr<BalanceWidget> balance = _view->balanceWidget()) balance->setEnabled(true);
    }
    endHandshake();
    // Forgetting the source is what stops a store that closes later from resuming this start; its
    // listeners may still be waiting.
    _matchInitSource.reset();
    _events->unlisten(this, PlatformEvent::MATCH_READY, &TopBarAndStreamsMediator::onOpponentReady);
    _events->unlisten(this, PlatformEvent::POPUP_ADDED_TO_STAGE, &TopBarAndStreamsMediator::onRematchPopupBack);
    setMainLayerTouchable(true);
}

// Resets the flags so that the next start does not inherit them, but keeps _matchInitSource; only
// a return to the lobby clears that.
void TopBarAndStreamsMediator::endHandshake() {
    _matchInitiated = false;
    _playAgain = false;
    _matchOffered = false;
}

// The current view is held weakly, so a screen that is gone counts as no lobby. The test goes
// through isA, which lets a class derived from either lobby screen count as well, and a lobby
// class the provider lacks is skipped.
bool TopBarAndStreamsMediator::currentScreenIsLobby() const {
    const std::shared_ptr<DisplayObject> screen = _currentView.value().lock();
    const ClassDescriptor* shown = screen ? screen->classDescriptor() : nullptr;
    if (shown == nullptr) return false;
    for (const ViewClass* lobby : {_views->LobbyOneVsOneScreen(), _views->LobbyTournamentScreen()}) {
        if (lobby != nullptr && shown->isA(*lobby)) return true;
    }
    return false;
}

// A start turns touches off; the slide's end, the store, the wait for the opponent, a failure and
// a return to the lobby turn them on again. A new way out of the handshake has to do the same.
void TopBarAndStreamsMediator::setMainLayerTouchable(bool touchable) {
    _viewManager->layer(ViewManager::MAIN_LAYER).setTouchable(touchable);
}

// The last child is drawn on top: with 3 children the view moves to index 2. A view not yet on a
// layer is left alone.
void TopBarAndStreamsMediator::liftView() {
    if (_view == nullptr || _view->parent() == nullptr) return;
    Container& layer = *_view->parent();
    layer.setChildIndex(_view, layer.numChildren() - 1);
}

}  // namespace rez
