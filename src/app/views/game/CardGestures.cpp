#include "app/views/game/CardGestures.hpp"

#include "app/views/game/CardFlights.hpp"
#include "app/views/game/TableScene.hpp"
#include "app/views/game/cards/FaceOverlayCard.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "platform/events/AppEvent.hpp"

namespace rez {

void CardGestures::setTouchableCards(const rules::CardList& records) {
    for (const rules::CardPtr& record : records) {
        const auto card = _scene.card(record->id);
        if (!card) continue;
        // Draw-pile entries name no side: they only take touches.
        if (record->type != rules::CardType::KeySingle && !record->drawPileEntry) {
            if (record->faceDown) {
                turn(card, false, TURN_DOWN);
            } else {
                // Freed again while it still turns back, its face still showing: it keeps its face.
                cancelTurn(record->id, true);
            }
        }
        card->setTouchable(true);
    }
}

void CardGestures::coverCards(const rules::CardList& records) {
    for (const rules::CardPtr& record : records) {
        const auto card = _scene.card(record->id);
        if (!card) continue;
        card->setTouchable(false);
        if (!record->originalFaceDown) continue;
        if (record->faceDown) {
            // Covered again while it still turns up, its back still showing: it keeps its back.
            cancelTurn(record->id, false);
        } else if (!card->facedDown()) {
            // A card bought back into the draw pile shows its back already, whatever side its record kept.
            turn(card, true, COVER_TURN_DOWN);
        }
    }
}

void CardGestures::cancelTurn(int id, bool towardsBack) {
    const auto turning = _turns.find(id);
    if (turning == _turns.end() || turning->second.towardsBack != towardsBack) return;
    // The card keeps its side and the rules hear of no flip, so the record stays as it is too.
    if (const std::shared_ptr<bool> cancelled = turning->second.cancelled.lock()) *cancelled = true;
}

void CardGestures::turn(const std::shared_ptr<OneSidedCard>& card, bool faceDown, double narrowing) {
    const int id = card->id();
    // Already on its way to that side: a second turn would announce a second flip and set the rules' record back.
    if (const auto turning = _turns.find(id); turning != _turns.end() && turning->second.towardsBack == faceDown) {
        if (const std::shared_ptr<bool> cancelled = turning->second.cancelled.lock()) {
            *cancelled = false;
            return;
        }
    }
    auto cancelled = std::make_shared<bool>(false);
    _turns[id] = Turn{cancelled, faceDown};
    _scene.clock->tween(*this, *card, narrowing, Easing::EASE_OUT)
        .to(props::SCALE_X, NARROW)
        .onComplete(*this,
                    [this, card, faceDown, id, cancelled] {
                        if (const auto turning = _turns.find(id);
                            turning != _turns.end() && turning->second.cancelled.lock() == cancelled) {
                            _turns.erase(turning);
                        }
                        if (*cancelled) return;
                        card->setFacedDown(faceDown);
                        _scene.dispatcher->dispatch(AppEvent::CARD_IS_FLIPPED, CardFlip{id});
                    })
        .then(TURN_UP, Easing::EASE_IN)
        .to(props::SCALE_X, 1);
}

void CardGestures::moveDeclined(int id) {
    const auto card = _scene.card(id);
    if (!card || _scene.isAnimating(*card)) return;
    const float half = _scene.px(SHAKE_HALF);
    card->setX(card->x() - half);
    _scene.clock->tween(*this, *card, SHAKE_SWING)
        .to(props::X, card->x() + 2 * half)
        .repeat(SHAKE_SWINGS)
        .reverse()
        .onComplete(*this, [card, half] { card->setX(card->x() + half); });
}

void CardGestures::moveHint(const std::vector<int>& ids) {
    for (const int id : ids) {
        const auto card = _scene.card(id);
        if (!card || _scene.isAnimating(*card)) continue;
        const float rest = card->rotation();
        const float swing = degToRad(WIGGLE_DEGREES);
        card->setRotation(rest - swing);
        _scene.clock->tween(*this, *card, WIGGLE_SWING)
            .to(props::ROTATION, rest + swing)
            .repeat(WIGGLE_SWINGS)
            .reverse()
            .then(WIGGLE_SWING)
            .to(props::ROTATION, rest);
    }
}

void CardGestures::moveSingleKeyCard(int id) {
    const auto card = _scene.card(id);
    if (!card) return;
    _scene.clock->tween(*this, *card, KEY_FADE, Easing::EASE_OUT).to(props::ALPHA, 0).onComplete(*this, [this, card] {
        if (card->parent() == _scene.layoutHolder.get()) card->removeFromParent();
    });
}

void CardGestures::changeOverlayedCard(int id) const {
    if (const auto card = _scene.card(id)) toggleFaceOverlay(*card);
}

void CardGestures::changeMatchedTwice(int id) const {
    const auto card = std::dynamic_pointer_cast<FaceOverlayCard>(_scene.card(id));
    if (card && card->faceOverlay() && card->contains(card->faceOverlay().get())) card->setFaceOverlay(nullptr);
}

}  // namespace rez
