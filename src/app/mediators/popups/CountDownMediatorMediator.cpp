/*
 * Collects avatars, the opponent's seat and the tutorial bot's profile as they are announced,
 * whether or not a countdown is on screen. A popup that appears later is given the stored values
 * by viewAdded, while avatar changes during its stay are passed straight on. Removing a popup
 * clears the opponent's data, so that the next countdown starts without it.
 */
#include "app/mediators/popups/CountDownMediatorMediator.hpp"

#include "app/views/common/popups/game/BettingLiveCountdownPopup.hpp"
#include "app/views/common/popups/game/PracticeCountdownPopup.hpp"
#include "app/views/common/popups/game/SecondFTUECountdownPopup.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/IMatchOpponent.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

CountDownMediatorMediator::CountDownMediatorMediator()
    : _matchManager(this, "MatchManager"),
      _configManager(this, "ConfigManager"),
      _events(this),
      _juggler(this),
      _boundUserAvatar(this, "MatchManager", &IMatchContext::userAvatar, &CountDownMediatorMediator::onUserAvatar),
      _boundOpponentAvatar(this, "MatchManager", &IMatchOpponent::opponentAvatar, &CountDownMediatorMediator::onOpponentAvatar),
      _mediation(this, PracticeCountdownPopup::CLASS, &CountDownMediatorMediator::viewAdded,
                 &CountDownMediatorMediator::viewRemoved) {}

CountDownMediatorMediator::~CountDownMediatorMediator() = default;

void CountDownMediatorMediator::postConstruct() {
    // The room may fill while the live countdown still waits behind another popup, before it hears anything.
    _events->listen(this, PlatformEvent::OPPONENT_JOINED_ROOM, &CountDownMediatorMediator::onOpponentJoinedRoom);
    // Leaving the room and the end of matching both lower the seat flag, so a live countdown shown
    // later is not told of an opponent who has gone.
    _events->listen(this, PlatformEvent::OPPONENT_LEFT_ROOM, &CountDownMediatorMediator::onOpponentGone);
    _events->listen(this, PlatformEvent::MATCHING_FINISHED, &CountDownMediatorMediator::onOpponentGone);
    // The bot is asked for a few seconds after its countdown is queued, which may still wait behind another popup.
    _events->listen(this, AppEvent::ON_RANDOM_BOT_AVATAR_READY, &CountDownMediatorMediator::onBotAvatarReady);
    // Removing a popup does not clear the bot's profile, so a profile that no tutorial countdown
    // took is dropped here.
    _events->listen(*this, PlatformEvent::BACK_TO_LOBBY, [this] { _botAvatar.reset(); });
}

void CountDownMediatorMediator::onBotAvatarReady(const BotAvatarReady& ready) {
    // A countdown on screen hears it itself.
    if (dynamic_cast<SecondFTUECountdownPopup*>(_popup) != nullptr) return;
    // A copy is stored because the reference need not outlive this call. With no popup, or one of
    // another kind, the cast above gives null and the profile waits for viewAdded.
    _botAvatar = std::make_shared<BotAvatarReady>(ready);
}

void CountDownMediatorMediator::raiseAfter(double seconds, const Event<>& event) {
    // Owned here, not by the popup: it comes whether or not the popup is still there.
    _juggler->delayCall(*this, seconds, [this, event] { _events->dispatch(event); });
}

void CountDownMediatorMediator::viewAdded(PracticeCountdownPopup& popup) {
    // Set before processView, so that an avatar announced during that call already finds the
    // popup.
    _popup = &popup;
    popup.processView(*_matchManager, *_configManager);
    if (_userAvatar) popup.setUserAvatar(_userAvatar);
    if (_opponentAvatar) popup.setOpponentAvatar(_opponentAvatar);
    if (auto* live = dynamic_cast<BettingLiveCountdownPopup*>(&popup); live != nullptr && _opponentInRoom)
        live->onOpponentJoinRoom();
    if (auto* tutorial = dynamic_cast<SecondFTUECountdownPopup*>(&popup); tutorial != nullptr && _botAvatar) {
        // Moving the pointer out leaves the member empty, so the profile is delivered once, and
        // the local keeps it alive during the call.
        const auto ready = std::move(_botAvatar);
        tutorial->onBotAvatarReady(*ready);
    }
}

void CountDownMediatorMediator::viewRemoved(PracticeCountdownPopup& popup) {
    if (_popup == &popup) _popup = nullptr;
    // The player's own avatar is kept for the next countdown; only the opponent's picture and seat
    // are forgotten.
    _opponentAvatar.reset();
    _opponentInRoom = false;
}

void CountDownMediatorMediator::onUserAvatar(const std::shared_ptr<UserAvatar>& avatar) {
    _userAvatar = avatar;
    // A null avatar replaces the stored one but is not handed on, so the popup keeps what it
    // shows.
    if (_popup && _userAvatar) _popup->setUserAvatar(_userAvatar);
}

void CountDownMediatorMediator::onOpponentAvatar(const std::shared_ptr<UserAvatar>& avatar) {
    // A rejected profile leaves the stored opponent untouched, so a null announcement does not
    // remove one accepted earlier. The address is checked for presence before it is read.
    if (!avatar || !avatar->avatar() || avatar->avatar()->empty() || avatar->isFake()) return;
    _opponentAvatar = avatar;
    if (_popup) _popup->setOpponentAvatar(_opponentAvatar);
}

}  // namespace rez
