#pragma once

#include <string_view>

namespace rez {

/// The keys of the back end's feature configuration: features looked up by key, and settings of the
/// feature "general".
class ConfigFeaturesEnum final {
public:
    ConfigFeaturesEnum() = delete;

    /// A feature.
    static constexpr std::string_view MESSAGECENTER_FEATURE = "messaging";
    /// A setting of the feature "general".
    static constexpr std::string_view MESSAGECENTER_GENERAL_FEATURE = "message_center";
    /// A feature.
    static constexpr std::string_view TUTORIAL_FEATURE = "tutorial";
    /// A feature.
    static constexpr std::string_view GAME_TIMERS = "game_timers";
    /// A feature.
    static constexpr std::string_view OUT_OF_CARDS = "out_of_cards";
    /// A feature.
    static constexpr std::string_view HELP_AND_SUPPORT_FEATURE = "help_and_support";
    /// A feature.
    static constexpr std::string_view GET_MORE_COINS_FEATURE = "getMoreCoins";
    /// A feature.
    static constexpr std::string_view OUT_OF_COINS = "out_of_coins";
    /// A setting of the feature "general".
    static constexpr std::string_view JOKER_ANIMATION = "joker_animation";
    /// A feature.
    static constexpr std::string_view SHARING_FEATURE = "sharing";
    /// A feature.
    static constexpr std::string_view INVITE_FEATURE = "invite_friends";
    /// A feature.
    static constexpr std::string_view RATE_US = "rate_us";
    /// A feature.
    static constexpr std::string_view TOURNAMENT_FEATURE = "tournaments";
    /// A feature.
    static constexpr std::string_view BETTING_FEATURE = "betting";
    /// A feature.
    static constexpr std::string_view DAILY_BONUS_FEATURE = "daily_bonus";
    /// The feature that holds the general settings.
    static constexpr std::string_view GENERAL_FEATURE = "general";
    /// A setting of the feature "general".
    static constexpr std::string_view REMATCH_AB_TEST = "rematch_ab_test";
    /// A setting of the feature "general".
    static constexpr std::string_view EGS_FEATURE = "end_game_sequence";
    /// A setting of the feature "general".
    static constexpr std::string_view GAME_SETTINGS = "game_settings";
    /// A setting of the feature "general".
    static constexpr std::string_view GENERAL_FREE_COINS_FEATURE = "free_coins";
};

}  // namespace rez
