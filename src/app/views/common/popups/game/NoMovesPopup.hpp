#pragma once

#include <memory>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/core/ClockHandle.hpp"

namespace rez {

class EventContext;
class Image;
class Scale3ZoneButton;
class ThreeSlice;
class ZoneButton;

/// The offer made when the player has no move left and the draw pile is empty: a band across the screen with
/// "Play on" for five more cards at a price. "Play on" shows the price going and confirms; the close button,
/// Back and the time-out of its options decline. It answers once.
class NoMovesPopup final : public AbstractPopup {
public:
    static const PopupClass CLASS;

    static constexpr int BUTTON_WIDTH = 310;
    /// How long the price rises before the popup confirms, and how far, in design pixels.
    static constexpr double RISE_SECONDS = 0.8;
    static constexpr double RISE = 30;

    /// Throws `std::invalid_argument` unless the options are `NoMovesPopupOptions`.
    explicit NoMovesPopup(const SharedPopupOptions& options);
    ~NoMovesPopup() override;

    void postConstruct() override;
    void preDestroy() override;

    const std::shared_ptr<Scale3ZoneButton>& playOnButton() const { return _playOnButton; }
    const std::shared_ptr<ZoneButton>& closeButton() const { return _closeButton; }
    /// The price on its way up while the popup confirms; none otherwise.
    const std::shared_ptr<Image>& risingPrice() const { return _risingPrice; }

protected:
    void onKeyBackPressed() override;

private:
    void onTriggered(const NoPayload& none, EventContext& context);
    void buy();
    void turnDown();
    /// The first answer wins; later presses, Back and the time-out change nothing.
    bool answer();
    std::shared_ptr<DisplayObject> buttonLabel(const TextureAtlas& pictures, double sf);

    double _price;
    double _timeout;
    bool _answered = false;
    ClockHandle _timeoutCall;
    std::shared_ptr<ThreeSlice> _band;
    std::shared_ptr<Scale3ZoneButton> _playOnButton;
    std::shared_ptr<ZoneButton> _closeButton;
    std::shared_ptr<Image> _risingPrice;
};

}  // namespace rez
