#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/controllers/lobbyShownEventController/ILobbyShownEventHandler.hpp"
#include "app/models/IMessageCenterModel.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/events/EventData.hpp"
#include "platform/ui/IPopup.hpp"

namespace rez {

class AbstractPopupProvider;
class AppConfigManager;
class BindingRegistry;
class ConfigFeature;
class EventDispatcher;
class FriendsController;
class IGameStartTutorial;
class ILogger;
class IMatchStartCheck;
class ISocialLoginBonus;
class ISocialService;
class IUploadedImages;
class PopupManager;
class ServerApiService;
class UserTrackingManager;
class WallClock;
struct NotificationOpening;
struct SocialDialogResult;
struct StoreInvocation;

/// The message center, registered as "MessageCenter": it keeps the messages the back end holds for the player
/// (gifts, friends' requests for coins, answers to the player's own requests, rewards for invited friends) that the
/// game can show, accepts them, keeps the friends who may be asked for coins now, sends those requests and
/// invitations, and is the first action of the lobby-shown chain, which shows the message center after a push or the
/// daily ask-coins popup.
class MessageCenterModel final : public Wireable, public IMessageCenterModel, public ILobbyShownEventHandler {
public:
    static constexpr std::string_view MESSAGECENTER_SEND_NOTIFICATION_STRING = "message_center_send";
    static constexpr std::string_view MESSAGECENTER_REQUEST_NOTIFICATION_STRING = "message_center_request";
    static constexpr std::string_view MESSAGECENTER_REQUESTRESPONSE_NOTIFICATION_STRING = "message_center_requestresponse";
    static constexpr std::string_view INVITE_SOURCE_GIFTS_POPUP = "gifts_popup";
    static constexpr std::string_view INVITE_SOURCE_INVITE_POPUP = "friends_invite_popup";
    static constexpr std::string_view LAST_SHOW_IN_LOBBY_KEY = "LAST_SHOW_IN_LOBBY_KEY";
    static constexpr std::string_view ASK_COINS = "request";
    static constexpr std::string_view DEFAULT_INVITE_TEXT = "Join Rezavovov Tindel!";
    static constexpr int DEFAULT_REQUEST_INTERVAL_MINUTES = 360;
    static constexpr int DEFAULT_DAILY_INTERVAL_MINUTES = 1440;
    /// The request dialog takes this many recipients at most.
    static constexpr std::size_t MAX_DIALOG_RECIPIENTS = 50;
    static constexpr std::size_t FAKE_FRIENDS = 11;
    static constexpr int MESSAGE_CENTER_PRIORITY = 0;
    static constexpr int ASK_COINS_PRIORITY = 10;
    static constexpr int INVITE_PRIORITY = 0;

    /// `defaultSenderPicture` is the picture of a sender who is not among the friends who play.
    explicit MessageCenterModel(std::string defaultSenderPicture);
    ~MessageCenterModel() override;

    void postConstruct() override;
    void preDestroy() override;

    const MessageList& messages() const override { return _messages; }
    bool isMessageCenterReady() const override { return _isMessageCenterReady; }
    bool isMessageCenterEnabled() const override { return _isMessageCenterEnabled; }
    bool isNeedToBlurAndDisableList() const override { return _isNeedToBlurAndDisableList; }
    bool doesUserHasNoAppFriends() const override;
    int inviteReward() const override { return _inviteReward; }
    FriendList friendsToRequestEnergy() const override;
    FriendList friendsToInvite() const override;

    void updateMessages() override;
    void acceptMessage(const Message& message) override;
    void acceptAllMessages() override;
    void notifyMessageCenterStatus(bool ready);
    void showMessageCenterPopup() override;
    void showAskCoinsPopup() override;
    void showInviteFriendsPopup() override;
    void onGiftButton() override;
    void askCoinsRequest(const FriendList& friends) override;
    void inviteFrineds(const FriendList& friends) override;
    void inviteNewFacebookFriends() override;

    bool tryRunOnLobbyShownAction() override;
    void setOnLobbyShownActionFinish(std::function<void()> callback) override;

    /// The minutes between two requests to one friend, and between two daily ask-coins popups.
    int requestIntervalMinutes() const { return _requestIntervalMinutes; }
    int dailyIntervalMinutes() const { return _dailyIntervalMinutes; }
    /// Whether a request or invitation waits for one of its halves; true, too, before the first one.
    bool isRequestOpen() const { return !_isAppUserRequestReady || !_isNonAppUserRequestReady; }

private:
    // Bound values.
    void isConnected(bool connected);
    void friendsPermissionGranted(bool granted);
    void configReady(bool ready);
    void guestMode(bool guest);
    void allFriends(const FriendList& friends);

    void readConfiguration();
    void updateBlurredState();
    void tryReady();
    FriendList fakeFriends() const;
    void queuePopup(const PopupClass& popup, std::vector<std::string> tokens, int priority);
    /// Opens the network's request dialog to the first 50 of `friends`, or completes its half when there are none.
    void openRequestDialog(FriendList friends, const std::string& message, std::string_view data, std::string_view source);
    void removeFromAskable(const FriendList& friends);
    void completeAppHalf();
    void completeNonAppHalf(bool removeFriends);

    void onMessages(const ServerReply& reply);
    void onMessagesFailed();
    void onAccepted(const ServerReply& reply);
    void onAcceptFailed();
    void onSendSuccess(const ServerReply& reply);
    void onSendFailed();
    void onDialogSuccess(const SocialDialogResult& result);
    void onDialogFailed();
    void onFriendsUpdated();
    void onClosed(const PopupResult& result);
    void onLowCoinsStore(const StoreInvocation& invocation);
    void onStoreClosed(const PopupResult& result);
    void onCoinBonusConfirmed(const PopupResult& result);
    void onNotification(const NotificationOpening& opening);
    std::int64_t nowSeconds() const;
    bool featureEnabled(std::string_view id) const;

    std::string _defaultSenderPicture;
    MessageList _messages;
    std::optional<std::string> _hash;
    bool _isMessageCenterReady = false;
    bool _isMessageCenterEnabled = false;
    int _requestIntervalMinutes = DEFAULT_REQUEST_INTERVAL_MINUTES;
    int _dailyIntervalMinutes = DEFAULT_DAILY_INTERVAL_MINUTES;
    int _inviteReward = 0;
    std::shared_ptr<const ConfigFeature> _inviteParams;
    std::string _inviteRequestMessage = std::string(DEFAULT_INVITE_TEXT);
    std::string _inviteMessage = std::string(DEFAULT_INVITE_TEXT);
    bool _isGuest = true;
    bool _isHasPermission = false;
    bool _isNeedToBlurAndDisableList = true;
    bool _isConnected = false;
    bool _isDailyShown = false;
    bool _isNeedShowBySendNotification = false;
    bool _isNeedShowByRequestNotification = false;
    bool _isNeedShowByRequestResponseNotification = false;
    std::function<void()> _onLobbyShownActionFinish;
    std::optional<FriendList> _userFriends;
    FriendList _allUserFriends;
    FriendList _appUserFriendsForDelete;
    FriendList _nonAppUserFriendsForDelete;
    // Every request sets both halves as it starts; before the first one neither is complete.
    bool _isAppUserRequestReady = false;
    bool _isNonAppUserRequestReady = false;
    bool _isBenefitsOfFacebookShown = false;
    std::string _lastIviteSource;
    std::shared_ptr<ILogger> _log;

    Inject<EventDispatcher> _events;
    Inject<BindingRegistry> _bindings;
    Inject<WallClock> _clock;
    Inject<ISocialLoginBonus> _benefits;
    Inject<ISocialService> _social;
    Inject<UserTrackingManager> _tracking;
    Inject<IGameStartTutorial> _tutorials;
    Inject<ServerApiService> _api;
    Inject<AbstractPopupProvider> _popupProvider;
    Inject<PopupManager> _popupManager;
    Inject<AppConfigManager> _config;
    Inject<IUploadedImages> _images;
    Inject<IMatchStartCheck> _match;
    Inject<FriendsController> _friends;
    Bound<bool> _boundConnected;
    Bound<bool> _boundPermission;
    Bound<bool> _boundConfigReady;
    Bound<bool> _boundGuestMode;
    Bound<FriendList> _boundFriends;
};

}  // namespace rez
