#pragma once

#include "app/views/common/tutorial/TimedTutorial.hpp"

namespace rez {

/// The second tutorial game's word on what streaks earn, over the dimmed table, right after the streak meter's.
class EarnXpPointsAndAwardsTutorial final : public TimedTutorial {
public:
    static const PopupClass CLASS;
    static constexpr double MESSAGE_WIDTH = 320;

    explicit EarnXpPointsAndAwardsTutorial(const SharedPopupOptions& options = nullptr);
    ~EarnXpPointsAndAwardsTutorial() override;

    void postConstruct() override;
};

}  // namespace rez
