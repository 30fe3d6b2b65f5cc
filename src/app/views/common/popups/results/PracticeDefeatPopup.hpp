#pragma once

#include "app/views/common/popups/results/PracticeGameEndPopup.hpp"

namespace rez {

/// "You Lost" over "BETTER LUCK NEXT TIME" after a lost practice game.
class PracticeDefeatPopup final : public PracticeGameEndPopup {
public:
    static const PopupClass CLASS;

    /// The game screen hands it the match-end options, which it does not read.
    explicit PracticeDefeatPopup(const SharedPopupOptions& options = nullptr);
    ~PracticeDefeatPopup() override;

    void postConstruct() override;
};

}  // namespace rez
