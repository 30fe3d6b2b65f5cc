#pragma once

#include "app/views/common/endgame/EndGameSequence.hpp"

namespace rez {

/// The result of a lost or tied live match: "Lost!" or "Tie Game", the match's XP, and the Home button.
class LiveDefeatSequence final : public EndGameSequence {
public:
    static const PopupClass CLASS;

    explicit LiveDefeatSequence(const SharedPopupOptions& options);
    ~LiveDefeatSequence() override;

protected:
    void setupRematchAnimations() override;
};

}  // namespace rez
