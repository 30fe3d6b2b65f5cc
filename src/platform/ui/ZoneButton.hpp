#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/ButtonBase.hpp"

namespace rez {

class Image;
class Texture;

/// A button whose touches go to an invisible zone picture, enlarged by `scaleZone` about its centre,
/// while a body picture shows the state at a position of its own. A press triggers when it is released
/// inside the zone it began on.
class ZoneButton : public ButtonBase {
public:
    /// Throws `std::invalid_argument` without `defaultState`. The zone texture may be the body's own.
    ZoneButton(std::shared_ptr<Texture> defaultState, std::shared_ptr<Texture> zoneTexture,
               std::optional<Point> defaultCoords = std::nullopt, float scaleZone = 1.5f);
    ~ZoneButton() override;

    /// Moves the zone by `offset`.
    void adjustZoneCoords(Point offset);
    /// Adds a decoration to the overlay.
    void addElement(std::shared_ptr<DisplayObject> element);
    Container& overlay();

    /// Shown from the next change into that state on.
    void setUpState(std::shared_ptr<Texture> texture) { _upState = std::move(texture); }
    void setOverState(std::shared_ptr<Texture> texture) { _overState = std::move(texture); }
    void setDownState(std::shared_ptr<Texture> texture) { _downState = std::move(texture); }
    void setDisabledState(std::shared_ptr<Texture> texture) { _disabledState = std::move(texture); }

    /// Every state's body position; with a point the body moves there at once, whatever the state.
    void setDefaultCoords(std::optional<Point> coords);
    // A state's body position; the body moves at once when the button is in that state.
    void setUpCoords(Point coords) { setCoords(_upCoords, UP, coords); }
    void setOverCoords(Point coords) { setCoords(_overCoords, OVER, coords); }
    void setDownCoords(Point coords) { setCoords(_downCoords, DOWN, coords); }
    void setDisabledCoords(Point coords) { setCoords(_disabledCoords, DISABLED, coords); }

    virtual void setEnabled(bool enabled);

    /// The body's size; zone and overlay do not count.
    float width() const override;
    float height() const override;

    void dispose() override;

protected:
    void onTouch(const TouchEvent& event) override;
    /// Applies a touch phase to the look; an ended phase with `trigger` raises "triggered".
    virtual void changeState(TouchPhase phase, bool trigger);
    /// Where the body stands for a state's position; animated buttons measure from their rest point.
    virtual Point bodyPosition(Point coords) const { return coords; }
    void showBody(std::string_view state, const std::shared_ptr<Texture>& texture, Point coords);

    std::shared_ptr<Texture> _upState;
    std::shared_ptr<Texture> _overState;
    std::shared_ptr<Texture> _downState;
    std::shared_ptr<Texture> _disabledState;
    Point _upCoords;
    Point _overCoords;
    Point _downCoords;
    Point _disabledCoords;
    std::shared_ptr<Image> _body;
    std::shared_ptr<Image> _zone;
    std::shared_ptr<Container> _overlay;

private:
    void setCoords(Point& field, std::string_view state, Point coords);
};

}  // namespace rez
