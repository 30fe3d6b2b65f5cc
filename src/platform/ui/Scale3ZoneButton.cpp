/*
 * Runs a button whose visible body changes with its state while a transparent zone of steady shape
 * takes the touches. Textures, widths, heights, positions and decorations sit in parallel arrays
 * with one slot per state, and indexOf turns a state name into the slot. A touch is turned into a
 * state by phaseState, and show then applies that slot to the body and the overlay. Setters write
 * the slot and touch the body at once when that state is showing, except for new textures, which
 * wait for the next show. Decorations may be shared between slots, so releasing them goes through
 * takeElements.
 */
#include "platform/ui/Scale3ZoneButton.hpp"

#include <algorithm>
#include <functional>

#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "platform/ui/ButtonParts.hpp"

namespace rez {

namespace {

std::shared_ptr<ThreeSlice> threeSlice(const Scale3Textures& textures) {
    return std::make_shared<ThreeSlice>(textures.texture, textures.capWidth, textures.middleWidth);
}

/// The texture a decoration shows, if it is a picture.
std::shared_ptr<Texture> pictureOf(const DisplayObject& element) {
    if (const auto* image = dynamic_cast<const Image*>(&element)) return image->texture();
    if (const auto* slices = dynamic_cast<const ThreeSlice*>(&element)) return slices->texture();
    return nullptr;
}

}  // namespace

Scale3ZoneButton::Scale3ZoneButton(Scale3Textures defaultState, Scale3Textures zoneTexture, float defaultWidth,
                                   std::optional<Point> defaultCoords) {
    button_parts::required(defaultState);
    _states.fill(defaultState);
    _widths.fill(defaultWidth);
    // The body does not exist yet, so this call just fills the slots; the body is placed from them
    // below.
    setDefaultCoords(defaultCoords);

    _body = threeSlice(defaultState);
    _body->setTouchable(false);
    _body->setWidth(defaultWidth);
    _body->setPosition(_coords[UP_INDEX].x, _coords[UP_INDEX].y);
    addChild(_body);

    _zone = threeSlice(zoneTexture);
    // The zone is the part left touchable: the body and the overlay both refuse touches, so
    // changes in their size do not move the edge of the press area.
    _zone->setWidth(defaultWidth);
    _zone->setAlpha(0);
    addChild(_zone);
    // Each state starts with the zone's height, and the body takes it on when updateBody first
    // runs.
    _heights.fill(_zone->height());
    handleTouches(true);
}

Scale3ZoneButton::~Scale3ZoneButton() = default;

// An unknown name falls back to the up slot, so a misspelt state changes the up look instead of
// failing.
std::size_t Scale3ZoneButton::indexOf(std::string_view state) {
    if (state == OVER) return OVER_INDEX;
    if (state == DOWN) return DOWN_INDEX;
    if (state == DISABLED) return DISABLED_INDEX;
    return UP_INDEX;
}

std::optional<std::string_view> Scale3ZoneButton::phaseState(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Ended: return UP;
        case TouchPhase::Began: return DOWN;
        case TouchPhase::Hover: return OVER;
        default: return std::nullopt;
    }
}

void Scale3ZoneButton::addDefaultElement(std::shared_ptr<DisplayObject> element) {
    for (auto& list : _elements) list.push_back(element);
    // With all states 200 wide the limit is 180, so a 210 wide element gives an excess of 30: body
    // and zone grow from 200 to 230 and the button moves 15 to the left, which keeps its middle in
    // place.
    const float excess = element->width() - 0.9f * *std::min_element(_widths.begin(), _widths.end());
    if (excess > 0) {
        // The share must be taken before the body grows. An element at 20 on a 200 wide body has a
        // share of 0.1 and ends at 23 on a 230 wide one.
        const float share = _body->width() != 0 ? element->x() / _body->width() : 0.0f;
        _body->setWidth(_body->width() + excess);
        _zone->setWidth(_zone->width() + excess);
        for (float& width : _widths) width += excess;
        setX(x() - excess / 2);
        element->setX(share * _body->width());
    }
    overlay().addChild(std::move(element));
}

void Scale3ZoneButton::addElement(std::string_view state, std::shared_ptr<DisplayObject> element) {
    _elements[indexOf(state)].push_back(element);
    if (_currentState == state) overlay().addChild(std::move(element));
}

void Scale3ZoneButton::clearElements(std::optional<std::string_view> state) {
    if (state) {
        _elements[indexOf(*state)].clear();
    } else {
        for (auto& list : _elements) list.clear();
    }
}

void Scale3ZoneButton::takeElements(const std::function<void(DisplayObject&)>& release) {
    // One decoration may stand in several lists: it is released once.
    std::vector<DisplayObject*> done;
    for (auto& list : _elements) {
        for (const auto& element : list) {
            if (std::find(done.begin(), done.end(), element.get()) != done.end()) continue;
            done.push_back(element.get());
            release(*element);
        }
        // Clearing a list here leaves a repeated decoration alive, because the later lists that
        // name it still own it.
        list.clear();
    }
}

void Scale3ZoneButton::disposeElements() {
    // A decoration that is not a picture is merely dropped from the lists; if it is on display it
    // stays in the overlay until the look changes.
    takeElements([](DisplayObject& element) {
        if (auto texture = pictureOf(element)) {
            element.removeFromParent();
            texture->release();
        }
    });
}

void Scale3ZoneButton::setDefaultCoords(std::optional<Point> coords) {
    _coords.fill(coords.value_or(Point{}));
    if (coords && _body) _body->setPosition(coords->x, coords->y);
}

void Scale3ZoneButton::setCoords(std::size_t state, Point coords) {
    _coords[state] = coords;
    if (indexOf(_currentState) == state) _body->setPosition(coords.x, coords.y);
}

void Scale3ZoneButton::setDefaultWidth(float width) {
    _widths.fill(width);
    if (width != 0) _body->setWidth(width);
}

void Scale3ZoneButton::setWidthOf(std::size_t state, float width) {
    _widths[state] = width;
    if (indexOf(_currentState) == state) _body->setWidth(width);
}

void Scale3ZoneButton::setDefaultHeight(float height) {
    _heights.fill(height);
    // Zero is stored in every slot but leaves the body's present height alone until a state is
    // next applied.
    if (height != 0) _body->setHeight(height);
}

void Scale3ZoneButton::setHeightOf(std::size_t state, float height) {
    _heights[state] = height;
    if (indexOf(_currentState) == state) _body->setHeight(height);
}

// Made on first use and added after the body and the zone, so decorations are drawn above both.
Container& Scale3ZoneButton::overlay() {
    if (!_overlay) {
        _overlay = std::make_shared<Container>();
        _overlay->setTouchable(false);
        addChild(_overlay);
    }
    return *_overlay;
}

void Scale3ZoneButton::setEnabled(bool enabled) {
    _enabled = enabled;
    // The test is on whether touches are handled now, so a repeated call with the same value does
    // not reset the look.
    if (enabled && !handlesTouches()) {
        handleTouches(true);
        show(UP);
    } else if (!enabled && handlesTouches()) {
        handleTouches(false);
        show(DISABLED);
    }
}

float Scale3ZoneButton::width() const { return _zone->width(); }
float Scale3ZoneButton::height() const { return _zone->height(); }

void Scale3ZoneButton::onTouch(const TouchEvent& event) {
    updatePointer();
    // A missing touch counts as outside, which also ends the over look when the pointer goes away.
    const Touch* touch = event.touch(*this);
    const bool inside = touch != nullptr && touch->target != nullptr &&
                        touch->target->bounds(touch->target).contains(touch->location(*touch->target));
    if (!inside) {
        // Leaving the zone cancels the press for good: coming back does not bring the down look again.
        show(UP);
        return;
    }
    const std::optional<std::string_view> state = phaseState(touch->phase);
    // A press goes down on Began, ignores moves and triggers on Ended. If it left the zone, the
    // state is up already, so Ended matches the current state and returns here without a trigger.
    if (!state || *state == _currentState) return;
    show(*state);
    // Sent last, when the up look is in place, so nothing in this method runs after the listeners.
    if (*state == UP) dispatchEvent(ButtonEvents::TRIGGERED, true);
}

void Scale3ZoneButton::show(std::string_view state) {
    updateBody(state);
    updateOverlay(state);
    // Must come last: updateOverlay compares the new state with the old one and would skip the
    // decorations if this were set first.
    _currentState = state;
}

void Scale3ZoneButton::updateOverlay(std::string_view state) {
    if (state == _currentState) return;
    Container& shown = overlay();
    while (shown.numChildren() > 0) shown.removeChildAt(shown.numChildren() - 1);
    for (const auto& element : _elements[indexOf(state)]) shown.addChild(element);
}

void Scale3ZoneButton::updateBody(std::string_view state) {
    const std::size_t index = indexOf(state);
    const Scale3Textures& textures = _states[index];
    _body->setSlices(textures.texture, textures.capWidth, textures.middleWidth);
    _body->setWidth(_widths[index]);
    _body->setHeight(_heights[index]);
    _body->setPosition(_coords[index].x, _coords[index].y);
}

void Scale3ZoneButton::dispose() {
    if (disposed()) return;
    if (_enabled) handleTouches(false);
    std::vector<std::shared_ptr<Texture>> textures;
    // The constructor puts one texture in all four slots, so the same one can appear here up to
    // four times; releaseOnce handles the repeats.
    for (const auto& state : _states) textures.push_back(state.texture);
    button_parts::releaseOnce(textures);
    _states = {};
    _body->dispose();
    _zone->dispose();
    // Decorations are detached first, so that disposing the overlay does not reach them and
    // takeElements can dispose each one itself.
    if (_overlay) {
        while (_overlay->numChildren() > 0) _overlay->removeChildAt(_overlay->numChildren() - 1);
        _overlay->dispose();
    }
    takeElements([](DisplayObject& element) {
        // The texture is fetched while the element is still whole, before its own dispose.
        if (auto texture = pictureOf(element)) texture->release();
        element.dispose();
    });
    Container::dispose();
}

}  // namespace rez
