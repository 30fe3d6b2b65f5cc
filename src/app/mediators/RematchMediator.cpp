/*
 * Keeps the rematch state of two players and turns presses on the end-of-match view into match
 * starts. Room events and presses change a few flags, and updateStatus derives the buttons and
 * bubbles from them. A press listens for the handshake's answers and then dispatches
 * INITIATE_MATCH; a paid rematch is offered to the game server, and the completed animation
 * schedules dispatchPlayAgain. The flags live apart from the view, so events count while none is
 * shown, and updateStatus does nothing until the end scene is ready.
 */
#include "app/mediators/RematchMediator.hpp"

#include <nlohmann/json.hpp>

#include "app/controllers/ShareTexts.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/endgame/EndGameSequence.hpp"
#include "app/views/common/widgets/FbShareBox.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/ColorMatrixFilter.hpp"
#include "platform/enums/MatchInitSourceEnum.hpp"
#include "platform/enums/ShareStringsEnum.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/IUploadedImages.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/managers/web/configs/ConfigFeature.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/services/socialapi/ISocialService.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

using ShareTexts::setting;
using Share = ShareStringsEnum;

namespace {

constexpr std::string_view SHARING_FEATURE = "sharing";

bool isRematchSource(const MatchStartSource& source) { return source.source == MatchInitSourceEnum::REMATCH_POPUP; }

// An object's x and y are in its parent's coordinates, so the parent does the conversion. A null
// or detached object gives the origin.
Point onStage(const DisplayObject* object) {
    if (object == nullptr || object->parent() == nullptr) return {};
    return object->parent()->localToGlobal({object->x(), object->y()});
}

}  // namespace

// The game API may be unregistered, which is why it is tested before an offer is sent; the other
// services are used without such a test.
RematchMediator::RematchMediator()
    : _events(this),
      _juggler(this),
      _matchManager(this, "MatchManager"),
      _config(this, "ConfigManager"),
      _social(this, "SocialService"),
      _images(this, "UploadedImagesManager"),
      _gameApi(this, "GameApiService", InjectNeed::IfRegistered),
      _mediation(this, EndGameSequence::CLASS, &RematchMediator::viewAdded, &RematchMediator::viewRemoved) {}

RematchMediator::~RematchMediator() = default;

// These listeners last as long as the mediator, not the view, so an opponent who joins or leaves
// before the result appears is already known when it does.
void RematchMediator::postConstruct() {
    EventDispatcher& events = *_events;
    events.listen(*this, PlatformEvent::OPPONENT_JOINED_ROOM, [this] { onOpponentJoined(); });
    events.listen(*this, PlatformEvent::OPPONENT_LEFT_ROOM, [this] { onOpponentLeft(); });
    events.listen(*this, PlatformEvent::MATCHING_FINISHED, [this] { onMatchingFinished(); });
    events.listen(*this, PlatformEvent::OFFER_RECIEVED, [this] { onOfferReceived(); });
    events.listen(*this, PlatformEvent::MATCH_READY, [this] { onMatchReady(); });
    events.listen(*this, AppEvent::FINISH_COUNTDOWN, [this] { onFinishCountdown(); });
    events.listen(*this, AnimationEvent::REMATCH_SCENE_READY, [this] { onEndSceneReady(); });
    // However the player leaves the result (Home, Back), nothing of the rematch may follow into the lobby.
    events.listen(*this, PlatformEvent::BACK_TO_LOBBY, [this] { onBackToLobby(); });
}

// The delayed confirmation is removed along with the listeners, because its callback uses this
// object.
void RematchMediator::preDestroy() {
    if (_events) _events->unlistenAll(*this);
    if (_juggler) _juggler->remove(_playAgainCall);
    if (_view != nullptr) _view->unlistenAll(*this);
    _view = nullptr;
}

bool RematchMediator::isPlayAgainPending() const { return _juggler && _juggler->contains(_playAgainCall); }

// The view.

void RematchMediator::viewAdded(EndGameSequence& view) {
    _sharingFeature = _config->getFeature(SHARING_FEATURE);
    _view = &view;
    view.listen(this, ButtonEvents::TRIGGERED, &RematchMediator::onTriggered);
    // Declined by Back as by Home: the start under way is dropped at once, not only when the lobby is asked for.
    view.listen(*this, PlatformEvent::POPUP_DECLINED, [this] { abandonHandshake(); });
    // The scene may have become ready before this view came; the handler ran without a view then
    // and is run again to measure the buttons and set their state.
    if (_isEndSceneReady) onEndSceneReady();
}

void RematchMediator::viewRemoved(EndGameSequence& view) {
    view.unlistenAll(*this);
    // The pointer is cleared just for the view it refers to, so the late removal of an older view
    // leaves a newer one in place.
    if (_view == &view) _view = nullptr;
    _playNew = false;
}

// The view reports its buttons through one event, so the target's address tells which was pressed.
// Both rematch buttons, one for each layout, lead to the same handler.
void RematchMediator::onTriggered(const NoPayload& /*none*/, EventContext& context) {
    if (_view == nullptr) return;
    const DisplayObject* source = context.target();
    if (source == nullptr) return;
    if (source == _view->playAgainBtn().get() || source == _view->playAgainOnlyBtn().get()) {
        onRematchPressed();
    } else if (source == _view->playNewBtn().get()) {
        onPlayNewPressed();
    } else if (source == _view->homeBtn().get()) {
        onHomePressed();
    }
}

// The filter doubles as the mark of the greyed state: one is added when none is there, and
// disposed of before it is cleared. Repeated calls with the same value therefore stack no filters,
// which updateStatus relies on when it sets a button several times in one pass.
void RematchMediator::setEnabled(Scale3ZoneButton* button, bool isEnabled) {
    if (_view == nullptr || button == nullptr) return;
    button->setEnabled(isEnabled);
    if (isEnabled && button->filter() != nullptr) {
        button->filter()->dispose();
        button->setFilter(nullptr);
    } else if (!isEnabled && button->filter() == nullptr) {
        button->setFilter(UiFactory::getDesaturation());
    }
}

void RematchMediator::greyAll() {
    if (_view == nullptr) return;
    setEnabled(_view->playAgainBtn().get(), false);
    setEnabled(_view->playAgainOnlyBtn().get(), false);
    setEnabled(_view->playNewBtn().get(), false);
}

// The room and the game server.

void RematchMediator::onOpponentJoined() { _opponentAvailble = true; }

// An offer dies with the opponent's presence; left standing, it would be passed on with the next
// press as an opponent who is waiting.
void RematchMediator::onOpponentLeft() {
    _opponentAvailble = false;
    _matchOffered = false;
    updateStatus();
}

void RematchMediator::onMatchingFinished() {
    _matchOffered = false;
    updateStatus();
}

void RematchMediator::onOfferReceived() {
    _matchOffered = true;
    updateStatus();
}

void RematchMediator::onMatchReady() {
    _matchOffered = true;
    if (_view != nullptr) setEnabled(_view->playNewBtn().get(), false);
    updateStatus();
}

// Clearing the scene flag keeps updateStatus idle until the next end scene. The opponent's
// availability is left alone, since it follows the room and not the match.
void RematchMediator::onFinishCountdown() {
    _playRematch = false;
    _playNew = false;
    _matchOffered = false;
    _isEndSceneReady = false;
    updateStatus();
}

void RematchMediator::onEndSceneReady() {
    _isEndSceneReady = true;
    if (_view == nullptr) return;
    // In two-button mode the middle button stands hidden where the visible Rematch button is.
    _playAgainPoint = onStage(_view->playAgainOnlyBtn().get());
    _playNewPoint = onStage(_view->playNewBtn().get());
    const std::optional<std::string>& opponent = _matchManager->opponentId();
    // Without an opponent id there is nobody to play again, whatever the room events said earlier.
    if (!opponent || opponent->empty()) {
        _opponentAvailble = false;
        _matchOffered = false;
    }
    updateStatus();
}

void RematchMediator::onBackToLobby() { abandonHandshake(); }

// The buttons.

bool RematchMediator::isPayable() { return _matchManager->isUserCanBuyGame(); }

// Derives the whole display from the flags, so it may be called after any change. With nothing
// pressed, enough coins and the opponent gone, the first rule enables all three buttons and the
// last greys the two rematch buttons, leaving the new game. If rematch was pressed before the
// opponent left, the first two rules are skipped and the last shows CANT_PLAY.
void RematchMediator::updateStatus() {
    if (_view == nullptr || !_isEndSceneReady) return;
    Scale3ZoneButton* rematch = _view->playAgainBtn().get();
    Scale3ZoneButton* rematchOnly = _view->playAgainOnlyBtn().get();
    Scale3ZoneButton* playNew = _view->playNewBtn().get();
    // Later rules override earlier ones: the opponent's absence has the last word.
    if (!_playNew && !_playRematch && isPayable()) {
        setEnabled(rematch, true);
        setEnabled(rematchOnly, true);
        setEnabled(playNew, true);
    }
    if (_opponentAvailble && _playRematch && isPayable()) {
        _view->addNotificationToPlayer(PLAY_AGAIN);
        setEnabled(rematch, false);
        setEnabled(rematchOnly, false);
    }
    if (_playNew && isPayable()) {
        _view->removeNotificationFromPlayer();
        greyAll();
    }
    if (_matchOffered) _view->addNotificationToOpponent(PLAY_AGAIN);
    if (!_opponentAvailble) {
        _view->addNotificationToOpponent(CANT_PLAY);
        setEnabled(rematch, false);
        setEnabled(rematchOnly, false);
    }
}

// The last two values steer the top bar: a rematch without an offer waits for the opponent,
// whereas a rematch with an offer or a new game starts its animation at once.
void RematchMediator::initiateMatch(Point point, bool playAgain) {
    _events->dispatch(AppEvent::INITIATE_MATCH,
                      MatchInitiation{std::string(MatchInitSourceEnum::REMATCH_POPUP), point, playAgain, _matchOffered});
}

void RematchMediator::onRematchPressed() {
    // A player short of coins gets no rematch wish yet; the flag follows in
    // onResourcesCheckSuccess if the check passes later.
    if (isPayable()) _playRematch = true;
    _playNew = false;
    setEnabled(_view->playAgainBtn().get(), false);
    setEnabled(_view->playAgainOnlyBtn().get(), false);
    // The listeners must be in place before initiateMatch, because the top bar can report success
    // while that dispatch is still running.
    _events->listen(this, PlatformEvent::ON_START_MATCH_FLOW_ANIMATION_COMPLETED, &RematchMediator::onStartAnimationCompleted);
    _events->listen(this, PlatformEvent::RESOURCES_CHECK_SUCCESS, &RematchMediator::onResourcesCheckSuccess);
    _events->listen(this, PlatformEvent::USER_RESOURCES_CHECK_FAILED, &RematchMediator::onResourcesCheckFailed);
    initiateMatch(_playAgainPoint, true);
}

void RematchMediator::onPlayNewPressed() {
    _playRematch = false;
    if (isPayable()) {
        _playNew = true;
        // The old opponent's offer has no meaning for a new game, so the start goes out with
        // matchOffered false. Without enough coins both this flag and _playNew stay as they were.
        _matchOffered = false;
        _view->removeNotificationFromPlayer();
    }
    greyAll();
    // A new opponent sends no offer: a success of this start must not count as a rematch wish.
    _events->unlisten(this, PlatformEvent::RESOURCES_CHECK_SUCCESS, &RematchMediator::onResourcesCheckSuccess);
    _events->listen(this, PlatformEvent::ON_START_MATCH_FLOW_ANIMATION_COMPLETED, &RematchMediator::onStartAnimationCompleted);
    _events->listen(this, PlatformEvent::USER_RESOURCES_CHECK_FAILED, &RematchMediator::onResourcesCheckFailed);
    initiateMatch(_playNewPoint, false);
}

void RematchMediator::onHomePressed() {
    abandonHandshake();
    _view->removeNotificationFromPlayer();
    EndGameSequence& view = *_view;
    greyAll();
    // The share reads the tick box through _view, so it comes before the decline, which may take
    // the view away. The decline also reaches the POPUP_DECLINED listener, where dropping the
    // handshake a second time changes nothing.
    shareVictory();
    view.decline();
}

// The handlers are removed one by one, since dropping everything this object listens to would also
// end the room events set up in postConstruct. It may run with no handshake under way.
void RematchMediator::abandonHandshake() {
    if (_events) {
        _events->unlisten(this, PlatformEvent::ON_START_MATCH_FLOW_ANIMATION_COMPLETED,
                          &RematchMediator::onStartAnimationCompleted);
        _events->unlisten(this, PlatformEvent::RESOURCES_CHECK_SUCCESS, &RematchMediator::onResourcesCheckSuccess);
        _events->unlisten(this, PlatformEvent::USER_RESOURCES_CHECK_FAILED, &RematchMediator::onResourcesCheckFailed);
    }
    if (_juggler) _juggler->remove(_playAgainCall);
}

// The handshake's answers.

void RematchMediator::onResourcesCheckSuccess(const MatchStartSource& source) {
    // Only the rematch's own start answers here; any other start keeps the wait.
    if (!isRematchSource(source)) return;
    // One success sends one offer; a further press sets the listener again.
    _events->unlisten(this, PlatformEvent::RESOURCES_CHECK_SUCCESS, &RematchMediator::onResourcesCheckSuccess);
    // The fee is paid now, also when coins were bought after the press: the offer that follows is a rematch wish.
    _playRematch = true;
    updateStatus();
    // The offer goes out after the check has passed, so the opponent is not invited to a match
    // this player cannot enter.
    if (_gameApi) _gameApi->matchOffer();
}

// The failure carries no source, so any failed check ends all three waits. The buttons come back
// through updateStatus, and so just when no wish is standing and the player can pay.
void RematchMediator::onResourcesCheckFailed() {
    _events->unlisten(this, PlatformEvent::ON_START_MATCH_FLOW_ANIMATION_COMPLETED, &RematchMediator::onStartAnimationCompleted);
    _events->unlisten(this, PlatformEvent::RESOURCES_CHECK_SUCCESS, &RematchMediator::onResourcesCheckSuccess);
    _events->unlisten(this, PlatformEvent::USER_RESOURCES_CHECK_FAILED, &RematchMediator::onResourcesCheckFailed);
    updateStatus();
}

void RematchMediator::onStartAnimationCompleted(const MatchStartSource& source) {
    if (!isRematchSource(source)) return;
    _events->unlisten(this, PlatformEvent::ON_START_MATCH_FLOW_ANIMATION_COMPLETED, &RematchMediator::onStartAnimationCompleted);
    _events->unlisten(this, PlatformEvent::USER_RESOURCES_CHECK_FAILED, &RematchMediator::onResourcesCheckFailed);
    // Removing an earlier call first keeps at most one confirmation waiting, so two completed
    // animations cannot confirm twice.
    _juggler->remove(_playAgainCall);
    _playAgainCall = _juggler->delayCall(*this, PLAY_AGAIN_DELAY_S, [this] { dispatchPlayAgain(); });
}

void RematchMediator::dispatchPlayAgain() {
    // The wish is copied before anything below can change the flags. A rematch gives playAgain
    // true, a new game false, and the receiver tells the two apart by this value.
    const PopupResult result{.playAgain = _playRematch};
    // Posted first: the confirmation sends the view on its way out.
    shareVictory();
    if (_view != nullptr) {
        _view->confirm(result);
    } else {
        // With no view to confirm, the event is raised directly, so the next match still starts.
        _events->dispatch(PlatformEvent::PLAY_AGAIN, result);
    }
    // The flags are cleared after the confirmation, so the next result begins without this one's
    // wishes.
    _playRematch = false;
    _matchOffered = false;
    _playNew = false;
}

// The win share.

void RematchMediator::shareVictory() {
    if (_view == nullptr) return;
    const std::shared_ptr<FbShareBox>& box = _view->shareBox();
    if (!box || !box->checked()) return;
    if (!_sharingFeature || !_sharingFeature->enabled()) return;
    const ConfigFeature& sharing = *_sharingFeature;
    const std::shared_ptr<UserAvatar>& avatar = _matchManager->userAvatar();
    // A player without an avatar gets an empty name in the texts, and a missing picture likewise
    // becomes an empty string; neither stops the post.
    const std::string name = avatar ? avatar->name() : std::string();
    FeedStory story;
    story.message = ShareTexts::fill(setting(sharing, Share::TITLE_WIN), {{Share::TEMPLATE_FIRST_NAME, name}});
    story.description = ShareTexts::fill(setting(sharing, Share::MESSAGE_WIN), {{Share::TEMPLATE_FIRST_NAME, name}});
    story.picture = _images->getImageURLFor(Share::IMAGE_ID_WIN).value_or("");
    story.link = ShareTexts::landingLink(sharing, Share::SHARE_TYPE_WIN);
    // The network's answer changes nothing here.
    _social->share(story, *this, {});
}

}  // namespace rez
