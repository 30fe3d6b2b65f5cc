/*
 * Keeps the player's messages and askable friends, and turns back-end replies, bound values and
 * button presses into status events and queued popups. Messages and friends load apart, and
 * tryReady joins them by game id once the friends are known. Accepting a message clears the ready
 * flag, and the reload that follows sets it again. A request to friends splits into two halves,
 * one through the back end and one through the network's dialog, and the friends event goes out
 * when both are done. Notification texts only raise flags, which later lobby showings spend one
 * popup at a time.
 */
#include "app/models/MessageCenterModel.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

#include "app/controllers/FriendsController.hpp"
#include "app/controllers/IGameStartTutorial.hpp"
#include "app/controllers/ISocialLoginBonus.hpp"
#include "app/controllers/PermissionsRequestController.hpp"
#include "app/models/vo/Message.hpp"
#include "app/models/vo/UserFriendVO.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/enums/AppTrackingEventsEnum.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/MessageCenterEvent.hpp"
#include "platform/features/events/SocialServiceEvent.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/managers/common/IUploadedImages.hpp"
#include "platform/managers/common/UserTrackingManager.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/IMatchStartCheck.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/managers/web/configs/ConfigFeature.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/services/socialapi/ISocialService.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

constexpr std::string_view MESSAGING_FEATURE = "messaging";
constexpr std::string_view INVITE_FEATURE = "invite_friends";
constexpr std::string_view MESSAGE_CENTER_SETTINGS = "message_center";
constexpr std::string_view INVITE_LOGO_IMAGE = "inviteRezavovovLogo";
constexpr std::string_view COINS_CLASS = "coins";
constexpr std::string_view MESSAGE_CENTER_ATLAS = "message-center";
constexpr std::string_view COUNTDOWN_ATLAS = "countdown-popup";
// What the recipients' game is told the request is; the quotes are the wire's own.
constexpr std::string_view REQUEST_DIALOG_DATA = "{'type':'request'}";
constexpr std::string_view INVITE_DIALOG_DATA = "{'type':'invite_response'}";
constexpr int SECONDS_PER_MINUTE = 60;

// The placeholders shown blurred to a player who cannot see the friends.
constexpr const char* FAKE_NAMES[] = {"Somebody FakeName", "Noone NonameAtall"};
constexpr const char* FAKE_PICTURES[] = {"fake-1", "fake-2"};

// Takes null and non-objects and answers null for them, so lookups can be chained without a test
// at each level. The result points into the given object and must not outlive it.
const nlohmann::json* memberOf(const nlohmann::json* object, std::string_view key) {
    if (object == nullptr || !object->is_object()) return nullptr;
    const auto found = object->find(key);
    return found != object->end() ? &*found : nullptr;
}

/// A positive whole count of minutes; anything else keeps the default.
int minutesOr(const nlohmann::json* settings, std::string_view key, int fallback) {
    const nlohmann::json* value = memberOf(settings, key);
    if (value == nullptr || !value->is_number()) return fallback;
    const double minutes = value->get<double>();
    // The range is tested before the cast, so the value always fits an int: 2.5 becomes 2, while
    // 0.5, -3 and 2,000,000 give the fallback.
    return minutes >= 1 && minutes <= 1'000'000 ? static_cast<int>(minutes) : fallback;
}

std::string joined(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) text += (text.empty() ? "" : ",") + id;
    return text;
}

// Compares the pointers, not the ids: a friend is found only if the list holds the very same
// object.
bool contains(const FriendList& list, const std::shared_ptr<UserFriendVO>& friendVO) {
    return std::find(list.begin(), list.end(), friendVO) != list.end();
}

}  // namespace

MessageCenterModel::MessageCenterModel(std::string defaultSenderPicture)
    : _defaultSenderPicture(std::move(defaultSenderPicture)),
      _log(Logging::getLogger<MessageCenterModel>()),
      _events(this),
      _bindings(this),
      _clock(this),
      _benefits(this, "BenefitsOfFacebookController", InjectNeed::IfRegistered),
      _social(this, "SocialService"),
      _tracking(this, "UserTracking"),
      _tutorials(this, "TutorialController"),
      _api(this, "ApiService"),
      _popupProvider(this, "PopupProvider"),
      _popupManager(this, "PopupManager"),
      _config(this, "ConfigManager"),
      _images(this, "UploadedImagesManager"),
      _match(this, "MatchManager"),
      _friends(this, "FriendsController"),
      _boundConnected(this, "NetworkManager", &IConnectivity::isConnected, &MessageCenterModel::isConnected),
      _boundPermission(this, "PermissionsController", &PermissionsRequestController::friendsPermissionGranted,
                       &MessageCenterModel::friendsPermissionGranted),
      _boundConfigReady(this, "ConfigManager", &AppConfigManager::configReady, &MessageCenterModel::configReady),
      _boundGuestMode(this, "ConfigManager", &AppConfigManager::guestMode, &MessageCenterModel::guestMode),
      _boundFriends(this, "FriendsController", &FriendsController::allFriends, &MessageCenterModel::allFriends) {}

MessageCenterModel::~MessageCenterModel() = default;

// These listeners last as long as the model. The short-of-coins steps add others for a while, and
// the unlistenAll in preDestroy drops those too if they are still waiting.
void MessageCenterModel::postConstruct() {
    _events->listen(this, MessageCenterEvent::MESSAGES_RECEIVED, &MessageCenterModel::onMessages);
    _events->listen(this, MessageCenterEvent::MESSAGES_RECEIVED_FAILED, &MessageCenterModel::onMessagesFailed);
    _events->listen(this, MessageCenterEvent::MESSAGE_ACCEPTED, &MessageCenterModel::onAccepted);
    _events->listen(this, MessageCenterEvent::MESSAGE_ACCEPTED_FAILED, &MessageCenterModel::onAcceptFailed);
    _events->listen(this, MessageCenterEvent::MESSAGE_SEND_SUCCESS, &MessageCenterModel::onSendSuccess);
    _events->listen(this, MessageCenterEvent::MESSAGE_SEND_FAILED, &MessageCenterModel::onSendFailed);
    _events->listen(this, SocialServiceEvent::SENDING_REQUEST_SUCCESS, &MessageCenterModel::onDialogSuccess);
    _events->listen(this, SocialServiceEvent::SENDING_REQUEST_FAILED, &MessageCenterModel::onDialogFailed);
    // The model hears its own event here: allFriends and the end of a request both dispatch it,
    // and onFriendsUpdated uses it to open the popup that a guest's gift press left pending.
    _events->listen(this, MessageCenterEvent::MESSAGE_CENTER_FRIENDS_UPDATED, &MessageCenterModel::onFriendsUpdated);
    _events->listen(this, MessageCenterEvent::MESSAGE_CENTER_CLOSED, &MessageCenterModel::onClosed);
    _events->listen(this, StoreEvent::FETCH_LOW_COINS_STORE, &MessageCenterModel::onLowCoinsStore);
    _events->listen(this, PlatformEvent::APP_INVOKED_FROM_NOTIFICATION, &MessageCenterModel::onNotification);
}

void MessageCenterModel::preDestroy() { _events->unlistenAll(*this); }

// ---- Bound values ----

void MessageCenterModel::isConnected(bool connected) { _isConnected = connected; }

void MessageCenterModel::friendsPermissionGranted(bool granted) {
    _isHasPermission = granted;
    updateBlurredState();
}

void MessageCenterModel::guestMode(bool guest) {
    _isGuest = guest;
    updateBlurredState();
}

void MessageCenterModel::configReady(bool ready) {
    if (ready) readConfiguration();
}

// Runs after either of its two inputs changes and dispatches each time, even when the result is
// the same as before. A logged-in player without the permission is blurred just like a guest.
void MessageCenterModel::updateBlurredState() {
    _isNeedToBlurAndDisableList = _isGuest || !_isHasPermission;
    _events->dispatch(MessageCenterEvent::TOGGLE_MESSAGE_CENTER_LIST, MessageCenterListToggle{_isNeedToBlurAndDisableList});
}

void MessageCenterModel::readConfiguration() {
    // A missing or disabled feature leaves the intervals, the reward and the enabled flag as they
    // were; nothing here turns the flag off again.
    const std::shared_ptr<const ConfigFeature> messaging = _config->getFeature(MESSAGING_FEATURE);
    if (messaging && messaging->enabled()) {
        _isMessageCenterEnabled = true;
        const nlohmann::json* settings = messaging->settings().get();
        // The request interval is the one the back end calls "sendInterval".
        _requestIntervalMinutes = minutesOr(settings, "sendInterval", _requestIntervalMinutes);
        _dailyIntervalMinutes = minutesOr(settings, "showDailyInterval", _dailyIntervalMinutes);
        if (const nlohmann::json* rewards = memberOf(settings, "inviteResponseAttachments"); rewards && rewards->is_array()) {
            for (const nlohmann::json& reward : *rewards) {
                const nlohmann::json* classId = memberOf(&reward, "classId");
                const nlohmann::json* value = memberOf(&reward, "value");
                // The first coins entry with a numeric value wins. An entry of another class, or
                // one whose value is no number, is passed over and the search goes on.
                if (classId && classId->is_string() && classId->get<std::string>() == COINS_CLASS && value &&
                    value->is_number()) {
                    // Clamping comes before the cast so that the number fits an int: -5 becomes 0
                    // and 2e10 becomes 1,000,000,000.
                    _inviteReward = static_cast<int>(std::clamp(value->get<double>(), 0.0, 1e9));
                    break;
                }
            }
        }
    }
    _inviteParams = _config->getFeature(INVITE_FEATURE);
    const SharedJson texts = _config->getGeneralFeature(MESSAGE_CENTER_SETTINGS);
    // Overwrites the target only with a non-empty string, so a missing, empty or mistyped entry
    // keeps the text already there.
    const auto textOr = [&](std::string_view key, std::string& target) {
        const nlohmann::json* value = memberOf(texts.get(), key);
        if (value && value->is_string() && !value->get<std::string>().empty()) target = value->get<std::string>();
    };
    textOr("invite_non_app_friends_message", _inviteMessage);
    textOr("invite_non_app_friends_request_message", _inviteRequestMessage);
    // Goes out on each reading, also when the features are absent, and comes last so that
    // listeners read the new values.
    _events->dispatch(MessageCenterEvent::MESSAGE_CENTER_MODEL_READY);
}

bool MessageCenterModel::featureEnabled(std::string_view id) const {
    const std::shared_ptr<const ConfigFeature> feature = _config->getFeature(id);
    return feature && feature->enabled();
}

// ---- Messages ----

void MessageCenterModel::updateMessages() { _api->getMessages(_hash); }

// Replaces the kept messages only when the reply carries a new state. Without a usable hash, or
// with "c" equal to 1, the old hash and messages stay, and the call merely ends the wait that an
// accept began.
void MessageCenterModel::onMessages(const ServerReply& reply) {
    const nlohmann::json* whole = reply.reply.get();
    const nlohmann::json* hash = memberOf(whole, "h");
    const nlohmann::json* unchanged = memberOf(whole, "c");
    const bool hasHash = hash != nullptr && hash->is_string() && !hash->get<std::string>().empty();
    if (!hasHash || (unchanged != nullptr && unchanged->is_number() && unchanged->get<double>() == 1)) {
        notifyMessageCenterStatus(true);
        return;
    }
    // The next updateMessages sends this hash back, so it is stored together with the messages it
    // belongs to.
    _hash = hash->get<std::string>();
    _messages.clear();
    const nlohmann::json* list = memberOf(memberOf(whole, "d"), "messages");
    if (list != nullptr && list->is_array()) {
        for (const nlohmann::json& record : *list) {
            std::shared_ptr<Message> message = Message::fromRecord(record, _defaultSenderPicture);
            if (message->isShowable()) _messages.push_back(std::move(message));
        }
    }
    tryReady();
}

void MessageCenterModel::onMessagesFailed() { notifyMessageCenterStatus(true); }

// Called from both sides, after new messages and after new friends, because either may come first.
// Until a friend list has come the ready flag stays as it is; an empty list counts as having come.
void MessageCenterModel::tryReady() {
    if (!_userFriends) return;
    for (const std::shared_ptr<Message>& message : _messages) {
        // Friends who do not play have no game id, so only friends who play are ever found.
        const auto sender = std::find_if(_userFriends->begin(), _userFriends->end(), [&](const std::shared_ptr<UserFriendVO>& f) {
            return f->id && *f->id == message->senderId;
        });
        // A sender who is not among the friends keeps the name and picture the message was built
        // with.
        if (sender == _userFriends->end()) continue;
        message->senderName = (*sender)->name;
        message->senderAvatarUrl = (*sender)->userAvatar.value_or(_defaultSenderPicture);
    }
    notifyMessageCenterStatus(true);
}

// Dispatches even when the flag does not change, so listeners also hear of a reload that leaves
// the model as ready as it was.
void MessageCenterModel::notifyMessageCenterStatus(bool ready) {
    _isMessageCenterReady = ready;
    _events->dispatch(MessageCenterEvent::MESSAGE_CENTER_STATUS_UPDATED);
}

// The flag stays false through two round trips: onAccepted only asks for the messages again, and
// their arrival sets it. A failure of either call sets it as well, so that the popups do not wait
// for good.
void MessageCenterModel::acceptMessage(const Message& message) {
    notifyMessageCenterStatus(false);
    _api->acceptMessage({message.id});
}

void MessageCenterModel::acceptAllMessages() {
    std::vector<std::string> ids;
    for (const std::shared_ptr<Message>& message : _messages) ids.push_back(message->id);
    // Leaves before the flag is cleared: with no messages there is no call, and so no reply that
    // would set the flag again.
    if (ids.empty()) return;
    notifyMessageCenterStatus(false);
    _api->acceptMessage(ids);
}

void MessageCenterModel::onAccepted(const ServerReply&) { updateMessages(); }

void MessageCenterModel::onAcceptFailed() { notifyMessageCenterStatus(true); }

// ---- Friends ----

void MessageCenterModel::allFriends(const FriendList& friends) {
    // The whole list is kept for naming senders, and a filtered one for asking. The filter runs
    // only when a list arrives, so an interval read from the configuration later first counts for
    // the next list.
    _userFriends = friends;
    _allUserFriends.clear();
    const double interval = static_cast<double>(_requestIntervalMinutes) * SECONDS_PER_MINUTE;
    for (const std::shared_ptr<UserFriendVO>& friendVO : friends) {
        const double since = friendVO->timeSinceLastCoinsRequestSeconds;
        // A value of -1 passes whatever the interval is. With an interval of 120 minutes the limit
        // is 7200 seconds: a friend at 7199 is left out, one at 7200 is let in.
        if (since == -1 || since >= interval) _allUserFriends.push_back(friendVO);
    }
    tryReady();
    _events->dispatch(MessageCenterEvent::MESSAGE_CENTER_FRIENDS_UPDATED);
}

bool MessageCenterModel::doesUserHasNoAppFriends() const { return !_friends->nonAppFriends().empty(); }

// Builds new objects on each call, made from records of the same shape as real ones. The index
// modulo 2 alternates the two names and pictures, so indexes 0, 2 and 4 share the first pair.
FriendList MessageCenterModel::fakeFriends() const {
    FriendList fakes;
    for (std::size_t index = 0; index < FAKE_FRIENDS; ++index) {
        const nlohmann::json record = {{"name", FAKE_NAMES[index % 2]},
                                       {"picture", {{"data", {{"url", FAKE_PICTURES[index % 2]}}}}}};
        std::shared_ptr<UserFriendVO> fake = UserFriendVO::fromRecord(record);
        fake->markAsFake();
        fakes.push_back(std::move(fake));
    }
    return fakes;
}

FriendList MessageCenterModel::friendsToRequestEnergy() const {
    return _isNeedToBlurAndDisableList ? fakeFriends() : _allUserFriends;
}

FriendList MessageCenterModel::friendsToInvite() const {
    if (_isNeedToBlurAndDisableList) return fakeFriends();
    FriendList invitable;
    // Starts from the askable friends, not from all of them: a friend asked too recently, or just
    // removed by a finished request, cannot be invited either.
    std::copy_if(_allUserFriends.begin(), _allUserFriends.end(), std::back_inserter(invitable),
                 [](const std::shared_ptr<UserFriendVO>& f) { return !f->isAppFriend; });
    return invitable;
}

// ---- Requests and invitations ----

void MessageCenterModel::askCoinsRequest(const FriendList& friends) {
    _appUserFriendsForDelete.clear();
    _nonAppUserFriendsForDelete.clear();
    std::vector<std::string> userIds;
    FriendList others;
    for (const std::shared_ptr<UserFriendVO>& friendVO : friends) {
        if (friendVO->isAppFriend) {
            userIds.push_back(friendVO->id.value_or(""));
            _appUserFriendsForDelete.push_back(friendVO);
        } else {
            others.push_back(friendVO);
        }
    }
    // A half with nobody in it counts as done from the start; otherwise the other half would wait
    // for a reply that never comes. The flag is set before the call that the reply answers.
    _isAppUserRequestReady = userIds.empty();
    if (!userIds.empty()) _api->sendMessage(userIds, std::string(ASK_COINS));
    openRequestDialog(std::move(others), _inviteRequestMessage, REQUEST_DIALOG_DATA, INVITE_SOURCE_GIFTS_POPUP);
}

void MessageCenterModel::inviteFrineds(const FriendList& friends) {
    _appUserFriendsForDelete.clear();
    _nonAppUserFriendsForDelete.clear();
    // An invitation has no back-end half, so the dialog's reply alone completes it.
    _isAppUserRequestReady = true;
    openRequestDialog(friends, _inviteMessage, INVITE_DIALOG_DATA, INVITE_SOURCE_INVITE_POPUP);
}

// Opens the dialog half of a request or an invitation. The list is cut first, so the recipients
// and the friends later removed from the askable list are the same ones.
void MessageCenterModel::openRequestDialog(FriendList friends, const std::string& message, std::string_view data,
                                           std::string_view source) {
    // The dialog takes 50 recipients: the rest are neither asked nor taken off the list.
    if (friends.size() > MAX_DIALOG_RECIPIENTS) friends.resize(MAX_DIALOG_RECIPIENTS);
    std::vector<std::string> socialIds;
    for (const std::shared_ptr<UserFriendVO>& friendVO : friends) socialIds.push_back(friendVO->fb_uid);
    // The list is moved only after the loop has read the ids from it.
    _nonAppUserFriendsForDelete = std::move(friends);
    _isNonAppUserRequestReady = socialIds.empty();
    if (socialIds.empty()) return;
    // Kept until the dialog answers, when onDialogSuccess reports it as the source of the
    // invitation.
    _lastIviteSource = std::string(source);
    _social->energyRequestForNonAppUsers(NonAppUsersRequest{message, "", std::string(data), socialIds});
    _log->info("request dialog to {} friends: {}", socialIds.size(), joined(socialIds));
}

void MessageCenterModel::removeFromAskable(const FriendList& friends) {
    std::erase_if(_allUserFriends, [&](const std::shared_ptr<UserFriendVO>& f) { return contains(friends, f); });
}

// The first guard makes a second reply for the same half harmless, and the second holds the event
// back until the dialog half is done too. Whichever half ends last dispatches, so one request
// gives one event.
void MessageCenterModel::completeAppHalf() {
    if (_isAppUserRequestReady) return;
    _isAppUserRequestReady = true;
    if (_isNonAppUserRequestReady) _events->dispatch(MessageCenterEvent::MESSAGE_CENTER_FRIENDS_UPDATED);
}

void MessageCenterModel::completeNonAppHalf(bool removeFriends) {
    if (_isNonAppUserRequestReady) return;
    // Removal comes before the dispatch, so listeners that fetch the list again no longer find the
    // friends just asked. A failed dialog skips it and leaves them askable.
    if (removeFriends) removeFromAskable(_nonAppUserFriendsForDelete);
    _isNonAppUserRequestReady = true;
    if (_isAppUserRequestReady) _events->dispatch(MessageCenterEvent::MESSAGE_CENTER_FRIENDS_UPDATED);
}

void MessageCenterModel::onSendSuccess(const ServerReply&) {
    // A send reply that comes while no back-end half is open must not touch the askable list.
    if (_isAppUserRequestReady) return;
    removeFromAskable(_appUserFriendsForDelete);
    completeAppHalf();
}

void MessageCenterModel::onSendFailed() {
    // Nobody was asked: the friends stay askable, and the request still completes.
    completeAppHalf();
}

void MessageCenterModel::onDialogSuccess(const SocialDialogResult& result) {
    // An empty result does not count as an answer: the half stays open and its friends stay
    // askable.
    if (result.raw.empty() || _isNonAppUserRequestReady) return;
    // With exceptions turned off, unreadable text gives a discarded value instead of a throw. The
    // answer's content decides only what is logged and tracked; the half completes in each of
    // these cases.
    const nlohmann::json answer = nlohmann::json::parse(result.raw, nullptr, false);
    if (answer.is_discarded()) {
        _log->error("can't parse fb api responce for invite request {}", result.raw);
    } else if (const nlohmann::json* to = memberOf(&answer, "to"); to != nullptr && to->is_array()) {
        _log->info("request dialog sent to {} friends", to->size());
        _tracking->trackEventByEnum(AppTrackingEventsEnum::FACEBOOK_FRIEND_APP_INVITE,
                                    {{"source", _lastIviteSource}, {"friends_amount", to->size()}});
    }
    completeNonAppHalf(true);
}

void MessageCenterModel::onDialogFailed() { completeNonAppHalf(false); }

void MessageCenterModel::inviteNewFacebookFriends() {
    // The parameters come from readConfiguration, so until the configuration has been read this
    // does nothing.
    if (!_inviteParams || !_inviteParams->enabled()) return;
    const nlohmann::json* link = memberOf(_inviteParams->settings().get(), "appInviteLink");
    const std::optional<std::string> picture = _images->getImageURLFor(INVITE_LOGO_IMAGE);
    if (link == nullptr || !link->is_string() || link->get<std::string>().empty()) {
        _log->error("Incorrect appLink ");
        return;
    }
    if (!picture) {
        _log->error("no image url for the moment ");
        return;
    }
    _social->appInvites(link->get<std::string>(), *picture);
}

// ---- Popups ----

void MessageCenterModel::queuePopup(const PopupClass& popup, std::vector<std::string> tokens, int priority) {
    // The same closing event is passed twice, so onClosed serves all three popups and cannot tell
    // from the event which one has ended.
    _popupManager->add(&popup, std::move(tokens), MessageCenterEvent::MESSAGE_CENTER_CLOSED,
                       MessageCenterEvent::MESSAGE_CENTER_CLOSED, priority);
}

void MessageCenterModel::showMessageCenterPopup() {
    queuePopup(_popupProvider->messageCenterPopup(), {std::string(MESSAGE_CENTER_ATLAS), std::string(COUNTDOWN_ATLAS)},
               MESSAGE_CENTER_PRIORITY);
}

void MessageCenterModel::showAskCoinsPopup() {
    queuePopup(_popupProvider->askCoinsPopup(), {std::string(MESSAGE_CENTER_ATLAS)}, ASK_COINS_PRIORITY);
}

void MessageCenterModel::showInviteFriendsPopup() {
    queuePopup(_popupProvider->inviteFriendsPopup(), {std::string(MESSAGE_CENTER_ATLAS)}, INVITE_PRIORITY);
}

void MessageCenterModel::onGiftButton() {
    // Each press starts afresh: a flag left by an earlier guest press is dropped before the
    // player's present state is looked at.
    _isBenefitsOfFacebookShown = false;
    if (_isGuest) {
        // Set before the offer is shown, so that a friends update after the login finds it and
        // goes on to the ask-coins popup the player first wanted. The controller is optional,
        // hence the test before the call.
        _isBenefitsOfFacebookShown = true;
        if (_benefits) _benefits->showBenefitsPopup();
        return;
    }
    showAskCoinsPopup();
}

void MessageCenterModel::onFriendsUpdated() {
    if (!_isBenefitsOfFacebookShown) return;
    // Cleared before the popup is queued, so one gift press opens the popup once and later friends
    // updates pass by.
    _isBenefitsOfFacebookShown = false;
    showAskCoinsPopup();
}

void MessageCenterModel::onClosed(const PopupResult&) {
    if (_onLobbyShownActionFinish) _onLobbyShownActionFinish();
}

// ---- Short of coins ----

void MessageCenterModel::onLowCoinsStore(const StoreInvocation&) {
    _events->listen(this, StoreEvent::COIN_STORE_CLOSED, &MessageCenterModel::onStoreClosed);
    _events->listen(this, StoreEvent::LOW_COINS_STORE_CLOSED, &MessageCenterModel::onStoreClosed);
}

void MessageCenterModel::onStoreClosed(const PopupResult&) {
    // Whichever store closes first ends the wait for both; a listener left behind would run this
    // step a second time.
    _events->unlisten(this, StoreEvent::COIN_STORE_CLOSED, &MessageCenterModel::onStoreClosed);
    _events->unlisten(this, StoreEvent::LOW_COINS_STORE_CLOSED, &MessageCenterModel::onStoreClosed);
    if (_match->isUserCanBuyGame() || _isGuest) return;
    _events->listen(this, AppEvent::ON_COIN_BONUS_CONFIRMED, &MessageCenterModel::onCoinBonusConfirmed);
}

void MessageCenterModel::onCoinBonusConfirmed(const PopupResult&) {
    _events->unlisten(this, AppEvent::ON_COIN_BONUS_CONFIRMED, &MessageCenterModel::onCoinBonusConfirmed);
    // Asked again because the bonus just confirmed may have made a game affordable.
    if (_match->isUserCanBuyGame() || _isGuest) return;
    showAskCoinsPopup();
}

// ---- Pushes and the lobby ----

void MessageCenterModel::onNotification(const NotificationOpening& opening) {
    const std::string& text = opening.u;
    if (text.find(MESSAGECENTER_SEND_NOTIFICATION_STRING) != std::string::npos) _isNeedShowBySendNotification = true;
    if (text.find(MESSAGECENTER_REQUESTRESPONSE_NOTIFICATION_STRING) != std::string::npos)
        _isNeedShowByRequestResponseNotification = true;
    // The request marker is the start of the request-response marker: only an occurrence of its own counts.
    for (std::size_t at = text.find(MESSAGECENTER_REQUEST_NOTIFICATION_STRING); at != std::string::npos;
         at = text.find(MESSAGECENTER_REQUEST_NOTIFICATION_STRING, at + 1)) {
        // For a text whose only marker is the request-response one, the search stops at its start,
        // the comparison gives 0, and the request flag stays down. The search then goes on one
        // character further.
        if (text.compare(at, MESSAGECENTER_REQUESTRESPONSE_NOTIFICATION_STRING.size(),
                         MESSAGECENTER_REQUESTRESPONSE_NOTIFICATION_STRING) != 0) {
            _isNeedShowByRequestNotification = true;
            break;
        }
    }
}

// Whole seconds, rounded down: 1999 ms gives 1.
std::int64_t MessageCenterModel::nowSeconds() const { return _clock->epochMs() / 1000; }

// Tries the reasons for a popup in a fixed order and returns true after queuing the first that
// holds, so one call opens at most one. Offline or during the play-button step it returns before
// any flag is read, and the flags wait for a later call.
bool MessageCenterModel::tryRunOnLobbyShownAction() {
    if (!_isConnected) return false;
    if (_tutorials->currentTutorialKey() == &TutorialsEnum::PLAY_BUTTON_TUTORIAL) return false;
    const std::int64_t now = nowSeconds();
    const std::optional<nlohmann::json> stored = SharedObjectUtil::read(LAST_SHOW_IN_LOBBY_KEY);
    // A missing or unusable record reads as 0, a time so long ago that the daily interval has
    // passed.
    const std::int64_t last = stored && stored->is_number_integer() ? stored->get<std::int64_t>() : 0;
    if (_isNeedShowBySendNotification) {
        // This branch writes no time and leaves _isDailyShown alone, so the daily popup may still
        // come at a later lobby showing.
        _isNeedShowBySendNotification = false;
        showMessageCenterPopup();
        return true;
    }
    if (_isNeedShowByRequestNotification || _isNeedShowByRequestResponseNotification) {
        // One flag is spent a call: with both up, the request goes first and the request-response
        // flag opens the popup again next time.
        if (_isNeedShowByRequestNotification) {
            _isNeedShowByRequestNotification = false;
        } else {
            _isNeedShowByRequestResponseNotification = false;
        }
        SharedObjectUtil::write(LAST_SHOW_IN_LOBBY_KEY, now);
        // Counts as the day's popup, so the daily branch below stays quiet afterwards.
        _isDailyShown = true;
        showMessageCenterPopup();
        return true;
    }
    // With an interval of 60 minutes and a last showing at 1,000,000 seconds, the popup is due
    // from 1,003,600 on. The stored time carries the interval over a restart, while the flag stops
    // a repeat within this model's life.
    if (now - last >= static_cast<std::int64_t>(_dailyIntervalMinutes) * SECONDS_PER_MINUTE && !_isDailyShown &&
        featureEnabled(MESSAGING_FEATURE) && !_isGuest) {
        SharedObjectUtil::write(LAST_SHOW_IN_LOBBY_KEY, now);
        _isDailyShown = true;
        showAskCoinsPopup();
        _isNeedShowBySendNotification = false;
        _isNeedShowByRequestNotification = false;
        _isNeedShowByRequestResponseNotification = false;
        return true;
    }
    return false;
}

void MessageCenterModel::setOnLobbyShownActionFinish(std::function<void()> callback) {
    _onLobbyShownActionFinish = std::move(callback);
}

}  // namespace rez
