#pragma once

#include "app/views/common/endgame/TournamentEndGameSequence.hpp"

namespace rez {

/// The result of a lost tournament match, in any round: "Lost!" over both shelves, the XP of the rounds played,
/// and the top bar filled and taken away again before the buttons come. A tie reads "Lost!" as well, since a
/// tied match puts the player out of the tournament.
class TournamentDefeatSequence final : public TournamentEndGameSequence {
public:
    static const PopupClass CLASS;

    explicit TournamentDefeatSequence(const SharedPopupOptions& options);
    ~TournamentDefeatSequence() override;

    void prepareEndScene() override;

protected:
    std::shared_ptr<DisplayObject> createCongratsText() override;
};

}  // namespace rez
