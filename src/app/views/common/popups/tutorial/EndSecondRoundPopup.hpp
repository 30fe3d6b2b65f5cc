#pragma once

#include <string_view>

#include "app/views/common/popups/tutorial/TutorialGameDialog.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/core/Owner.hpp"

namespace rez {

/// The dialog after the second tutorial game is won: "Loading..." stands where the button would. It tells the
/// tutorials that the game is over ("tutorial match completed") after the delay of its request, on the next frame without
/// one, and that comes even when the dialog has gone sooner. It closes itself when the lobby shows; if the
/// delay is still running then, the game is over at that moment instead. It also closes when the tutorial plays
/// the game again instead. It cannot wait in the queue: a more urgent popup ends it.
class EndSecondRoundPopup final : public TutorialGameDialog {
public:
    static const PopupClass CLASS;
    static constexpr std::string_view DEFAULT_TITLE = "You got it!";
    static constexpr std::string_view DEFAULT_SUBTITLE = "Now let's go find you someon to play against";
    static constexpr std::string_view LOADING_TEXT = "Loading...";
    static constexpr double LOADING_SIZE = 30;

    /// Takes `TutorialDialogOptions` {title, subTitle, delay}, or none.
    explicit EndSecondRoundPopup(const SharedPopupOptions& options = nullptr);
    ~EndSecondRoundPopup() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Whether the end of the game is still to be told.
    bool isCompletionPending() const;

protected:
    void addFoot(float trayMiddle) override;
    /// Back takes the dialog away, as any popup's; the game's end still comes at its time.
    void onKeyBackPressed() override;

private:
    void onShowLobby();
    void onPlayAgain();

    /// The call that tells the end of the game; it belongs to an owner of its own, which lives as long as the call.
    ClockHandle _completion;
    Owner _globalEvents;
};

}  // namespace rez
