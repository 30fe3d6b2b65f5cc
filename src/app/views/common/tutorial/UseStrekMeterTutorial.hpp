#pragma once

#include "app/views/common/tutorial/TimedTutorial.hpp"

namespace rez {

/// The second tutorial game's word on the streak meter: the table dimmed (the helper lifts the meter above its own
/// dim), an arrow down onto the meter and the words above it. It leads on to the word on what streaks earn, when
/// that step is switched on.
class UseStrekMeterTutorial final : public TimedTutorial {
public:
    static const PopupClass CLASS;
    static constexpr double MESSAGE_WIDTH = 320;

    explicit UseStrekMeterTutorial(const SharedPopupOptions& options = nullptr);
    ~UseStrekMeterTutorial() override;

    void postConstruct() override;
};

}  // namespace rez
