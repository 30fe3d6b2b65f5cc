#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ButtonBase.hpp"

namespace rez {

class Texture;
class ThreeSlice;

/// A picture cut across into a left cap, a stretching middle and a right cap (the rest).
struct Scale3Textures {
    std::shared_ptr<Texture> texture;
    float capWidth = 0;
    float middleWidth = 0;

    explicit operator bool() const { return texture != nullptr; }
};

/// The text button of popups and screens: a stretchable three-slice body and an invisible three-slice zone,
/// with textures, size, position and decorations of its own in each state. A press triggers only when it is
/// released inside the zone without having left it.
class Scale3ZoneButton : public ButtonBase {
public:
    /// Throws `std::invalid_argument` without `defaultState`.
    Scale3ZoneButton(Scale3Textures defaultState, Scale3Textures zoneTexture, float defaultWidth,
                     std::optional<Point> defaultCoords = std::nullopt);
    ~Scale3ZoneButton() override;

    /// A decoration of every state; one wider than 0.9 of the narrowest state widens the button about its middle.
    void addDefaultElement(std::shared_ptr<DisplayObject> element);
    void addUpElement(std::shared_ptr<DisplayObject> element) { addElement(UP, std::move(element)); }
    void addOverElement(std::shared_ptr<DisplayObject> element) { addElement(OVER, std::move(element)); }
    void addDownElement(std::shared_ptr<DisplayObject> element) { addElement(DOWN, std::move(element)); }
    void addDisabledElement(std::shared_ptr<DisplayObject> element) { addElement(DISABLED, std::move(element)); }
    /// Empties one state's list, or all four; what is on display stays until the look next changes.
    void clearElements(std::optional<std::string_view> state = std::nullopt);
    /// Detaches every decoration that is a picture and releases its texture, then empties all lists.
    void disposeElements();

    // Shown at the next change into that state.
    void setUpState(Scale3Textures textures) { _states[UP_INDEX] = std::move(textures); }
    void setOverState(Scale3Textures textures) { _states[OVER_INDEX] = std::move(textures); }
    void setDownState(Scale3Textures textures) { _states[DOWN_INDEX] = std::move(textures); }
    void setDisabledState(Scale3Textures textures) { _states[DISABLED_INDEX] = std::move(textures); }

    /// Every state's position; with a point the body moves there at once.
    void setDefaultCoords(std::optional<Point> coords);
    void setUpCoords(Point coords) { setCoords(UP_INDEX, coords); }
    void setOverCoords(Point coords) { setCoords(OVER_INDEX, coords); }
    void setDownCoords(Point coords) { setCoords(DOWN_INDEX, coords); }
    void setDisabledCoords(Point coords) { setCoords(DISABLED_INDEX, coords); }
    /// Every state's body width; a non-zero one reaches the body at once. The zone keeps its width.
    void setDefaultWidth(float width);
    void setUpWidth(float width) { setWidthOf(UP_INDEX, width); }
    void setOverWidth(float width) { setWidthOf(OVER_INDEX, width); }
    void setDownWidth(float width) { setWidthOf(DOWN_INDEX, width); }
    void setDisabledWidth(float width) { setWidthOf(DISABLED_INDEX, width); }
    void setDefaultHeight(float height);
    void setUpHeight(float height) { setHeightOf(UP_INDEX, height); }
    void setOverHeight(float height) { setHeightOf(OVER_INDEX, height); }
    void setDownHeight(float height) { setHeightOf(DOWN_INDEX, height); }
    void setDisabledHeight(float height) { setHeightOf(DISABLED_INDEX, height); }

    Container& overlay();

    virtual void setEnabled(bool enabled);

    /// The zone's size.
    float width() const override;
    float height() const override;

    /// Releases the state textures and every decoration, each once; the zone's textures stay with their source.
    void dispose() override;

    // For views and tests that look at the parts.
    const ThreeSlice& body() const { return *_body; }
    const ThreeSlice& zone() const { return *_zone; }

protected:
    static constexpr std::size_t UP_INDEX = 0;
    static constexpr std::size_t OVER_INDEX = 1;
    static constexpr std::size_t DOWN_INDEX = 2;
    static constexpr std::size_t DISABLED_INDEX = 3;
    static std::size_t indexOf(std::string_view state);

    void onTouch(const TouchEvent& event) override;
    /// Nothing when `state` is the current one; otherwise the overlay shows that state's decorations.
    void updateOverlay(std::string_view state);
    /// The body takes that state's textures, width, height and position.
    void updateBody(std::string_view state);

    std::shared_ptr<ThreeSlice> _body;
    std::shared_ptr<ThreeSlice> _zone;
    std::array<std::vector<std::shared_ptr<DisplayObject>>, 4> _elements;
    std::array<Scale3Textures, 4> _states;
    std::array<float, 4> _widths{};
    std::array<float, 4> _heights{};
    std::array<Point, 4> _coords{};

private:
    /// The state a touch phase leads to; none for moves and stationary touches.
    static std::optional<std::string_view> phaseState(TouchPhase phase);
    void addElement(std::string_view state, std::shared_ptr<DisplayObject> element);
    /// Hands each decoration of the four lists to `release` once, then empties the lists.
    void takeElements(const std::function<void(DisplayObject&)>& release);
    void setCoords(std::size_t state, Point coords);
    void setWidthOf(std::size_t state, float width);
    void setHeightOf(std::size_t state, float height);
    void show(std::string_view state);

    std::shared_ptr<Container> _overlay;
};

}  // namespace rez
