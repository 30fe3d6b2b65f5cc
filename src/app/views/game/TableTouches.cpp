/*
 * Turns finished taps on the stage into card events, with one listener per mode. Switching mode
 * swaps the listener, and in play mode a tap searches the layout layer first and the pile layer
 * only if nothing was found, so it reports at most one card.
 */
#include "app/views/game/TableTouches.hpp"

#include "app/views/game/TableScene.hpp"
#include "app/views/game/cards/OneSidedCard.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/Touch.hpp"
#include "platform/events/AppEvent.hpp"

namespace rez {

namespace {

// Picks the first ended touch, so two fingers lifted in one event count as one tap; null means
// that nothing has ended yet.
const Touch* ended(const TouchEvent& event) {
    for (const Touch& touch : event.touches) {
        if (touch.phase == TouchPhase::Ended) return &touch;
    }
    return nullptr;
}

}  // namespace

bool TableTouches::touches(const Touch& touch, const DisplayObject& object) {
    if (touch.target == nullptr) return false;
    if (const auto* container = dynamic_cast<const Container*>(&object)) return container->contains(touch.target);
    return touch.target == &object;
}

void TableTouches::modal(Stage& stage) {
    // The other mode's handler is taken off first; left on, it would run the outside-tap rule a
    // second time for the same tap.
    stage.unlisten(this, DisplayEvents::TOUCH, &TableTouches::onPlayTouch);
    stage.listen(this, DisplayEvents::TOUCH, &TableTouches::onModalTouch);
    _playing = false;
}

void TableTouches::play(Stage& stage) {
    stage.unlisten(this, DisplayEvents::TOUCH, &TableTouches::onModalTouch);
    stage.listen(this, DisplayEvents::TOUCH, &TableTouches::onPlayTouch);
    _playing = true;
}

void TableTouches::stop(Stage& stage) {
    stage.unlistenAll(*this);
    _playing = false;
}

void TableTouches::onModalTouch(const TouchEvent& event) {
    if (const Touch* touch = ended(event)) _outsideTap(*touch);
}

void TableTouches::onPlayTouch(const TouchEvent& event) {
    const Touch* touch = ended(event);
    if (touch == nullptr) return;
    if (!report(*touch, *_scene.layoutHolder, true)) report(*touch, *_scene.pileHolder, false);
    _outsideTap(*touch);
}

bool TableTouches::report(const Touch& touch, const Container& layer, bool layout) {
    for (const auto& child : layer.children()) {
        const auto* card = dynamic_cast<const OneSidedCard*>(child.get());
        // Children that are not cards, such as effects, are passed over.
        if (card == nullptr || !touches(touch, *card)) continue;
        _view.dispatchEvent(layout ? AppEvent::CARD_IN_LAYOUT_TOUCHED : AppEvent::CARD_IN_PILE_TOUCHED, CardItem{card->id()},
                            true);
        return true;
    }
    return false;
}

}  // namespace rez
