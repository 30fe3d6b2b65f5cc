/*
 * Turns a spread into card views and puts them on the table. A deal first clears the previous one,
 * then fills the pile layer, then places that layer by its measured size, and last sends the
 * layout cards flying in. Views are created through make, which also records them by card id in
 * the scene's map; respacing the fan and replacing bought cards find them there. The flights are
 * owned by the dealer, so ending its registrations cancels a deal under way.
 */
#include "app/views/game/CardDealer.hpp"

#include <cmath>

#include "app/views/game/PileArrivals.hpp"
#include "app/views/game/TableLayout.hpp"
#include "app/views/game/TableScene.hpp"
#include "app/views/game/cards/CardsFactory.hpp"
#include "app/views/game/cards/OneSidedCard.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "rules/Spread.hpp"

namespace rez {

void CardDealer::deal(const rules::Spread& spread, float deckHeight) {
    discardPreviousDeal();
    layDrawPile(spread.drawPileCards);

    // Measured only after the pile is laid, since an empty layer has no size to centre. The open
    // pile's first card lies in the same layer and counts: a total width of 300 on a screen of 800
    // puts the layer at x = 250.
    const Rect pile = _scene.pileHolder->bounds(_scene.pileHolder.get());
    _scene.pileHolder->setPosition(
        static_cast<float>(static_cast<int>((_scene.w - pile.width) / 2)),
        static_cast<float>(static_cast<int>(_scene.h - (pile.height + static_cast<float>(TableLayout::PILE_LIFT) * deckHeight))));
    dealLayout(spread.layoutCards);
}

void CardDealer::discardPreviousDeal() {
    _arrivals.clear();
    // Ends the earlier deal's flights along with their completion callback, so it cannot announce
    // its end during the new deal.
    endRegistrations();
    _scene.clearLayers();
    for (const auto& [id, card] : *_scene.cards) {
        // Cards may also be moving under another owner's tweens, so each is stopped before it is
        // taken off and disposed. The map is emptied after the loop that walks it.
        _scene.stopAnimations(*card);
        card->removeFromParent(true);
    }
    _scene.cards->clear();
}

void CardDealer::layDrawPile(const rules::CardList& drawPile) {
    const int count = static_cast<int>(drawPile.size());
    const float cw = _scene.cardWidth;
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<OneSidedCard> card = make(*drawPile[static_cast<std::size_t>(i)]);
        if (!card) continue;
        if (i < count - 1) {
            // The last record is the open pile's first card, so the one before it is the top of
            // the draw pile and the only one that takes touches. With five cards, indexes 0 to 3
            // form the fan and index 3 is touchable.
            card->setTouchable(i == count - 2);
            // The fan's width is shared by the count - 1 fanned cards. This branch needs at least
            // two cards, so the divisor is never 0.
            card->setPosition(cw / 2 + static_cast<float>(i) *
                                           (static_cast<float>(TableLayout::FAN_WIDTH) * cw / static_cast<float>(count - 1)),
                              _scene.cardHeight / 2);
        } else {
            // The open pile's first card.
            card->setFacedDown(false);
            card->setTouchable(false);
            const Point spot = _scene.openPileSpot();
            card->setPosition(spot.x, spot.y);
        }
        _scene.pileHolder->addChild(card);
    }
}

void CardDealer::dealLayout(const rules::CardList& layoutCards) {
    // Both terms are screen pixels already and take the scale factor once more, which keeps the cards' start
    // above the screen on every screen.
    const float startY = -(0.5f * _scene.h + _scene.cardHeight) * _scene.sf;
    // Holds just the cards that got a view, so a failed one leaves no gap in the delays and the
    // last entry really is the last to land. The bare record pointers stay valid because the
    // caller's list outlives this function.
    std::vector<std::pair<std::shared_ptr<OneSidedCard>, const rules::Card*>> dealt;
    for (const rules::CardPtr& record : layoutCards) {
        const std::shared_ptr<OneSidedCard> card = make(*record);
        if (!card) continue;
        card->setPosition(0, startY);
        card->setRotation(0);
        _scene.layoutHolder->addChild(card);
        dealt.emplace_back(card, record.get());
    }
    for (std::size_t i = 0; i < dealt.size(); ++i) {
        const auto& [card, record] = dealt[i];
        auto flight = _scene.clock->tween(*this, *card, TableLayout::DEALING_CARD_DURATION, Easing::EASE_OUT)
                          .to(props::X, record->x * _scene.sf)
                          .to(props::Y, record->y * _scene.sf)
                          .to(props::ROTATION, degToRad(static_cast<float>(record->rot)))
                          .delay(static_cast<double>(i) * TableLayout::DEALING_CARD_DELAY);
        // The flights all last equally long and differ only in delay, so the final one ends last
        // and can speak for the whole deal. With no cards dealt, no event is raised.
        if (i + 1 == dealt.size()) {
            std::move(flight).onComplete(*this, [this] { _scene.dispatcher->dispatch(AnimationEvent::FINISH_CARDS_DEALING); });
        }
    }
}

// Creates a view and enters it in the scene's map, replacing an earlier entry with the same id. On
// failure it logs, leaves the map alone and returns null, and callers skip that card.
std::shared_ptr<OneSidedCard> CardDealer::make(const rules::Card& record) {
    std::shared_ptr<OneSidedCard> card = _scene.factory->createCard(record);
    if (!card) {
        Logging::getLogger<CardDealer>()->error("no view for card {}: the game screen's pictures are not loaded", record.id);
        return nullptr;
    }
    (*_scene.cards)[record.id] = card;
    return card;
}

float CardDealer::fanX(int index, int count) const {
    const double cw = _scene.cardWidth;
    const double fan = TableLayout::FAN_WIDTH * cw;
    // A large pile shares out the whole fan; a small one keeps a fixed step and is pushed to the
    // right end. If the limit were 10 and the fan 200 wide, 20 cards would stand 10 apart from 0
    // to 190, and 4 cards would stand at 120, 140, 160 and 180, each plus half a card.
    if (count > TableLayout::MIN_CARDS_IN_PILE) {
        return static_cast<float>(cw / 2 + std::ceil(index * fan / count));
    }
    const double step = fan / TableLayout::MIN_CARDS_IN_PILE;
    return static_cast<float>(cw / 2 + std::ceil(fan - count * step + index * step));
}

void CardDealer::rearrangePile(const rules::CardList& drawPile) const {
    const int count = static_cast<int>(drawPile.size());
    for (int i = 0; i < count; ++i) {
        // A card without a view is skipped, but its place in the fan stays empty because the index
        // still counts.
        if (const auto card = _scene.card(drawPile[static_cast<std::size_t>(i)]->id)) card->setX(fanX(i, count));
    }
}

void CardDealer::prepareBoughtCards(const rules::CardList& drawPile) {
    // Going from the top down and inserting at 0 each time restores the order: for a, b, c the
    // layer gets c, then b below it, then a at the bottom.
    for (auto record = drawPile.rbegin(); record != drawPile.rend(); ++record) {
        // The view that showed the card on the open pile goes; the pile keeps its top, so none of them is seen.
        if (const auto old = _scene.card((*record)->id)) {
            // The old view must be dealt with before make runs, which overwrites its entry in the
            // map.
            _scene.stopAnimations(*old);
            old->removeFromParent(true);
        }
        const std::shared_ptr<OneSidedCard> card = make(**record);
        if (!card) continue;
        card->setFacedDown(true);
        // Only y is set here; the spacing along x is the job of rearrangePile.
        card->setY(_scene.cardHeight / 2);
        _scene.pileHolder->addChildAt(card, 0);
    }
    if (!drawPile.empty()) {
        if (const auto bottom = _scene.card(drawPile.front()->id)) bottom->setTouchable(true);
    }
}

}  // namespace rez
