/*
 * Gives compile-time names to graphic assets, so that loading and drawing code refer to one
 * spelling. Each constant is a view of a string literal, so it stays valid for the whole run and
 * needs no set-up. The screen lists in `TokenEnum` repeat many of these strings as plain literals,
 * not through the constants. A changed value must therefore be changed there too, or the screen
 * will go on loading the old token.
 */
#pragma once

#include <string_view>

namespace rez {

/// The names of the atlases, particle presets, background textures and bitmap fonts.
class AtlasEnum final {
public:
    // No instance can be made; the constants are read through the class name.
    AtlasEnum() = delete;

    // Texture atlases loaded as assets.
    static constexpr std::string_view PERMANENT_ASSETS = "permanent-assets";
    static constexpr std::string_view PAYMENT_NOTIFICATION = "payment-notification";
    static constexpr std::string_view COUNTDOWN_POPUP = "countdown-popup";
    static constexpr std::string_view END_GAME_POPUP = "end-game-popup";
    static constexpr std::string_view END_GAME_SEQUENCE = "end-game-sequence";
    // `MatchInitSourceEnum` has a constant of this name with the value "rematch popup", with a
    // space; the two are not interchangeable.
    static constexpr std::string_view REMATCH_POPUP = "rematch-popup";
    static constexpr std::string_view LEVEL_UP_POPUP = "levelup-popup";
    static constexpr std::string_view MESSAGE_CENTER_POPUP = "message-center";
    static constexpr std::string_view FB_POPUP = "fb-popup";
    static constexpr std::string_view LOCATIONS_ASSETS = "locations-assets";
    static constexpr std::string_view LOCATION_UNLOCK_ANIMATION = "location-unlock-animation";
    static constexpr std::string_view TOURNAMENT_MAP = "tournament-map";
    static constexpr std::string_view CARDS_AND_COMMONS = "cards-and-commons";
    static constexpr std::string_view USER_INFO_WIDGET = "user-info-widget";
    // The value does not follow the constant's name here, so search for the string as well when
    // tracing its use.
    static constexpr std::string_view SETTINGS_WIDGET = "settings-assets";
    static constexpr std::string_view COINS_STORE = "coins-store";
    static constexpr std::string_view WELCOME_BONUS_POPUP = "welcome-bonus-popup";
    static constexpr std::string_view LOBBY_ASSETS = "lobby-assets";
    static constexpr std::string_view LOGIN_ASSETS = "login-screen";
    static constexpr std::string_view FREE_COINS_POPUP = "free-coins-popup";
    static constexpr std::string_view LOW_COINS_POPUP = "low-coins-popup";
    // These five values match `TokenEnum::COLLECTIONS_ASSETS_SET` in spelling and order.
    static constexpr std::string_view COLLECTIONS_BOTTICELLI_SMALL = "collections-botticelli-small";
    static constexpr std::string_view COLLECTIONS_EGYPT_SMALL = "collections-egypt-small";
    static constexpr std::string_view COLLECTIONS_GREEK_SMALL = "collections-greek-small";
    static constexpr std::string_view COLLECTIONS_MONET_SMALL = "collections-monet-small";
    static constexpr std::string_view COLLECTIONS_VAN_GOGH_SMALL = "collections-van-gogh-small";

    // Shipped inside the application and registered at start, so that the no-connection popup, the update offer and the debug
    // buttons work before any download.
    static constexpr std::string_view NO_NETWORK_POPUP_TOKEN = "no-network-popup-token";

    // Drawn at run time.
    static constexpr std::string_view TEXTS_ASSETS = "texts-assets";
    static constexpr std::string_view TEXTS_EXTENDED_ASSETS = "texts-extended-assets";

    // Single background textures.
    static constexpr std::string_view LOBBY_SCREEN_BACKGROUND = "lobby-screen-background-v2";
    // Spelt with underscores, unlike the hyphenated names around it; the token has to match
    // character for character.
    static constexpr std::string_view LOBBY_TOURNAMENT_SCREEN_BACKGROUND = "lobby_tournaments_bg";

    // Particle presets: an XML configuration with a particle texture from the permanent assets.
    static constexpr std::string_view NOTIFICATION_BUBBLES_PEX = "notification-bubbles";
    // Among the screen lists, only the game screen's has this preset, while the other two presets
    // are in both lobby lists as well.
    static constexpr std::string_view STREAK_NUM_BUBBLES_PEX = "streak-num-bubbles";
    static constexpr std::string_view RESULT_STARS_PEX = "result-stars";

    // Bitmap fonts, used as font names of text fields.
    static constexpr std::string_view BUTTON_PRICE_FONT = "price-font";
    static constexpr std::string_view GAME_INFO_FONT = "brown-game-info-font";
    static constexpr std::string_view END_GAME_FONT = "end-game-font";
    static constexpr std::string_view BUTTON_BROWN_FONT = "button-brown-font";
    static constexpr std::string_view BUTTON_PURPLE_FONT = "button-purple-font";
    // Listed for the one-against-one lobby and the game screen, but not for the tournament lobby.
    static constexpr std::string_view TITLE_FONT = "title-font";
    static constexpr std::string_view TOPBAR_FONT = "topbar-font";
    static constexpr std::string_view BALANCE_FONT = "balance-font";
    // The one value here in camel case; it equals the literal in the lobby and game lists.
    static constexpr std::string_view FACEBOOK_NAMES_FONT = "facebookNames";
    static constexpr std::string_view XP_INDICATION_FONT = "xp-indication-font";
};

}  // namespace rez
