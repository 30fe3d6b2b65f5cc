#pragma once

#include "app/views/common/popups/results/PracticeGameEndPopup.hpp"

namespace rez {

/// "You won!" after a won practice game.
class PracticeVictoryPopup final : public PracticeGameEndPopup {
public:
    static const PopupClass CLASS;

    /// Options, when a request carries them, are not read.
    explicit PracticeVictoryPopup(const SharedPopupOptions& options = nullptr);
    ~PracticeVictoryPopup() override;

    void postConstruct() override;
};

}  // namespace rez
