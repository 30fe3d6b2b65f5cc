/*
 * Animates single cards between the draw pile, the open pile and the layout. A card is looked up
 * by id, or created in the joker's case, flown in the motions layer above its usual one, and
 * handled further when its last tween ends. Moves towards the open pile are reported to the
 * arrivals at the start and on landing, where an event also goes out. Undo moves and the removal
 * withdraw the card from the arrivals instead. Several tweens often run on one card at once, each
 * on its own properties, so earlier ones are stopped first.
 */
#include "app/views/game/CardFlights.hpp"

#include <algorithm>
#include <cmath>

#include "app/views/game/PileArrivals.hpp"
#include "app/views/game/TableScene.hpp"
#include "app/views/game/cards/CardsFactory.hpp"
#include "app/views/game/cards/FaceOverlayCard.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "rules/Card.hpp"

namespace rez {

namespace {

constexpr float HALF_TURN = PI;
constexpr double REMOVAL_X_PART = 0.25;
constexpr double REMOVAL_Y_PART = 0.7;
// Two full turns.
constexpr float REMOVAL_SPIN = 4 * PI;
constexpr float REMOVAL_SKEW = -PI / 3;

}  // namespace

// Flips the current state instead of setting one, so calls must come in pairs: moveCardToPile
// makes one and moveCardToLayout the other. Cards without an overlay, or whose overlay is not
// attached to them at the moment, are left alone.
void toggleFaceOverlay(OneSidedCard& card) {
    auto* overlayCard = dynamic_cast<FaceOverlayCard*>(&card);
    if (overlayCard == nullptr || !overlayCard->faceOverlay()) return;
    const auto& overlay = overlayCard->faceOverlay();
    if (!card.contains(overlay.get())) return;
    overlay->setVisible(!overlay->visible());
}

// Sets the state outright, so unlike the overlay toggle it can be repeated without harm.
void showFaceShade(OneSidedCard& card, bool visible) {
    auto* turning = dynamic_cast<TwoSidedCard*>(&card);
    if (turning != nullptr && turning->faceShade()) turning->faceShade()->setVisible(visible);
}

void CardFlights::doPile(int id) {
    const std::shared_ptr<OneSidedCard> card = _scene.card(id);
    if (!card) return;
    _arrivals.sent(card);
    card->setTouchable(false);
    _scene.stopAnimations(*card);
    // The card changes layers before its x and y are read below, since start and target must be in
    // the same layer's coordinates.
    TableScene::moveKeepingPlace(*card, *_scene.motionsLayer);
    card->setRotation(HALF_TURN);

    FrameClock& clock = *_scene.clock;
    // The flip narrows the card, swaps its side at the thinnest point, where the change hardly
    // shows, and widens it again. It runs beside the flight and touches only the horizontal scale.
    clock.tween(*this, *card, DRAW_FLIP_HALF)
        .to(props::SCALE_X, NARROW)
        .delay(DRAW_FLIP_DELAY)
        .onComplete(*this, [card] { card->setFacedDown(false); })
        .then(DRAW_FLIP_HALF)
        .to(props::SCALE_X, 1);
    const float startX = card->x();
    const float startY = card->y();
    const float targetX = _scene.openPileSpotInCentre().x;
    const float length = std::abs(targetX - startX);
    // y and the turn follow x along half an ellipse above the straight path, upright at the end.
    clock.tween(*this, *card, DRAW_FLIGHT)
        .to(props::X, targetX)
        .onUpdate(*this,
                  [card, startX, startY, length] {
                      // A card already at its target has no path, and the turn below divides by
                      // the length.
                      if (length <= 0) return;
                      const float done = std::min(length, std::abs(card->x() - startX));
                      const float half = length / 2;
                      // For a path of 200, half is 100: after 50 the rise is the root of 10000 -
                      // 2500, about 86.6, and at the middle 100, before DRAW_ARC scales it. The
                      // lower bound of 0 keeps rounding at the ends from giving the root a
                      // negative number.
                      const float rise = std::sqrt(std::max(0.0f, half * half - (done - half) * (done - half)));
                      card->setY(startY - static_cast<float>(DRAW_ARC) * rise);
                      // Starts at a half turn and ends at a full one; a quarter of the way along
                      // it is 180 + 45 = 225 degrees.
                      card->setRotation(HALF_TURN + HALF_TURN * done / length);
                  })
        .onComplete(*this, [this, card] {
            // A full turn looks upright already; 0 makes the stored angle plain for later moves.
            card->setRotation(0);
            arrived(card);
        });
}

void CardFlights::moveCardToPile(int id) {
    const std::shared_ptr<OneSidedCard> card = _scene.card(id);
    if (!card) return;
    _arrivals.sent(card);
    if (card->facedDown()) card->setFacedDown(false);
    card->setTouchable(false);
    _scene.stopAnimations(*card);
    // Added without converting its position, so the same x and y are carried over from the layer
    // it leaves.
    _scene.motionsLayer->addChild(card);
    showFaceShade(*card, false);
    toggleFaceOverlay(*card);

    // The pile layer's x is counted from the screen's left edge and the motions layer's from its
    // middle, hence the half width taken off.
    const float targetX = _scene.pileHolder->x() - _scene.w / 2 + 2 * _scene.cardWidth;
    const int bounce = static_cast<int>(PLAY_BOUNCE_DEPTH * _scene.cardHeight);
    const float spotY = static_cast<float>(static_cast<int>(_scene.pileRowInCentre()));
    card->setScale(LIFTED_SCALE);

    FrameClock& clock = *_scene.clock;
    clock.tween(*this, *card, PLAY_FLIGHT, Easing::EASE_OUT).to(props::X, targetX);
    clock.tween(*this, *card, PLAY_TURN).to(props::ROTATION, 0);
    // This tween carries the landing: the card first goes past its row by the bounce depth, then
    // returns to it. x and rotation run separately because they use other easings or durations.
    clock.tween(*this, *card, PLAY_FLIGHT, Easing::EASE_IN_OUT_BACK)
        .to(props::Y, spotY + static_cast<float>(bounce))
        .to(props::SCALE, 1)
        .onComplete(*this, [card] { card->setScale(1); })
        .then(PLAY_BOUNCE)
        .to(props::Y, spotY)
        .onComplete(*this, [this, card] {
            card->setScale(1);
            arrived(card);
        });
}

// The joker has no view yet, so one is built from a record made here and entered in the scene's
// map, where the other moves can find it by id.
void CardFlights::drawJoker(int id, float jokerX) {
    rules::Card record;
    record.id = id;
    record.value = std::string(rules::CARD_JOKER);
    record.faceDown = true;
    const std::shared_ptr<OneSidedCard> card = _scene.factory->createCard(record);
    if (!card) return;
    card->setTouchable(false);
    (*_scene.cards)[id] = card;
    _scene.motionsLayer->addChild(card);
    card->setPosition(jokerX - _scene.w / 2, _scene.pileRowInCentre());
    // Starts invisible, is half visible at its narrowest, when it turns face up, and fully visible
    // before it sets off for the open pile.
    card->setAlpha(0);
    _arrivals.sent(card);

    _scene.clock->tween(*this, *card, JOKER_FLIP_IN, Easing::EASE_OUT)
        .to(props::SCALE_X, NARROW)
        .to(props::ALPHA, 0.5)
        .onComplete(*this, [card] { card->setFacedDown(false); })
        .then(JOKER_FLIP_OUT, Easing::EASE_IN)
        .to(props::SCALE_X, 1)
        .to(props::ALPHA, 1)
        .then(JOKER_FLIGHT, Easing::EASE_OUT)
        .to(props::X, _scene.openPileSpotInCentre().x)
        .onComplete(*this, [this, card] {
            card->setShirtShade(nullptr);
            arrived(card);
        });
}

void CardFlights::arrived(const std::shared_ptr<OneSidedCard>& card) {
    // The landing is recorded before the event goes out, so listeners find the arrivals already up
    // to date.
    _arrivals.landed(card);
    _scene.dispatcher->dispatch(AnimationEvent::MOVE_CARD_TO_PILE_COMPLETED, CardLanding{card->id()});
}

void CardFlights::moveCardToDraw(int id) {
    const std::shared_ptr<OneSidedCard> card = _scene.card(id);
    if (!card) return;
    _scene.stopAnimations(*card);
    _arrivals.forget(*card);
    // A card lying in the pile layer is moved with its place kept. One caught elsewhere, such as
    // in flight, has lost the tweens that would have brought it to the pile's row, so it is put on
    // that row directly.
    if (card->parent() == _scene.pileHolder.get()) {
        TableScene::moveKeepingPlace(*card, *_scene.motionsLayer);
    } else {
        card->setY(_scene.pileRowInCentre());
    }
    const float targetX = _scene.pileHolder->x() - _scene.w / 2 + static_cast<float>(UNDO_DRAW_X) * _scene.cardWidth;

    FrameClock& clock = *_scene.clock;
    auto narrow = clock.tween(*this, *card, JOKER_FLIP_IN, Easing::EASE_OUT).to(props::SCALE_X, NARROW);
    // The chain is built in steps because the turn is added only for a card that is not upright.
    if (card->rotation() != 0) narrow = std::move(narrow).to(props::ROTATION, 0);
    std::move(narrow)
        .onComplete(*this, [card] { card->setFacedDown(true); })
        .then(JOKER_FLIP_OUT, Easing::EASE_IN)
        .to(props::SCALE_X, 1);
    clock.tween(*this, *card, UNDO_DRAW_FLIGHT, Easing::EASE_OUT).to(props::X, targetX).onComplete(*this, [this, card] {
        // Back in the pile layer the card takes the same y that the fan's cards are dealt with.
        TableScene::moveKeepingPlace(*card, *_scene.pileHolder);
        card->setY(_scene.cardHeight / 2);
        card->setTouchable(true);
    });
}

void CardFlights::moveCardToLayout(const rules::Card& record) {
    const std::shared_ptr<OneSidedCard> card = _scene.card(record.id);
    if (!card) return;
    _scene.stopAnimations(*card);
    _arrivals.forget(*card);
    // A card from the pile layer has coordinates of that layer, so it is placed on the open pile's
    // spot in the new one. A card still in flight starts from where it is.
    if (card->parent() == _scene.pileHolder.get()) {
        _scene.motionsLayer->addChild(card);
        const Point spot = _scene.openPileSpotInCentre();
        card->setPosition(spot.x, spot.y);
    }
    const auto targetX = static_cast<float>(static_cast<int>(record.x * _scene.sf));
    const auto targetY = static_cast<float>(static_cast<int>(record.y * _scene.sf));
    // One screen height a second.
    const double seconds = std::hypot(targetX - card->x(), targetY - card->y()) / _scene.h;
    card->setScale(LIFTED_SCALE);

    FrameClock& clock = *_scene.clock;
    clock.tween(*this, *card, seconds, Easing::EASE_OUT).to(props::X, targetX);
    clock.tween(*this, *card, seconds).to(props::ROTATION, degToRad(static_cast<float>(record.rot)));
    // All three tweens last equally long, and this one does the landing: full size, back in the
    // layout layer at the same coordinates, touchable, with the shade shown and the overlay
    // toggled back.
    clock.tween(*this, *card, seconds, Easing::EASE_IN).to(props::Y, targetY).onComplete(*this, [this, card] {
        card->setScale(1);
        _scene.layoutHolder->addChild(card);
        card->setTouchable(true);
        showFaceShade(*card, true);
        toggleFaceOverlay(*card);
    });
}

void CardFlights::removeLastPileCard(int id) {
    const std::shared_ptr<OneSidedCard> card = _scene.card(id);
    if (!card) return;
    TableScene::moveKeepingPlace(*card, *_scene.motionsLayer);
    _arrivals.forget(*card);
    _scene.stopAnimations(*card);
    // The card spins off downwards: with positions counted from the screen's middle, 0.7 of the
    // height lies beyond the lower edge at 0.5.
    _scene.clock->tween(*this, *card, REMOVAL)
        .to(props::X, REMOVAL_X_PART * _scene.w)
        .to(props::Y, REMOVAL_Y_PART * _scene.h)
        .to(props::ROTATION, REMOVAL_SPIN)
        .to(props::SKEW_X, REMOVAL_SKEW)
        .onComplete(*this, [card] { card->removeFromParent(); });
}

}  // namespace rez
