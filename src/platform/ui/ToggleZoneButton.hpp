#pragma once

#include "platform/ui/ZoneButton.hpp"

namespace rez {

/// A two-sided switch: the inherited looks are the on side, these the off side. Every press that ends,
/// wherever, flips the side and reports the new one with `ButtonEvents::TOGGLE_TRIGGERED`.
class ToggleZoneButton : public ZoneButton {
public:
    /// Throws `std::invalid_argument` without `defaultOnState`.
    ToggleZoneButton(std::shared_ptr<Texture> defaultOnState, std::shared_ptr<Texture> defaultOffState,
                     std::shared_ptr<Texture> zoneTexture, std::optional<Point> defaultCoords = std::nullopt);
    ~ToggleZoneButton() override;

    /// Taken only while the button shows its off side.
    void setUpOffState(std::shared_ptr<Texture> texture);
    void setOverOffState(std::shared_ptr<Texture> texture) { _overOffState = std::move(texture); }
    void setDownOffState(std::shared_ptr<Texture> texture) { _downOffState = std::move(texture); }
    void setDisabledOffState(std::shared_ptr<Texture> texture) { _disabledOffState = std::move(texture); }

    // Off-side positions are stored and used at the next off-side look; the body stays where it is.
    void setDefaultOffCoords(std::optional<Point> coords);
    void setUpOffCoords(Point coords) { _upOffCoords = coords; }
    void setOverOffCoords(Point coords) { _overOffCoords = coords; }
    void setDownOffCoords(Point coords) { _downOffCoords = coords; }
    void setDisabledOffCoords(Point coords) { _disabledOffCoords = coords; }

    /// The side: true is on. Writing it shows that side's up look; the state name stays.
    bool isPressed() const { return _isPressed; }
    void setIsPressed(bool pressed);

    void dispose() override;

protected:
    void onTouch(const TouchEvent& event) override;

    bool _isPressed = false;
    std::shared_ptr<Texture> _upOffState;
    std::shared_ptr<Texture> _overOffState;
    std::shared_ptr<Texture> _downOffState;
    std::shared_ptr<Texture> _disabledOffState;
    Point _upOffCoords;
    Point _overOffCoords;
    Point _downOffCoords;
    Point _disabledOffCoords;
};

}  // namespace rez
