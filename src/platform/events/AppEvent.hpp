#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/geom/Geometry.hpp"
#include "platform/events/EventData.hpp"

namespace rez {

class CollectionItem;
class LocationData;
class UserAvatar;

/// A card of the table, by the name its rules give it.
struct CardId {
    int cardId = 0;
};

/// A card turned over on the table.
struct CardFlip {
    int id = 0;
};

/// Cards that have become touchable.
struct TouchableCards {
    std::vector<int> items;
};

/// The gold cards freed or collected by one move.
struct GoldenCards {
    std::vector<int> goldenCardsListId;
};

/// A count shown on the table: undos left, an opponent's streak.
struct CountUpdate {
    int num = 0;
};

/// The cards left in the draw pile.
struct DrawCardsCount {
    int num = 0;
    std::string match_id;
};

/// The player's streak, with the text shown at a milestone when no collection item is unlocked.
struct StreakUpdate {
    int num = 0;
    std::optional<std::string> message;
};

/// A match is asked for.
struct MatchInitiation {
    /// One of `MatchInitSourceEnum`; returned to the initiator by the top bar.
    std::string source;
    /// The pressed button, on the stage.
    Point point;
    std::optional<bool> playAgain;
    /// Only from the rematch popup.
    std::optional<bool> matchOffered;
};

/// The location now shown or chosen.
struct LocationChoice {
    std::shared_ptr<LocationData> newLocation;
};

/// A step of the loading trace: a method code or path followed by "_start" or "_end".
struct LoadingTraceStep {
    std::string step;
};

/// The end-game timer has started; its length in whole seconds.
struct EndGameTimer {
    int seconds = 0;
};

/// Whether a player's stuck ribbon shows.
struct StuckRibbon {
    bool stuck = false;
};

/// The collection item the player has just won.
struct CollectionItemWon {
    std::shared_ptr<CollectionItem> rewardItem;
};

/// How many times the joker button pulses.
struct JokerPulse {
    int cycles = 0;
};

/// The top bar moves in or out.
struct TopBarMove {
    bool withAnimation = false;
};

/// The simulated opponent of the tutorial game.
struct BotAvatarReady {
    std::shared_ptr<UserAvatar> avatar;
};

/// Whether the coin bonus can be taken.
struct CoinBonusReadiness {
    bool isReady = false;
};

/// The player's new level, as the player model counts it.
struct LevelChange {
    int level = 0;
};

/// The entrance fee of the location, in coins.
struct EntranceFee {
    std::int64_t price = 0;
};

/// The coin balance to show; at once, or by counting up to it.
struct BankrollUpdate {
    std::int64_t value = 0;
    bool is_instant = false;
};

/// The game's events: match flow and card availability, lobby and screens, loading, readiness of
/// components, collections and the tutorial bot.
namespace AppEvent {
inline constexpr Event<ServerReply> PRACTICE_MODE_CONFIG_LOADED{"practice mode config loaded"};
inline constexpr Event<> PRACTICE_MODE_CONFIG_FAILED{"practice mode config failed"};
inline constexpr Event<ServerReply> LAYOUT_URL_LOADED{"layout url loaded"};
inline constexpr Event<> LAYOUT_URL_FAILED{"layout url failed"};
inline constexpr Event<UrlLoaded> LOCATION_LAYOUT_LOADED{"location layout loaded"};
inline constexpr Event<> LOCATION_LAYOUT_FAILED{"location layout failed"};
/// Raised on the game screen, bubbling to the stage.
inline constexpr Event<CardItem> CARD_IN_PILE_TOUCHED{"card in draw pile is touched"};
inline constexpr Event<CardItem> CARD_IN_LAYOUT_TOUCHED{"card in layout is touched"};
inline constexpr Event<CardList> MOVE_IS_MISSED{"move is missed"};
inline constexpr Event<CardFlip> CARD_IS_FLIPPED{"card is flipped"};
inline constexpr Event<CardItem> USUAL_CARD_IS_AVAILABLE{"usual card is available"};
inline constexpr Event<GoldenCards> GOLDEN_CARD_IS_AVAILABLE{"golden card is available"};
inline constexpr Event<CardId> SINGLE_KEY_IS_AVAILABLE{"single key is available"};
inline constexpr Event<CardItem> PILE_CARD_IS_AVAILABLE{"pile card is available"};
inline constexpr Event<CardItem> DRAW_CARD_IS_AVAILABLE{"draw card is available"};
inline constexpr Event<> DRAW_CARD_ARE_BOUGHT{"draw cards are bought"};
inline constexpr Event<CardItem> DRAW_JOKER{"draw joker"};
inline constexpr Event<> USE_JOKER{"use joker"};
inline constexpr Event<CardItem> LAYOUT_CARD_IS_AVAILABLE{"layout card is available"};
inline constexpr Event<TouchableCards> TOUCHABLE_CARDS_ARE_AVAILABLE{"touchable cards are available"};
inline constexpr Event<CardList> COVERED_CARDS_ARE_AVAILABLE{"covered cards are available"};
inline constexpr Event<CardItem> REMOVE_LAST_PILE_CARD{"remove last pile card"};
inline constexpr Event<DrawCardsCount> DRAW_CARDS_NUM_UPDATE{"draw cards number update"};
inline constexpr Event<CountUpdate> UNDO_NUM_UPDATE{"undo number update"};
inline constexpr Event<> USE_UNDO{"use undo"};
inline constexpr Event<StreakUpdate> STREAK_NUM_UPDATE{"streak number update"};
inline constexpr Event<CountUpdate> OPPONENT_STREAK_NUM{"opponent streak number update"};
inline constexpr Event<GoldenCards> OPPONENT_GOLDEN_NUM{"opponent gold cards number update"};
inline constexpr Event<MatchInitiation> INITIATE_MATCH{"initiate match"};
inline constexpr Event<> MATCH_LAYOUT_READY{"match_layout_ready"};
/// Countdown and layout are both ready here; the game server's readiness is a different event.
inline constexpr Event<> MATCH_READY{"match_ready"};
inline constexpr Event<> START_COUNTDOWN{"start_countdown"};
inline constexpr Event<> FINISH_COUNTDOWN{"finish countdown"};
/// None from practice and the first tutorial game.
inline constexpr Event<MatchEndData> USER_WINS{"user wins"};
/// A tie is a loss with `isTie` set. None from practice, the tutorial games and an idle disconnect.
inline constexpr Event<MatchEndData> USER_LOST{"user lost"};
inline constexpr Event<> MORE_CARDS_CONFIRMED{"more cards confirmed"};
inline constexpr Event<> STUCK_STATE_CHANGED{"stuck_state_changed"};
inline constexpr Event<> SHOW_LOBBY{"show lobby"};
inline constexpr Event<> SHOW_TUTORIAL{"show tutorial"};
inline constexpr Event<> HIDE_LOBBY{"hide lobby"};
/// Raised on the lobby view; its mediator raises it again on the dispatcher.
inline constexpr Event<LocationChoice> LOCATION_SWAP{"location swap"};
/// The lobby view raises it on itself, with the location, when the icon of an open location was tapped.
inline constexpr Event<std::shared_ptr<LocationData>> LOCATION_TRIGGERED{"triggered"};
inline constexpr Event<> SHOW_LOGIN_SCREEN{"show login screen"};
inline constexpr Event<LoadingTraceStep> TRACE_LOADING{"trace loading"};
inline constexpr Event<> USE_INVENTORY_ITEM{"use inventory item"};
inline constexpr Event<EndGameTimer> SHOW_END_GAME_TIMER{"show end game timer"};
inline constexpr Event<> HIDE_END_GAME_TIMER{"hide end game timer"};
inline constexpr Event<> SHOW_PLAYER_STUCK_RIBBON{"show player stuck ribbon"};
inline constexpr Event<StuckRibbon> UPDATE_PLAYER_STUCK_RIBBON{"update player stuck ribbon"};
inline constexpr Event<StuckRibbon> UPDATE_OPPONENT_STUCK_RIBBON{"update opponent stuck ribbon"};
inline constexpr Event<> SHOW_NO_MOVES_POPUP{"show no moves popup"};
inline constexpr Event<> TUTORIAL_MATCH_COMPLETED{"tutorial match completed"};
inline constexpr Event<> COLLECTION_POPUP_CLOSED{"collection popup closed"};
inline constexpr Event<CollectionItemWon> USER_COLLECTION_ITEM_COLLECTED{"user_collection_item_collected"};
inline constexpr Event<> OPPONENT_COLLECTION_ITEM_COLLECTED{"opponent_collection_item_collected"};
inline constexpr Event<ServerReply> APP_FRIENDS_RECEIVED_SUCCESS{"app_friends_received_success"};
inline constexpr Event<> APP_FRIENDS_RECEIVED_FAILED{"app_friends_received_failed"};
inline constexpr Event<JokerPulse> ANIMATE_JOKER{"animate_joker"};
inline constexpr Event<> SWITCH_LOBBY{"switch_lobby"};
inline constexpr Event<> USER_INFO_TO_SWITCH_LOBBY_SUCCESS{"user_info_to_switch_lobby_success"};
inline constexpr Event<> USER_INFO_TO_SWITCH_LOBBY_FAILED{"user_info_to_switch_lobby_failed"};
inline constexpr Event<> UPDATE_SWITCH_LOBBY_BUTTONS{"update_switch_lobby_buttons"};
/// Also the names of two steps of the end-game animation.
inline constexpr Event<TopBarMove> SHOW_TOP_BAR{"show_top_bar"};
inline constexpr Event<TopBarMove> HIDE_TOP_BAR{"hide_top_bar"};
inline constexpr Event<> PLAY_FIRST_TIME_POPUP_CONFIRMED{"play_first_time_popup_confirmed"};
inline constexpr Event<> PLAY_FIRST_TIME_GAME_ASSETS_COMPLETED{"PLAY_FIRST_TIME_GAME_ASSETS_COMPLETED"};
inline constexpr Event<> PLAY_FIRST_TIME_GAME_ASSETS_FAILED{"PLAY_FIRST_TIME_GAME_ASSETS_FAILED"};
inline constexpr Event<> EMBEDDED_ASSETS_INITIALIZED{"embedded_assets_initialized"};
inline constexpr Event<> START_MATCHING_SOUND{"start_matching_sound"};
inline constexpr Event<BotAvatarReady> ON_RANDOM_BOT_AVATAR_READY{"on_random_bot_avatar_ready"};
inline constexpr Event<> ON_FAKE_MATCHING_FOUND_SOUND{"suitable_matching_found_sound"};
inline constexpr Event<LocationChoice> START_MATCH_FROM_TUTORIAL{"start_match_from_tutorial"};
inline constexpr Event<> BETTING_COUNTDOWN_CLOSED{"betting_countdown_closed"};
inline constexpr Event<> SHOW_SUGGEST_PRACTICE_MOD{"show_suggest_practice_mod"};
inline constexpr Event<> HIDE_SUGGEST_PRACTICE_MOD{"hide_suggest_practice_mod"};
inline constexpr Event<> HIDE_NEED_CONNECT_TO_LOGIN_POPUP{"hide_need_connect_to_login_popup"};
inline constexpr Event<> SHOW_NEED_CONNECT_TO_LOGIN_POPUP{"show_need_connect_to_login_popup"};
inline constexpr Event<> ASSET_MANAGER_CONSTRUCTED{"asset_manager_constructed"};
inline constexpr Event<CoinBonusReadiness> COIN_BONUS_READY{"coin_bonus_ready"};
inline constexpr Event<> FREE_COINS_CONTROLLER_READY{"free_coins_controller_ready"};
inline constexpr Event<> MESSAGE_CENTER_MODEL_READY{"message_center_model_ready"};
inline constexpr Event<> SERVER_SERVICE_EXT_READY{"server_service_ext_ready"};
inline constexpr Event<> LOGIN_INFO_READY{"login_info_ready"};
inline constexpr Event<LevelChange> LEVEL_CHANGED{"level_changed"};
inline constexpr Event<EntranceFee> REDUCE_COINS_FOR_MULTIPLAYER_GAME{"reduce_coins_for_multiplayer_game"};
inline constexpr Event<BankrollUpdate> UPDATE_BANKROLL{"update_bankroll"};
/// The free-coins popup's outcome, confirmed or declined alike.
inline constexpr Event<PopupResult> ON_COIN_BONUS_CONFIRMED{"on_coin_bonus_confirmed"};
/// The social-login benefits offer was declined.
inline constexpr Event<PopupResult> BENEFITS_OF_FACEBOOK_DECLINE{"benefits_of_facebook_decline"};

/// Every event above, in the order of the catalogue.
inline constexpr EventName ALL[] = {
    PRACTICE_MODE_CONFIG_LOADED,
    PRACTICE_MODE_CONFIG_FAILED,
    LAYOUT_URL_LOADED,
    LAYOUT_URL_FAILED,
    LOCATION_LAYOUT_LOADED,
    LOCATION_LAYOUT_FAILED,
    CARD_IN_PILE_TOUCHED,
    CARD_IN_LAYOUT_TOUCHED,
    MOVE_IS_MISSED,
    CARD_IS_FLIPPED,
    USUAL_CARD_IS_AVAILABLE,
    GOLDEN_CARD_IS_AVAILABLE,
    SINGLE_KEY_IS_AVAILABLE,
    PILE_CARD_IS_AVAILABLE,
    DRAW_CARD_IS_AVAILABLE,
    DRAW_CARD_ARE_BOUGHT,
    DRAW_JOKER,
    USE_JOKER,
    LAYOUT_CARD_IS_AVAILABLE,
    TOUCHABLE_CARDS_ARE_AVAILABLE,
    COVERED_CARDS_ARE_AVAILABLE,
    REMOVE_LAST_PILE_CARD,
    DRAW_CARDS_NUM_UPDATE,
    UNDO_NUM_UPDATE,
    USE_UNDO,
    STREAK_NUM_UPDATE,
    OPPONENT_STREAK_NUM,
    OPPONENT_GOLDEN_NUM,
    INITIATE_MATCH,
    MATCH_LAYOUT_READY,
    MATCH_READY,
    START_COUNTDOWN,
    FINISH_COUNTDOWN,
    USER_WINS,
    USER_LOST,
    MORE_CARDS_CONFIRMED,
    STUCK_STATE_CHANGED,
    SHOW_LOBBY,
    SHOW_TUTORIAL,
    HIDE_LOBBY,
    LOCATION_SWAP,
    SHOW_LOGIN_SCREEN,
    TRACE_LOADING,
    USE_INVENTORY_ITEM,
    SHOW_END_GAME_TIMER,
    HIDE_END_GAME_TIMER,
    SHOW_PLAYER_STUCK_RIBBON,
    UPDATE_PLAYER_STUCK_RIBBON,
    UPDATE_OPPONENT_STUCK_RIBBON,
    SHOW_NO_MOVES_POPUP,
    TUTORIAL_MATCH_COMPLETED,
    COLLECTION_POPUP_CLOSED,
    USER_COLLECTION_ITEM_COLLECTED,
    OPPONENT_COLLECTION_ITEM_COLLECTED,
    APP_FRIENDS_RECEIVED_SUCCESS,
    APP_FRIENDS_RECEIVED_FAILED,
    ANIMATE_JOKER,
    SWITCH_LOBBY,
    USER_INFO_TO_SWITCH_LOBBY_SUCCESS,
    USER_INFO_TO_SWITCH_LOBBY_FAILED,
    UPDATE_SWITCH_LOBBY_BUTTONS,
    SHOW_TOP_BAR,
    HIDE_TOP_BAR,
    PLAY_FIRST_TIME_POPUP_CONFIRMED,
    PLAY_FIRST_TIME_GAME_ASSETS_COMPLETED,
    PLAY_FIRST_TIME_GAME_ASSETS_FAILED,
    EMBEDDED_ASSETS_INITIALIZED,
    START_MATCHING_SOUND,
    ON_RANDOM_BOT_AVATAR_READY,
    ON_FAKE_MATCHING_FOUND_SOUND,
    START_MATCH_FROM_TUTORIAL,
    BETTING_COUNTDOWN_CLOSED,
    SHOW_SUGGEST_PRACTICE_MOD,
    HIDE_SUGGEST_PRACTICE_MOD,
    HIDE_NEED_CONNECT_TO_LOGIN_POPUP,
    SHOW_NEED_CONNECT_TO_LOGIN_POPUP,
    ASSET_MANAGER_CONSTRUCTED,
    COIN_BONUS_READY,
    FREE_COINS_CONTROLLER_READY,
    MESSAGE_CENTER_MODEL_READY,
    SERVER_SERVICE_EXT_READY,
    LOGIN_INFO_READY,
    LEVEL_CHANGED,
    REDUCE_COINS_FOR_MULTIPLAYER_GAME,
    UPDATE_BANKROLL,
    ON_COIN_BONUS_CONFIRMED,
    BENEFITS_OF_FACEBOOK_DECLINE,
};
}  // namespace AppEvent

}  // namespace rez
