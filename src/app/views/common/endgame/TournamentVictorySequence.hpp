#pragma once

#include <memory>

#include "app/views/common/endgame/TournamentEndGameSequence.hpp"

namespace rez {

class TournamentCupIcon;

/// The result of a won tournament final: "Winner!" stays over the whole scene while the location's cup rises
/// above its prize, the bar counts the tournament's XP and coins, and the top bar is filled and goes again
/// before the buttons come. No players' shelves are shown.
class TournamentVictorySequence final : public TournamentEndGameSequence {
public:
    static const PopupClass CLASS;
    /// How long the cup waits, and how long it rises, in seconds of its own (not the scene's multiplied ones).
    static constexpr double CUP_DELAY = 2;
    static constexpr double CUP_RISE = 1;

    explicit TournamentVictorySequence(const SharedPopupOptions& options);
    ~TournamentVictorySequence() override;

    void preDestroy() override;
    void prepareResultsScene() override;
    void prepareEndScene() override;

    const std::shared_ptr<TournamentCupIcon>& cupIcon() const { return _cupIcon; }

protected:
    std::shared_ptr<DisplayObject> createCongratsText() override;
    void initGui() override;
    void setupCongratsAnimations() override;

    void showCupIcon();
    void showCupIconComplete();

private:
    float cupRestY() const;

    std::shared_ptr<TournamentCupIcon> _cupIcon;
};

}  // namespace rez
