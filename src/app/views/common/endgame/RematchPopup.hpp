#pragma once

#include "app/views/common/endgame/EndGameSequence.hpp"

namespace rez {

/// The result scene reopened at its rematch screen, queued behind the album, reward and level-up popups that made
/// the live scene give way: the header, the rematch buttons, Home and, after a win, the box that shares it.
class RematchPopup final : public EndGameSequence {
public:
    static const PopupClass CLASS;

    explicit RematchPopup(const SharedPopupOptions& options);
    ~RematchPopup() override;

    void prepareRematchScene() override;
};

}  // namespace rez
