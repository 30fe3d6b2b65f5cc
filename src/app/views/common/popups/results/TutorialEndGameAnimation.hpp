#pragma once

#include <memory>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class Random;
class TutorialResultNotification;

/// The end of a lost first tutorial game: a "Perfect" banner in a cloud of halos, glares and stars that confirms
/// itself after `CLOSE_DELAY` seconds, so the tutorial goes on with no control to press. The Back key does
/// nothing to it, since its request has no decline event and the tutorial would stop there.
class TutorialEndGameAnimation final : public AbstractPopup {
public:
    static const PopupClass CLASS;
    static constexpr double CLOSE_DELAY = 5;

    /// Options, when a request carries them, are not read.
    explicit TutorialEndGameAnimation(const SharedPopupOptions& options = nullptr);
    ~TutorialEndGameAnimation() override;

    void postConstruct() override;
    /// Cancels the confirmation and takes the banner away.
    void preDestroy() override;

    const std::shared_ptr<TutorialResultNotification>& banner() const { return _banner; }

protected:
    void onKeyBackPressed() override {}

private:
    ClockHandle _closeCall;
    std::shared_ptr<TutorialResultNotification> _banner;
    Inject<Random> _random;
};

}  // namespace rez
