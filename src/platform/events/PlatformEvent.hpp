#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Event.hpp"
#include "platform/events/EventData.hpp"

namespace rez {

class DisplayObject;
class StoreProduct;
class UserAvatar;

/// The application came back to the foreground.
struct AppActivation {
    /// Milliseconds spent in the background; none before the first time it went there.
    std::optional<std::int64_t> inactiveTime;
};

/// How far the loading of the assets has come, from 0 to 1.
struct LoadingProgress {
    double ratio = 0;
};

/// A popup queue has just put a popup on its layer.
struct PopupShown {
    const ClassDescriptor* popupClass = nullptr;
};

/// A matching has ended, told by the live match or by the back end.
struct MatchingFinished {
    /// The matching id, in decimal when the back end sent a number; none when the event came without one.
    std::optional<std::string> mid;
    /// The back end's entry, when it raised the event.
    SharedJson d;
};

/// A match has ended.
struct MatchCompletion {
    /// `CLIENT_DETECTED_MATCH_END` when the client itself saw a live match end, `SERVER_END_WITHOUT_RESULT` when the
    /// game server ended one without saying how, otherwise none.
    std::optional<std::string> source;
};
/// The client saw a live match end and waits for the server's word; the spelling is the one listeners compare with.
inline constexpr std::string_view CLIENT_DETECTED_MATCH_END = "server_end_game_responce_timer";
/// The game server ended a live match without its win type: there is no result to show.
inline constexpr std::string_view SERVER_END_WITHOUT_RESULT = "server_end_without_result";

/// Why the game-server connection was lost: "unknown", "idle", "kick", "ban" or "manual".
struct ConnectionLoss {
    std::string reason;
};

/// A message from the game server: an extension response (`cmd`, `params`, and `sourceRoom` when a room
/// sent it) or an object message, which has no `cmd` and whose record is its `params`.
struct GameApiMessage {
    std::optional<std::string> cmd;
    SharedJson params;
    std::optional<int> sourceRoom;
};

/// A room of the game server as the tournament flow reads it.
struct GameServerRoom {
    int id = -1;
    /// The room's variables, such as "pos".
    SharedJson variables;
};

/// A user of the game server as the tournament flow reads it.
struct GameServerUser {
    int id = -1;
    /// The user's variables, such as "uid".
    SharedJson variables;
};

/// The player joined a tournament room.
struct TournamentRoomJoin {
    GameServerRoom room;
};

/// A user entered or left a tournament room.
struct TournamentRoomUser {
    GameServerRoom room;
    GameServerUser user;
};

/// A player's info panel on the table: which side, and the widget touched.
struct UserInfoSide {
    bool isLeft = false;
    std::weak_ptr<DisplayObject> target;
};

/// The info panel is toggled from the table (a side) or from the lobby (the player's avatar record).
struct UserInfoToggle {
    std::variant<UserInfoSide, std::shared_ptr<UserAvatar>> from;
};

/// The source of a match start, given back to the one who started it.
struct MatchStartSource {
    std::string source;
};

/// What the billing store tells about a purchase that failed: the billing service's id of what failed (none for a
/// purchase found at start), the reason, and the product that was being bought (none for one found at start).
struct StorePurchaseFailure {
    std::optional<std::string> transaction_id;
    std::string error_data;
    std::shared_ptr<const StoreProduct> product;
};

/// A failed purchase: the store's account of it, or none when a back-end call failed.
struct PurchaseFailure {
    std::optional<StorePurchaseFailure> store;
};

/// A back-end or download status changed whether the device counts as connected.
struct NetworkChange {
    bool connected = false;
};

/// A price could no longer be paid in this currency.
struct CurrencyShortage {
    std::string currency;
};

/// Sound effects or music are switched off (true) or on.
struct MuteChange {
    bool mute = false;
};

/// The welcome bonus popup is asked for.
struct WelcomeBonusRequest {
    bool notUsed = true;
};

/// The application was opened from a push notification.
struct NotificationOpening {
    /// The notification's "u" parameter; empty when it has none.
    std::string u;
};

/// The player statistics were updated.
struct UserStatsUpdate {
    /// They came from the device's saved copy rather than the back end.
    bool local = false;
};

/// The debug permission of the player was set or withdrawn.
struct DebugPermission {
    bool isDebug = false;
};

/// The screen now shown.
struct CurrentViewChange {
    std::weak_ptr<DisplayObject> view;
};

/// The platform library's events: start-up, lifecycle, assets, logins and back-end calls, game-server
/// connection and rooms, popups, player data and notifications.
namespace PlatformEvent {
inline constexpr Event<> APP_INIT_STARTED{"app initialization started"};
inline constexpr Event<> APP_INIT_SUCCESS{"app initialization success"};
inline constexpr Event<> APP_INIT_FAILED{"app initialization failed"};
inline constexpr Event<AppActivation> APP_ACTIVATE{"app activate"};
inline constexpr Event<> APP_DEACTIVATE{"app deactivate"};
inline constexpr Event<ServerReply> ASSETS_CONFIG_LOADED{"assets config is loaded"};
inline constexpr Event<> ASSETS_CONFIG_FAILED{"assets config loading failed"};
inline constexpr Event<UrlLoaded> REMOTE_ASSET_LOADED{"separate asset loaded"};
inline constexpr Event<> REMOTE_ASSET_FAILED{"separate asset loading failed"};
inline constexpr Event<> REQUESTED_ASSET_LOADED{"requested asset loaded"};
inline constexpr Event<> REQUESTED_ASSET_FAILED{"requested asset loading failed"};
inline constexpr Event<> POPUP_ASSETS_LOADED{"popup assets loaded"};
inline constexpr Event<> POPUP_ASSETS_FAILED{"popup assets failed"};
inline constexpr Event<> ASSETS_LOADED{"assets_loaded"};
inline constexpr Event<> ASSETS_LOADING_FAILED{"assets_loading_failed"};
inline constexpr Event<> ASSETS_LOADING_RESUME{"assets_loading_resume"};
inline constexpr Event<LoadingProgress> LOADING_ASSETS{"loading assets"};
inline constexpr Event<> VIEWS_ARE_READY{"views are ready"};
inline constexpr Event<> IMAGE_ASSETS_DATA_READY{"image_assets_data_ready"};
inline constexpr Event<ServerReply> IMAGE_ASSETS_DATA_LOADED{"image assets data loaded"};
inline constexpr Event<> IMAGE_ASSETS_DATA_LOADING_FAILED{"image assets data loading failed"};
/// Raised on the container that receives the picture, bubbling.
inline constexpr Event<> REMOTE_IMAGE_LOADED{"remote image is loaded"};
inline constexpr Event<> REMOTE_IMAGE_LOADING_FAILED{"remote_image_loading_failed"};
inline constexpr Event<> STATS_MODEL_READY{"basic stats model is ready"};
inline constexpr Event<ServerReply> GUEST_LOGIN_SUCCESS{"guest login success"};
inline constexpr Event<ServerReply> GUEST_RELOGIN_SUCCESS{"guest relogin success"};
inline constexpr Event<> GUEST_LOGIN_FAILED{"guest login failed"};
inline constexpr Event<ServerReply> SERVICE_LOGIN_SUCCESS{"service login success"};
inline constexpr Event<ServerReply> SERVICE_RELOGIN_SUCCESS{"service relogin success"};
inline constexpr Event<> SERVICE_LOGIN_FAILED{"service login failed"};
inline constexpr Event<ServerReply> START_MATCHING_SUCCESS{"start matching success"};
inline constexpr Event<> START_MATCHING_FAILED{"start matching failed"};
inline constexpr Event<ServerReply> FINISH_MATCHING_SUCCESS{"finish matching success"};
inline constexpr Event<> FINISH_MATCHING_FAILED{"finish matching failed"};
/// Raised on the popup itself; its queue passes the result on.
inline constexpr Event<PopupResult> POPUP_CONFIRMED{"popup confirmed"};
inline constexpr Event<PopupResult> POPUP_DECLINED{"popup declined"};
inline constexpr Event<PopupShown> POPUP_ADDED_TO_STAGE{"popup is added to stage"};
inline constexpr Event<ServerReply> POLL_EVENTS_SUCCESS{"poll events success"};
inline constexpr Event<> POLL_EVENTS_FAILED{"poll events failed"};
inline constexpr Event<ServerEventData> SUITABLE_MATCHING_FOUND{"suitable match found"};
inline constexpr Event<MatchingFinished> MATCHING_FINISHED{"matching finished"};
inline constexpr Event<> OFFER_RECIEVED{"match offer is recieved"};
inline constexpr Event<MatchCompletion> MATCH_COMPLETED{"match completed"};
/// The game server's readiness; the local readiness of countdown and layout is a different event.
inline constexpr Event<> MATCH_READY{"match ready"};
inline constexpr Event<ServerReply> GAMESERVER_HOST_RECEIVED{"smartfox host received"};
inline constexpr Event<> GAMESERVER_HOST_LOST{"smartfox host lost"};
inline constexpr Event<> GAMESERVER_CONNECTION_ERROR{"gameserver connection error"};
inline constexpr Event<ConnectionLoss> GAMESERVER_CONNECTION_LOST{"gameserver connection lost"};
inline constexpr Event<> GAMESERVER_CONNECTION_RESUMED{"gameserver connection resumed"};
inline constexpr Event<> GAMESERVER_CONNECTED{"gameserver connected"};
inline constexpr Event<> GAMESERVER_DISCONNECTED{"gameserver disconnected"};
inline constexpr Event<> ROOM_JOIN_START{"room join start"};
inline constexpr Event<> ROOM_JOIN_SUCCESS{"room join success"};
inline constexpr Event<> OPPONENT_JOINED_ROOM{"opponent has joined the room"};
inline constexpr Event<> OPPONENT_LEFT_ROOM{"opponent has left the room"};
inline constexpr Event<GameApiMessage> GAME_API_MESSAGE{"game api message"};
inline constexpr Event<ServerReply> USER_AVATAR_SUCCESS{"user avatar success"};
inline constexpr Event<> USER_AVATAR_FAILED{"user avatar failed"};
inline constexpr Event<> USER_AVATAR_READY{"users avatars ready"};
inline constexpr Event<ServerReply> USER_STATS_SUCCESS{"user stats success"};
inline constexpr Event<> USER_STATS_FAILED{"user stats failed"};
inline constexpr Event<UserItemsReply> USER_ITEMS_SUCCESS{"user items success"};
inline constexpr Event<> USER_ITEMS_FAILED{"user items failed"};
inline constexpr Event<ServerReply> USER_WALLET_SUCCESS{"user wallet success"};
inline constexpr Event<> USER_WALLET_FAILED{"user wallet failed"};
inline constexpr Event<UrlLoaded> FACEBOOK_IMAGE_SUCCESS{"facebook image success"};
inline constexpr Event<> FACEBOOK_IMAGE_FAILED{"facebook image failed"};
/// Raised on the user picture, bubbling.
inline constexpr Event<> REMOTE_AVATAR_SUCCESS{"remote_avatar_success"};
inline constexpr Event<> REMOTE_AVATAR_FAILED{"remote_avatar_failed"};
inline constexpr Event<UserInfoToggle> TOGGLE_USER_INFO{"toggle user info"};
/// Carries the rematch popup's `playAgain`; raised elsewhere with an empty result.
inline constexpr Event<PopupResult> PLAY_AGAIN{"play again"};
inline constexpr Event<> BACK_TO_LOBBY{"back to lobby"};
inline constexpr Event<MatchStartSource> RESOURCES_CHECK_SUCCESS{"resources check success"};
inline constexpr Event<> USER_RESOURCES_CHECK_FAILED{"resources check failed"};
inline constexpr Event<MatchStartSource> ON_START_MATCH_FLOW_ANIMATION_COMPLETED{"on_start_match_flow_animation_completed"};
inline constexpr Event<> GO_TO_GAMESCREEN{"go to gamescreen"};
inline constexpr Event<ServerReply> PURCHASE_SUCCESS{"purchase success"};
/// One event for the billing store and the back-end calls alike.
inline constexpr Event<PurchaseFailure> PURCHASE_FAILED{"purchase failed"};
inline constexpr Event<ServerReply> PROGRESS_SAVING_SUCCESS{"progress saving success"};
inline constexpr Event<> PROGRESS_SAVING_FAILED{"progress saving failed"};
inline constexpr Event<NetworkChange> NETWORK_CHANGE{"network connection has changed"};
inline constexpr Event<ServerEventData> WALLET_CHANGE{"wallet has changed"};
inline constexpr Event<ServerEventData> ON_USER_ITEMS_CHANGED_ON_SERVERSIDE{"on_user_items_changed_on_serverside"};
inline constexpr Event<ServerEventData> XP_CHANGE{"xp has changed"};
/// The back end's level event; the player model's own is a different event.
inline constexpr Event<ServerEventData> LEVEL_CHANGE{"level has changed"};
inline constexpr Event<> RESIGN_MATCH{"resign match"};
inline constexpr Event<ServerReply> USER_STORES_LOADED{"user stores loaded"};
inline constexpr Event<> USER_STORES_LOADING_FAILED{"user stores loading failed"};
inline constexpr Event<ServerReply> ITEM_CLASSES_LOADED{"item classes loaded"};
inline constexpr Event<> ITEM_CLASSES_FAILED{"item classes failed"};
inline constexpr Event<CurrencyShortage> OUT_OF_CURRENCY{"out_of_currency"};
inline constexpr Event<MuteChange> MUTE_SOUND{"mute sound"};
inline constexpr Event<MuteChange> MUTE_MUSIC{"mute music"};
inline constexpr Event<WelcomeBonusRequest> SHOW_WELCOME_BONUS_POPUP{"show welcome bonus popup"};
inline constexpr Event<NotificationOpening> APP_INVOKED_FROM_NOTIFICATION{"app is invoked from notification"};
inline constexpr Event<NotificationOpening> APP_INVOKED_FROM_NOTIFICATION_LAST_EVENT{"app_invoked_from_notification_last_event"};
inline constexpr Event<> TURN_NOTIFICATIONS_OFF{"turn notifications off"};
inline constexpr Event<> TURN_NOTIFICATIONS_ON{"turn notifications on"};
inline constexpr Event<> ON_TEXTURES_BEGIN_RESTORING{"on_textures_begin_restoring"};
inline constexpr Event<> ON_TEXTURES_RESTORED{"on_textures_restored"};
inline constexpr Event<ServerEventData> ON_RATE_US_PERMIT{"on_rate_us_permit"};
inline constexpr Event<ServerReply> ON_JOIN_TOURNAMENT_SUCCESS{"on_join_tournament_success"};
inline constexpr Event<> ON_JOIN_TOURNAMENT_FAILED{"on_join_tournament_failed"};
inline constexpr Event<> ON_LOGIN_TO_TOURNAMENT{"on_login_to_tournament"};
inline constexpr Event<TournamentRoomJoin> ON_JOINROOM_IN_TOURNAMENT{"on_joinroom_in_tournament"};
inline constexpr Event<TournamentRoomUser> ON_USER_ENTER_ROOM_IN_TOURNAMENT{"on_user_enter_room_in_tournament"};
inline constexpr Event<TournamentRoomUser> ON_USER_EXIT_ROOM_IN_TOURNAMENT{"on_user_exit_room_in_tournament"};
inline constexpr Event<UserStatsUpdate> USER_STATS_UPDATED{"user_stats_updated"};
inline constexpr Event<> REDIRECT_TO_LOBBY_DIALOG_SHOWN{"redirect_to_lobby_dialog_shown"};
inline constexpr Event<DebugPermission> ON_DEBUG_PERMISSION_AFFECTED{"on_debug_permission_affected"};
inline constexpr Event<ServerEventData> ON_UPDATE_LOADING_TIPS{"on_update_loading_tips"};
inline constexpr Event<> MATCH_START_DIDNOT_COME{"match_start_didnt_come"};
inline constexpr Event<> MATCH_START_FAILED_BY_TIMEOUT{"match_start_failed_by_timeout"};
inline constexpr Event<> KEY_BACK_PRESSED{"key_back_pressed"};
inline constexpr Event<CurrentViewChange> ON_CURRENT_VIEW_CHANGED{"on_current_view_changed"};
inline constexpr Event<> PROCESS_APPLICATION_EXIT{"process_application_exit"};
inline constexpr Event<> PUBLISH_PERMISSION_GRANTED{"publish_permission_granted"};

/// Every event above, in the order of the catalogue.
inline constexpr EventName ALL[] = {
    APP_INIT_STARTED,
    APP_INIT_SUCCESS,
    APP_INIT_FAILED,
    APP_ACTIVATE,
    APP_DEACTIVATE,
    ASSETS_CONFIG_LOADED,
    ASSETS_CONFIG_FAILED,
    REMOTE_ASSET_LOADED,
    REMOTE_ASSET_FAILED,
    REQUESTED_ASSET_LOADED,
    REQUESTED_ASSET_FAILED,
    POPUP_ASSETS_LOADED,
    POPUP_ASSETS_FAILED,
    ASSETS_LOADED,
    ASSETS_LOADING_FAILED,
    ASSETS_LOADING_RESUME,
    LOADING_ASSETS,
    VIEWS_ARE_READY,
    IMAGE_ASSETS_DATA_READY,
    IMAGE_ASSETS_DATA_LOADED,
    IMAGE_ASSETS_DATA_LOADING_FAILED,
    REMOTE_IMAGE_LOADED,
    REMOTE_IMAGE_LOADING_FAILED,
    STATS_MODEL_READY,
    GUEST_LOGIN_SUCCESS,
    GUEST_RELOGIN_SUCCESS,
    GUEST_LOGIN_FAILED,
    SERVICE_LOGIN_SUCCESS,
    SERVICE_RELOGIN_SUCCESS,
    SERVICE_LOGIN_FAILED,
    START_MATCHING_SUCCESS,
    START_MATCHING_FAILED,
    FINISH_MATCHING_SUCCESS,
    FINISH_MATCHING_FAILED,
    POPUP_CONFIRMED,
    POPUP_DECLINED,
    POPUP_ADDED_TO_STAGE,
    POLL_EVENTS_SUCCESS,
    POLL_EVENTS_FAILED,
    SUITABLE_MATCHING_FOUND,
    MATCHING_FINISHED,
    OFFER_RECIEVED,
    MATCH_COMPLETED,
    MATCH_READY,
    GAMESERVER_HOST_RECEIVED,
    GAMESERVER_HOST_LOST,
    GAMESERVER_CONNECTION_ERROR,
    GAMESERVER_CONNECTION_LOST,
    GAMESERVER_CONNECTION_RESUMED,
    GAMESERVER_CONNECTED,
    GAMESERVER_DISCONNECTED,
    ROOM_JOIN_START,
    ROOM_JOIN_SUCCESS,
    OPPONENT_JOINED_ROOM,
    OPPONENT_LEFT_ROOM,
    GAME_API_MESSAGE,
    USER_AVATAR_SUCCESS,
    USER_AVATAR_FAILED,
    USER_AVATAR_READY,
    USER_STATS_SUCCESS,
    USER_STATS_FAILED,
    USER_ITEMS_SUCCESS,
    USER_ITEMS_FAILED,
    USER_WALLET_SUCCESS,
    USER_WALLET_FAILED,
    FACEBOOK_IMAGE_SUCCESS,
    FACEBOOK_IMAGE_FAILED,
    REMOTE_AVATAR_SUCCESS,
    REMOTE_AVATAR_FAILED,
    TOGGLE_USER_INFO,
    PLAY_AGAIN,
    BACK_TO_LOBBY,
    RESOURCES_CHECK_SUCCESS,
    USER_RESOURCES_CHECK_FAILED,
    ON_START_MATCH_FLOW_ANIMATION_COMPLETED,
    GO_TO_GAMESCREEN,
    PURCHASE_SUCCESS,
    PURCHASE_FAILED,
    PROGRESS_SAVING_SUCCESS,
    PROGRESS_SAVING_FAILED,
    NETWORK_CHANGE,
    WALLET_CHANGE,
    ON_USER_ITEMS_CHANGED_ON_SERVERSIDE,
    XP_CHANGE,
    LEVEL_CHANGE,
    RESIGN_MATCH,
    USER_STORES_LOADED,
    USER_STORES_LOADING_FAILED,
    ITEM_CLASSES_LOADED,
    ITEM_CLASSES_FAILED,
    OUT_OF_CURRENCY,
    MUTE_SOUND,
    MUTE_MUSIC,
    SHOW_WELCOME_BONUS_POPUP,
    APP_INVOKED_FROM_NOTIFICATION,
    APP_INVOKED_FROM_NOTIFICATION_LAST_EVENT,
    TURN_NOTIFICATIONS_OFF,
    TURN_NOTIFICATIONS_ON,
    ON_TEXTURES_BEGIN_RESTORING,
    ON_TEXTURES_RESTORED,
    ON_RATE_US_PERMIT,
    ON_JOIN_TOURNAMENT_SUCCESS,
    ON_JOIN_TOURNAMENT_FAILED,
    ON_LOGIN_TO_TOURNAMENT,
    ON_JOINROOM_IN_TOURNAMENT,
    ON_USER_ENTER_ROOM_IN_TOURNAMENT,
    ON_USER_EXIT_ROOM_IN_TOURNAMENT,
    USER_STATS_UPDATED,
    REDIRECT_TO_LOBBY_DIALOG_SHOWN,
    ON_DEBUG_PERMISSION_AFFECTED,
    ON_UPDATE_LOADING_TIPS,
    MATCH_START_DIDNOT_COME,
    MATCH_START_FAILED_BY_TIMEOUT,
    KEY_BACK_PRESSED,
    ON_CURRENT_VIEW_CHANGED,
    PROCESS_APPLICATION_EXIT,
    PUBLISH_PERMISSION_GRANTED,
};
}  // namespace PlatformEvent

}  // namespace rez
