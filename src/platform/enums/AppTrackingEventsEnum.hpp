/*
 * Defines a fixed set of tracking constants, each tying a declared name to a type and a sub type,
 * plus a public constructor for pairs outside the set. The constants are declared in the class,
 * defined below it and listed by address in `CONSTANTS`, which `fromText` searches. A caller goes
 * from a name to a constant, then reads its parts through `toType` and `toSubType`, or the sub
 * type alone through `toString`. Texts are held as views, so the objects own no characters. A new
 * constant takes a declaration, a definition, an array entry and a larger array size.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/enums/E_Enum.hpp"

namespace rez {

/// The (type, sub type) pairs that name usage-tracking records. Each constant also knows the name it is
/// declared under; written into a text or a log line, a constant shows its sub type.
class AppTrackingEventsEnum final : public E_Enum {
public:
    // Only declared here: the class is still incomplete at this point, so the `constexpr`
    // definitions have to follow its closing brace.
    static const AppTrackingEventsEnum TUTORIAL;
    static const AppTrackingEventsEnum PICK_CARD_BI_EVENT;
    static const AppTrackingEventsEnum GET_ALL_GOLDS_FIRST_GAME_BI_EVENT;
    static const AppTrackingEventsEnum GET_ALL_GOLDS_BI_EVENT;
    static const AppTrackingEventsEnum ONE_GOLD_TO_WIN_BI_EVENT;
    static const AppTrackingEventsEnum PLAY_BUTTON_BI_EVENT;
    static const AppTrackingEventsEnum MATCH_TWICE_BI_EVENT;
    static const AppTrackingEventsEnum UNLOCK_BI_EVENT;
    static const AppTrackingEventsEnum COLLECT_BI_EVENT;
    static const AppTrackingEventsEnum UNDO_BI_EVENT;
    static const AppTrackingEventsEnum EARNED_YOUR_FIRST_ITEM_BI_EVENT;
    static const AppTrackingEventsEnum COLLECT_6_ITEMS_TO_COMPLETE_BI_EVENT;
    // The game number belongs to the type, not to the sub type: these two have the type
    // `tutorial/1`, the `GAME_2_` group has `tutorial/2`. Code that compares the type with plain
    // `tutorial` matches neither group.
    static const AppTrackingEventsEnum GAME_1_FIRST_GC;
    static const AppTrackingEventsEnum GAME_1_THIRD_GC;
    static const AppTrackingEventsEnum GAME_2_STEP_1;
    static const AppTrackingEventsEnum GAME_2_STEP_2;
    // Declared between steps 2 and 3, and `CONSTANTS` keeps the same place. The position has no
    // effect on a lookup, which goes by name alone.
    static const AppTrackingEventsEnum GAME_2_STEP_START_GAME;
    static const AppTrackingEventsEnum GAME_2_STEP_3;
    static const AppTrackingEventsEnum GAME_2_STEP_4;
    static const AppTrackingEventsEnum GAME_2_STEP_5;
    static const AppTrackingEventsEnum GAME_2_STEP_6;
    static const AppTrackingEventsEnum GAME_2_STEP_7;
    static const AppTrackingEventsEnum GAME_2_STEP_8;
    static const AppTrackingEventsEnum GAME_2_STEP_9;
    static const AppTrackingEventsEnum GAME_2_STEP_END_GAME;
    // The prefixes `TYPE_` and `SUBTYPE_` are part of the declared name only. `fromText` needs
    // them, while `toType` and `toSubType` give texts without them.
    static const AppTrackingEventsEnum TYPE_LOG;
    static const AppTrackingEventsEnum TYPE_PAGE;
    static const AppTrackingEventsEnum TYPE_NOTIFICATIONS;
    // These two have the type `tutorial`, as the `_BI_EVENT` constants do, although they are
    // declared apart from them.
    static const AppTrackingEventsEnum TUTORIAL_GAME_START;
    static const AppTrackingEventsEnum TUTORIAL_GAME_END;
    static const AppTrackingEventsEnum SUBTYPE_END_LOADING;
    static const AppTrackingEventsEnum SUBTYPE_FACEBOOK_CONNECTED;
    static const AppTrackingEventsEnum SUBTYPE_USE_UNDO;
    static const AppTrackingEventsEnum SUBTYPE_USE_JOKER;
    static const AppTrackingEventsEnum SUBTYPE_OUT_OF_COINS;
    // The one constant of type `game` without the `SUBTYPE_` prefix, so the prefix cannot be used
    // to pick out that type.
    static const AppTrackingEventsEnum DRAW_DECK_STATUS;
    static const AppTrackingEventsEnum SUBTYPE_USER_STUCK;
    static const AppTrackingEventsEnum SUBTYPE_USER_UNSTUCK;
    static const AppTrackingEventsEnum SUBTYPE_STUCK_TIMER_STARTED;
    static const AppTrackingEventsEnum SUBTYPE_STUCK_TIMER_PAUSED;
    static const AppTrackingEventsEnum SUBTYPE_STUCK_TIMER_ENDED;
    static const AppTrackingEventsEnum SUBTYPE_TRANSACTION_ERROR;
    // Despite `TYPE` in these seven names, the text that tells them apart, such as `app_started`,
    // is stored as the sub type and is read with `toSubType`.
    static const AppTrackingEventsEnum LOADING_LOG_TYPE_APP_STARTED;
    static const AppTrackingEventsEnum LOADING_LOG_TYPE_APP_INIT_STARTED;
    static const AppTrackingEventsEnum LOADING_LOG_TYPE_ASSETS_CONFIG_LOADED;
    static const AppTrackingEventsEnum LOADING_LOG_TYPE_ASSETS_LOADED;
    static const AppTrackingEventsEnum LOADING_LOG_TYPE_LOBBY_SHOWN;
    static const AppTrackingEventsEnum LOADING_LOG_TYPE_TUTORIAL_SHOWN;
    static const AppTrackingEventsEnum LOADING_LOG_TYPE_LOGIN_SCREEN_SHOWN;
    static const AppTrackingEventsEnum PAGE_REQUEST_LOCATION;
    static const AppTrackingEventsEnum PAGE_REQUEST_LOBBY;
    static const AppTrackingEventsEnum PAGE_REQUEST_LOGIN;
    static const AppTrackingEventsEnum PAGE_REQUEST_COINS_STORE;
    // Carries a full pair, type `general` and sub type `collection_opened`, although its name
    // begins with `TYPE_`.
    static const AppTrackingEventsEnum TYPE_GENERAL_COLLECTION_OPENED;
    static const AppTrackingEventsEnum BENEFITS_FACEBOOK_POPUP_OPENED;
    static const AppTrackingEventsEnum BENEFITS_FACEBOOK_BUTTON_CLICKED;
    static const AppTrackingEventsEnum FREE_COINS_WATCH_BUTTON_CLICKED;
    static const AppTrackingEventsEnum FREE_COINS_BUTTON_CLICKED;
    static const AppTrackingEventsEnum FACEBOOK_FRIEND_APP_INVITE;

    // Can be initialised inside the class, unlike the constants, because `std::string_view` is
    // already a complete type here.
    static constexpr std::string_view CLASS_NAME = "AppTrackingEventsEnum";
    // The size is written out here and again at the definition, and both must agree with the
    // number of constants. Too many entries do not compile; too few leave null pointers at the
    // end, which `fromText` would dereference.
    static const std::array<const AppTrackingEventsEnum*, 59> CONSTANTS;

    /// A pair of no constant's; the type is the empty text when none is given.
    constexpr explicit AppTrackingEventsEnum(std::optional<std::string_view> type = std::nullopt,
                                             std::optional<std::string_view> subType = std::nullopt)
        : _type(type.value_or("")), _subType(subType) {}

    // Returns a view, not a copy. For the constants it points at string literals and stays valid
    // for the whole run; for a pair built with the public constructor it lasts only as long as the
    // caller's text.
    constexpr std::string_view toType() const { return _type; }
    // Keeps a missing sub type apart from a given one. `toString` cannot show that difference,
    // since it returns a string in both cases.
    constexpr std::optional<std::string_view> toSubType() const { return _subType; }
    /// The sub type, or the empty text when there is none.
    std::string toString() const override { return std::string(_subType.value_or("")); }

    /// The constant declared under `text`, or none.
    static const AppTrackingEventsEnum* fromText(std::string_view text);

private:
    // Private, so only the class's own constants can carry a declared name. The definitions below
    // may call it because the initialiser of a static member counts as class scope. The three
    // arguments also keep it apart from the public constructor, which takes two at most.
    constexpr AppTrackingEventsEnum(std::string_view text, std::string_view type, std::string_view subType)
        : E_Enum(text), _type(type), _subType(subType) {}

    // A view on the caller's characters: passing a temporary `std::string` to the public
    // constructor would leave it dangling once that string is gone.
    std::string_view _type;
    // Follows the same lifetime rule as `_type`; it is unset only when the public constructor gets
    // no sub type.
    std::optional<std::string_view> _subType;
};

// `constexpr` has the constants built at compile time, so other static initialisers can use them
// regardless of initialisation order. `inline` lets the header be included in many sources while
// each constant keeps a single address, so pointers from `fromText` can be compared with the
// address of a constant.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::TUTORIAL{"TUTORIAL", "tutorial", "epmty"};
// The first text must repeat the identifier, as nothing else links the two. Here
// `fromText("PICK_CARD_BI_EVENT")` finds the constant and its `toString` gives `pickcard`, whereas
// `fromText("pickcard")` gives null, because sub types are not searched.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::PICK_CARD_BI_EVENT{"PICK_CARD_BI_EVENT", "tutorial", "pickcard"};
// The sub types of the `_BI_EVENT` constants run their words together without underscores, unlike
// `game_start` under the same type. They cannot be derived from the declared names by a change of
// case.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::GET_ALL_GOLDS_FIRST_GAME_BI_EVENT{
    "GET_ALL_GOLDS_FIRST_GAME_BI_EVENT", "tutorial", "getallgoldsfirstgame"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::GET_ALL_GOLDS_BI_EVENT{"GET_ALL_GOLDS_BI_EVENT", "tutorial",
                                                                                     "getallgolds"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::ONE_GOLD_TO_WIN_BI_EVENT{"ONE_GOLD_TO_WIN_BI_EVENT", "tutorial",
                                                                                       "onegoldtowin"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::PLAY_BUTTON_BI_EVENT{"PLAY_BUTTON_BI_EVENT", "tutorial",
                                                                                   "playbutton"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::MATCH_TWICE_BI_EVENT{"MATCH_TWICE_BI_EVENT", "tutorial",
                                                                                   "matchtwice"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::UNLOCK_BI_EVENT{"UNLOCK_BI_EVENT", "tutorial", "unlock"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::COLLECT_BI_EVENT{"COLLECT_BI_EVENT", "tutorial", "collect"};
// Not the same record as `SUBTYPE_USE_UNDO`: this one is `undo` under `tutorial`, the other is
// `use_undo` under `game`.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::UNDO_BI_EVENT{"UNDO_BI_EVENT", "tutorial", "undo"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::EARNED_YOUR_FIRST_ITEM_BI_EVENT{"EARNED_YOUR_FIRST_ITEM_BI_EVENT",
                                                                                              "tutorial", "earnedyourfirstitem"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::COLLECT_6_ITEMS_TO_COMPLETE_BI_EVENT{
    "COLLECT_6_ITEMS_TO_COMPLETE_BI_EVENT", "tutorial", "collect6itemstocomplete"};
// Name and sub type are worded differently: `GAME_1_FIRST_GC` goes with `1st_gold_card`, and the
// next one, `GAME_1_THIRD_GC`, with `3rd_gold_card`.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::GAME_1_FIRST_GC{"GAME_1_FIRST_GC", "tutorial/1", "1st_gold_card"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::GAME_1_THIRD_GC{"GAME_1_THIRD_GC", "tutorial/1", "3rd_gold_card"};
// Each step is a constant of its own, from `step_1` to `step_9`. Code that has only a step number
// can build the declared name, for example `GAME_2_STEP_` and 4, and pass it to `fromText`; a
// number outside 1 to 9 gives null.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::GAME_2_STEP_1{"GAME_2_STEP_1", "tutorial/2", "step_1"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::GAME_2_STEP_2{"GAME_2_STEP_2", "tutorial/2", "step_2"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::GAME_2_STEP_START_GAME{"GAME_2_STEP_START_GAME", "tutorial/2",
                                                                                     "start_game"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::GAME_2_STEP_3{"GAME_2_STEP_3", "tutorial/2", "step_3"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::GAME_2_STEP_4{"GAME_2_STEP_4", "tutorial/2", "step_4"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::GAME_2_STEP_5{"GAME_2_STEP_5", "tutorial/2", "step_5"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::GAME_2_STEP_6{"GAME_2_STEP_6", "tutorial/2", "step_6"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::GAME_2_STEP_7{"GAME_2_STEP_7", "tutorial/2", "step_7"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::GAME_2_STEP_8{"GAME_2_STEP_8", "tutorial/2", "step_8"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::GAME_2_STEP_9{"GAME_2_STEP_9", "tutorial/2", "step_9"};
// The sub type is `end_game`, without the word `step`, so a search for sub types that begin with
// `step_` finds the nine numbered steps but neither this constant nor `start_game`.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::GAME_2_STEP_END_GAME{"GAME_2_STEP_END_GAME", "tutorial/2",
                                                                                   "end_game"};
// The three-argument constructor always sets the sub type, so `toSubType().has_value()` is true
// for this constant and the next two. A pair built in public with the type `log` alone reports
// false.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::TYPE_LOG{"TYPE_LOG", "log", ""};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::TYPE_PAGE{"TYPE_PAGE", "page", ""};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::TYPE_NOTIFICATIONS{"TYPE_NOTIFICATIONS", "notifications", ""};
// The word order matters: `game_start` and `game_end` belong to `tutorial`, while `start_game` and
// `end_game` belong to `tutorial/2`. Swapping them would name a pair that no constant has.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::TUTORIAL_GAME_START{"TUTORIAL_GAME_START", "tutorial",
                                                                                  "game_start"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::TUTORIAL_GAME_END{"TUTORIAL_GAME_END", "tutorial", "game_end"};
// Shares the type `connect` with the constant after it, so the type alone does not tell the two
// apart.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::SUBTYPE_END_LOADING{"SUBTYPE_END_LOADING", "connect",
                                                                                  "end_loading"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::SUBTYPE_FACEBOOK_CONNECTED{"SUBTYPE_FACEBOOK_CONNECTED", "connect",
                                                                                         "facebook_connected"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::SUBTYPE_USE_UNDO{"SUBTYPE_USE_UNDO", "game", "use_undo"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::SUBTYPE_USE_JOKER{"SUBTYPE_USE_JOKER", "game", "use_joker"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::SUBTYPE_OUT_OF_COINS{"SUBTYPE_OUT_OF_COINS", "game",
                                                                                   "out_of_coins"};
// `drawdeck` is one word in the sub type but two in the declared name, so lower-casing the name
// would give a different text.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::DRAW_DECK_STATUS{"DRAW_DECK_STATUS", "game", "drawdeck_status"};
// `stuck` is also contained in the `unstuck` of the next constant, so the two have to be compared
// as whole texts, not by substring.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::SUBTYPE_USER_STUCK{"SUBTYPE_USER_STUCK", "game", "stuck"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::SUBTYPE_USER_UNSTUCK{"SUBTYPE_USER_UNSTUCK", "game", "unstuck"};
// The three timer constants say `STUCK_TIMER` in their names but `end_game_timer` in their sub
// types. A log line written through `toString` therefore shows `end_game_timer_started`, while
// `fromText` wants `SUBTYPE_STUCK_TIMER_STARTED`.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::SUBTYPE_STUCK_TIMER_STARTED{"SUBTYPE_STUCK_TIMER_STARTED", "game",
                                                                                          "end_game_timer_started"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::SUBTYPE_STUCK_TIMER_PAUSED{"SUBTYPE_STUCK_TIMER_PAUSED", "game",
                                                                                         "end_game_timer_paused"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::SUBTYPE_STUCK_TIMER_ENDED{"SUBTYPE_STUCK_TIMER_ENDED", "game",
                                                                                        "end_game_timer_ended"};
// The only constant with the type `purchase`.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::SUBTYPE_TRANSACTION_ERROR{"SUBTYPE_TRANSACTION_ERROR", "purchase",
                                                                                        "transaction_error"};
// In this group the sub type is the declared name after `LOADING_LOG_TYPE_` in lower case:
// `APP_STARTED` becomes `app_started`. That is a convention of the texts; nothing in the class
// enforces it.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::LOADING_LOG_TYPE_APP_STARTED{"LOADING_LOG_TYPE_APP_STARTED", "",
                                                                                           "app_started"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::LOADING_LOG_TYPE_APP_INIT_STARTED{
    "LOADING_LOG_TYPE_APP_INIT_STARTED", "", "app_init_started"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::LOADING_LOG_TYPE_ASSETS_CONFIG_LOADED{
    "LOADING_LOG_TYPE_ASSETS_CONFIG_LOADED", "", "assets_config_loaded"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::LOADING_LOG_TYPE_ASSETS_LOADED{"LOADING_LOG_TYPE_ASSETS_LOADED", "",
                                                                                             "assets_loaded"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::LOADING_LOG_TYPE_LOBBY_SHOWN{"LOADING_LOG_TYPE_LOBBY_SHOWN", "",
                                                                                           "lobby_shown"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::LOADING_LOG_TYPE_TUTORIAL_SHOWN{"LOADING_LOG_TYPE_TUTORIAL_SHOWN",
                                                                                              "", "tutorial_shown"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::LOADING_LOG_TYPE_LOGIN_SCREEN_SHOWN{
    "LOADING_LOG_TYPE_LOGIN_SCREEN_SHOWN", "", "login_screen_shown"};
// The closing slash is part of the sub type and is handed over as it stands, so whatever is
// appended must not begin with another one. `lobby` and `login` below have no such slash.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::PAGE_REQUEST_LOCATION{"PAGE_REQUEST_LOCATION", "", "location/"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::PAGE_REQUEST_LOBBY{"PAGE_REQUEST_LOBBY", "", "lobby"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::PAGE_REQUEST_LOGIN{"PAGE_REQUEST_LOGIN", "", "login"};
// Has a slash inside as well as at the end: `store/coin/` is one single sub type, and the class
// never splits it.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::PAGE_REQUEST_COINS_STORE{"PAGE_REQUEST_COINS_STORE", "",
                                                                                       "store/coin/"};
// Shares the type `general` with `FACEBOOK_FRIEND_APP_INVITE`, the last constant.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::TYPE_GENERAL_COLLECTION_OPENED{"TYPE_GENERAL_COLLECTION_OPENED",
                                                                                             "general", "collection_opened"};
// `popup_opened` and the `button_clicked` of the next constant do not mention the feature, so
// `toString` alone loses it; the type `benefits_facebook` is needed to place them.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::BENEFITS_FACEBOOK_POPUP_OPENED{"BENEFITS_FACEBOOK_POPUP_OPENED",
                                                                                             "benefits_facebook", "popup_opened"};
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::BENEFITS_FACEBOOK_BUTTON_CLICKED{
    "BENEFITS_FACEBOOK_BUTTON_CLICKED", "benefits_facebook", "button_clicked"};
// The name says `CLICKED` but the sub type says `tap`, here and in the next constant, whereas
// `BENEFITS_FACEBOOK_BUTTON_CLICKED` has `button_clicked`.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::FREE_COINS_WATCH_BUTTON_CLICKED{"FREE_COINS_WATCH_BUTTON_CLICKED",
                                                                                              "free_coins", "watch_button_tap"};
// The sub type `lobby_button_tap` names the lobby, which the declared name leaves out.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::FREE_COINS_BUTTON_CLICKED{"FREE_COINS_BUTTON_CLICKED", "free_coins",
                                                                                        "lobby_button_tap"};
// `FACEBOOK` is shortened to `fb` in the sub type, so a text search for `facebook` among the sub
// types misses this one.
inline constexpr AppTrackingEventsEnum AppTrackingEventsEnum::FACEBOOK_FRIEND_APP_INVITE{"FACEBOOK_FRIEND_APP_INVITE", "general",
                                                                                         "fb_invite"};

// Lists the 59 constants in declaration order. A constant left out here still works when used
// directly, but `fromText` cannot find it. The array stores addresses, not copies, so a lookup
// returns the constant itself and the caller has nothing to free.
inline constexpr std::array<const AppTrackingEventsEnum*, 59> AppTrackingEventsEnum::CONSTANTS = {
    &AppTrackingEventsEnum::TUTORIAL,
    &AppTrackingEventsEnum::PICK_CARD_BI_EVENT,
    &AppTrackingEventsEnum::GET_ALL_GOLDS_FIRST_GAME_BI_EVENT,
    &AppTrackingEventsEnum::GET_ALL_GOLDS_BI_EVENT,
    &AppTrackingEventsEnum::ONE_GOLD_TO_WIN_BI_EVENT,
    &AppTrackingEventsEnum::PLAY_BUTTON_BI_EVENT,
    &AppTrackingEventsEnum::MATCH_TWICE_BI_EVENT,
    &AppTrackingEventsEnum::UNLOCK_BI_EVENT,
    &AppTrackingEventsEnum::COLLECT_BI_EVENT,
    &AppTrackingEventsEnum::UNDO_BI_EVENT,
    &AppTrackingEventsEnum::EARNED_YOUR_FIRST_ITEM_BI_EVENT,
    &AppTrackingEventsEnum::COLLECT_6_ITEMS_TO_COMPLETE_BI_EVENT,
    &AppTrackingEventsEnum::GAME_1_FIRST_GC,
    &AppTrackingEventsEnum::GAME_1_THIRD_GC,
    &AppTrackingEventsEnum::GAME_2_STEP_1,
    &AppTrackingEventsEnum::GAME_2_STEP_2,
    &AppTrackingEventsEnum::GAME_2_STEP_START_GAME,
    &AppTrackingEventsEnum::GAME_2_STEP_3,
    &AppTrackingEventsEnum::GAME_2_STEP_4,
    &AppTrackingEventsEnum::GAME_2_STEP_5,
    &AppTrackingEventsEnum::GAME_2_STEP_6,
    &AppTrackingEventsEnum::GAME_2_STEP_7,
    &AppTrackingEventsEnum::GAME_2_STEP_8,
    &AppTrackingEventsEnum::GAME_2_STEP_9,
    &AppTrackingEventsEnum::GAME_2_STEP_END_GAME,
    &AppTrackingEventsEnum::TYPE_LOG,
    &AppTrackingEventsEnum::TYPE_PAGE,
    &AppTrackingEventsEnum::TYPE_NOTIFICATIONS,
    &AppTrackingEventsEnum::TUTORIAL_GAME_START,
    &AppTrackingEventsEnum::TUTORIAL_GAME_END,
    &AppTrackingEventsEnum::SUBTYPE_END_LOADING,
    &AppTrackingEventsEnum::SUBTYPE_FACEBOOK_CONNECTED,
    &AppTrackingEventsEnum::SUBTYPE_USE_UNDO,
    &AppTrackingEventsEnum::SUBTYPE_USE_JOKER,
    &AppTrackingEventsEnum::SUBTYPE_OUT_OF_COINS,
    &AppTrackingEventsEnum::DRAW_DECK_STATUS,
    &AppTrackingEventsEnum::SUBTYPE_USER_STUCK,
    &AppTrackingEventsEnum::SUBTYPE_USER_UNSTUCK,
    &AppTrackingEventsEnum::SUBTYPE_STUCK_TIMER_STARTED,
    &AppTrackingEventsEnum::SUBTYPE_STUCK_TIMER_PAUSED,
    &AppTrackingEventsEnum::SUBTYPE_STUCK_TIMER_ENDED,
    &AppTrackingEventsEnum::SUBTYPE_TRANSACTION_ERROR,
    &AppTrackingEventsEnum::LOADING_LOG_TYPE_APP_STARTED,
    &AppTrackingEventsEnum::LOADING_LOG_TYPE_APP_INIT_STARTED,
    &AppTrackingEventsEnum::LOADING_LOG_TYPE_ASSETS_CONFIG_LOADED,
    &AppTrackingEventsEnum::LOADING_LOG_TYPE_ASSETS_LOADED,
    &AppTrackingEventsEnum::LOADING_LOG_TYPE_LOBBY_SHOWN,
    &AppTrackingEventsEnum::LOADING_LOG_TYPE_TUTORIAL_SHOWN,
    &AppTrackingEventsEnum::LOADING_LOG_TYPE_LOGIN_SCREEN_SHOWN,
    &AppTrackingEventsEnum::PAGE_REQUEST_LOCATION,
    &AppTrackingEventsEnum::PAGE_REQUEST_LOBBY,
    &AppTrackingEventsEnum::PAGE_REQUEST_LOGIN,
    &AppTrackingEventsEnum::PAGE_REQUEST_COINS_STORE,
    &AppTrackingEventsEnum::TYPE_GENERAL_COLLECTION_OPENED,
    &AppTrackingEventsEnum::BENEFITS_FACEBOOK_POPUP_OPENED,
    &AppTrackingEventsEnum::BENEFITS_FACEBOOK_BUTTON_CLICKED,
    &AppTrackingEventsEnum::FREE_COINS_WATCH_BUTTON_CLICKED,
    &AppTrackingEventsEnum::FREE_COINS_BUTTON_CLICKED,
    &AppTrackingEventsEnum::FACEBOOK_FRIEND_APP_INVITE,
};

}  // namespace rez
