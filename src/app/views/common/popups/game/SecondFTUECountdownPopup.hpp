#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/views/common/popups/game/PracticeCountdownPopup.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/core/Owner.hpp"

namespace rez {

class DisplayObject;
class FrameClip;
struct BotAvatarReady;

/// The countdown of the second tutorial game, staged as a live match's: the player's picture faces an empty
/// slot while an opponent is "searched", then a bot's profile arrives (the tutorials fetch it) and is presented
/// as the opponent found. A second later the deal starts ("start_countdown", "match_ready") and the count runs
/// as in practice; at its end the popup confirms itself and the game starts ("finish countdown", which comes
/// even if the popup has gone by then). Only the first profile that arrives starts the count. A new player has
/// nothing else to press while it shows, so the Back key leaves it where it is.
class SecondFTUECountdownPopup final : public PracticeCountdownPopup {
public:
    static const PopupClass CLASS;

    /// Seconds from the opponent's arrival to the deal.
    static constexpr double MATCHED_SECONDS = 1;
    static constexpr float MOTION_FPS = 20;
    static constexpr float MOTION_SCALE = 1.73f;

    /// Queued with empty options, or none.
    explicit SecondFTUECountdownPopup(const SharedPopupOptions& options = nullptr);
    ~SecondFTUECountdownPopup() override;

    /// Shows the search and waits for the bot's profile.
    void postConstruct() override;
    void preDestroy() override;

    void setUserAvatar(std::shared_ptr<UserAvatar> avatar) override;
    /// Presents `avatar` as the opponent found; the count still waits for the bot's profile.
    void setOpponentAvatar(std::shared_ptr<UserAvatar> avatar) override;
    /// Lays out both players and the search over the empty slot; the count waits for the bot.
    void processView(IMatchContext& matchManager, AppConfigManager& configManager) override;

    /// The bot's profile has come: the opponent is found and the count starts a second later.
    void onBotAvatarReady(const BotAvatarReady& ready);

    bool isSearching() const;
    bool hasBot() const { return _botArrived; }
    const std::shared_ptr<UserPic>& opponentUserPic() const { return _opponentUserPic; }

protected:
    void createBackground() override;
    void prepareTexts() override;
    void finishCountdown() override;
    std::optional<Event<>> lastingFinish() const override;
    void onKeyBackPressed() override;

private:
    void startMatch();
    void startSearchingAnimation();
    void stopSearchingAnimation();
    /// The first word of the name, as an image of the players' look, centred under `picture`.
    std::shared_ptr<DisplayObject> nameUnder(const UserPic& picture, const UserAvatar& avatar);
    /// Shows `key` in the text slot, popping in.
    void popText(const std::string& key);

    std::shared_ptr<UserPic> _opponentUserPic;
    std::shared_ptr<DisplayObject> _vsImg;
    std::shared_ptr<DisplayObject> _userNameTxt;
    std::shared_ptr<DisplayObject> _opponentNameTxt;
    std::shared_ptr<FrameClip> _avatarMotion;
    ClockHandle _matchStart;
    bool _botArrived = false;
    /// The registrations on the global dispatcher.
    Owner _globalEvents;
};

}  // namespace rez
