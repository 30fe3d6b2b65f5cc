#pragma once

#include "app/views/common/tutorial/AbstractTutorial.hpp"

namespace rez {

/// A tutorial step that goes by itself a few seconds after it shows, unless a touch completes it first: the second
/// tutorial game's messages, which must not hold the game up for long.
class TimedTutorial : public AbstractTutorial {
public:
    static constexpr double HIDE_TIME = 5;

    ~TimedTutorial() override;

protected:
    TimedTutorial(const PopupClass& popupClass, SharedPopupOptions options);

    /// Completes the step `HIDE_TIME` seconds from now; the timer ends with the view.
    void startHideTimer();
    /// Screen sizes and design pixels on this screen, for the steps' layouts.
    double w() const { return *_w; }
    double h() const { return *_h; }
    double px(double designPixels) const { return designPixels * *_sf; }
};

}  // namespace rez
