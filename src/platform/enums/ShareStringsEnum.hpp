#pragma once

#include <string_view>

namespace rez {

/// The vocabulary of shares to the social network: placeholders, settings keys, image ids, captions and link tags.
class ShareStringsEnum final {
public:
    ShareStringsEnum() = delete;

    /// Placeholder for the player's name.
    static constexpr std::string_view TEMPLATE_FIRST_NAME = "{FirstName}";
    /// Placeholder for the name of an unlocked location.
    static constexpr std::string_view TEMPLATE_LOCATION_NAME = "{LocationName}";
    /// Placeholder for the new level number.
    static constexpr std::string_view TEMPLATE_LEVEL_NUM = "{NewLevelNum}";
    /// Settings key: title of the location-unlock share.
    static constexpr std::string_view TITLE_UNLOCK_LOCATION = "titleUnlockLocation";
    /// Settings key: title of the level-up share.
    static constexpr std::string_view TITLE_LEVEL_UP = "titleLevelUp";
    /// Settings key: title of the victory share.
    static constexpr std::string_view TITLE_WIN = "titleWin";
    /// Settings key: description of the location-unlock share.
    static constexpr std::string_view MESSAGE_UNLOCK_LOCATION = "messageUnlockLocation";
    /// Settings key: description of the level-up share.
    static constexpr std::string_view MESSAGE_LEVEL_UP = "messageLevelUp";
    /// Settings key: description of the victory share.
    static constexpr std::string_view MESSAGE_WIN = "messageWin";
    /// Server image id of the level-up picture.
    static constexpr std::string_view IMAGE_ID_LEVEL_UP = "level-up-share";
    /// Server image id of the victory picture.
    static constexpr std::string_view IMAGE_ID_WIN = "game-win-share";
    /// Local settings key: last state of the level-up share check box.
    static constexpr std::string_view LEVEL_UP_SHARING = "levelUpSharing";
    /// Local settings key: last state of the victory share check box.
    static constexpr std::string_view VICTORY_SHARING = "victorySharing";
    /// Caption of the share check box on the victory sequence.
    static constexpr std::string_view SHARE_CAPTION_WIN = "Share your win";
    /// Caption of the share check box on the level-up popup.
    static constexpr std::string_view SHARE_CAPTION_LEVEL = "Share your level";
    /// Channel tag of the landing-page link.
    static constexpr std::string_view SHARE_CHANNEL = "Facebook_Sharing";
    /// Campaign tag of the level-up link.
    static constexpr std::string_view SHARE_TYPE_LEVEL_UP = "share_level_up";
    /// Campaign tag of the location-unlock link.
    static constexpr std::string_view SHARE_TYPE_LOCATION = "share_location";
    /// Campaign tag of the victory link.
    static constexpr std::string_view SHARE_TYPE_WIN = "share_win";
};

}  // namespace rez
