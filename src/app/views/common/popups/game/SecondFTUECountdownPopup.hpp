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

    bool hasBot() const { return _botArrived; }

protected:
    void createBackground() override;
    void prepareTexts() override;
    void finishCountdown() override;
    std::optional<Event<>> lastingFinish() const override;
    void onKeyBackPressed() override;

private:
    void startMatch();

    ClockHandle _matchStart;
    bool _botArrived = false;
    /// The registrations on the global dispatcher.
    Owner _globalEvents;
};

}  // namespace rez
