#pragma once

#include <memory>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class Image;
class Random;
class TutorialResultNotification;

/// The short notice of a won quarter-final or semi-final: "Winner!" in its cloud of halos, glares and stars over
/// the bracket map, which has come back behind it. It closes itself after `CLOSE_DELAY` seconds; the Back key
/// closes it earlier.
class TournamentWinPopup final : public AbstractPopup {
public:
    static const PopupClass CLASS;
    static constexpr double CLOSE_DELAY = 3;

    explicit TournamentWinPopup(const SharedPopupOptions& options = nullptr);
    ~TournamentWinPopup() override;

    void postConstruct() override;
    /// Cancels the close and takes the banner away.
    void preDestroy() override;

    const std::shared_ptr<Image>& perfectTxt() const { return _perfectTxt; }
    const std::shared_ptr<TutorialResultNotification>& banner() const { return _banner; }

private:
    std::shared_ptr<Image> _perfectTxt;
    std::shared_ptr<TutorialResultNotification> _banner;
    ClockHandle _motionTimer;
    Inject<Random> _random;
};

}  // namespace rez
