/*
 * Turns flights that end in any order into a pile stacked in sending order. One queue holds cards
 * sent but not placed, a second list those landed too early; each placement or removal may release
 * waiting cards. Sent A, B, C with B landing first: B waits, A's landing places A then B, and C
 * stays queued.
 */
#include "app/views/game/PileArrivals.hpp"

#include <algorithm>

#include "app/views/game/TableScene.hpp"
#include "app/views/game/cards/OneSidedCard.hpp"
#include "engine/display/Container.hpp"

namespace rez {

void PileArrivals::sent(const std::shared_ptr<OneSidedCard>& card) { _pileCorectOrder.push_back(card); }

void PileArrivals::landed(const std::shared_ptr<OneSidedCard>& card) {
    // An empty queue, as after clear, leaves nothing to wait for.
    if (_pileCorectOrder.empty()) {
        place(card);
        return;
    }
    if (_pileCorectOrder.front() == card) {
        place(card);
        _pileCorectOrder.pop_front();
        placeWaitingHeads();
        return;
    }
    // A repeated landing must not list the card twice.
    if (!waiting(*card)) _waitForOrdering.push_back(card);
}

void PileArrivals::placeWaitingHeads() {
    while (!_pileCorectOrder.empty()) {
        const auto head = std::find(_waitForOrdering.begin(), _waitForOrdering.end(), _pileCorectOrder.front());
        if (head == _waitForOrdering.end()) return;
        // The pointer is copied out first, since erasing invalidates the iterator.
        const std::shared_ptr<OneSidedCard> card = *head;
        _waitForOrdering.erase(head);
        _pileCorectOrder.pop_front();
        place(card);
    }
}

// Only the bookkeeping changes here; the card keeps its place on the display.
void PileArrivals::forget(const OneSidedCard& card) {
    const auto same = [&card](const std::shared_ptr<OneSidedCard>& entry) { return entry.get() == &card; };
    std::erase_if(_pileCorectOrder, same);
    std::erase_if(_waitForOrdering, same);
    // A card that waited only for this one may go now.
    placeWaitingHeads();
}

void PileArrivals::clear() {
    _pileCorectOrder.clear();
    _waitForOrdering.clear();
}

bool PileArrivals::waiting(const OneSidedCard& card) const {
    return std::any_of(_waitForOrdering.begin(), _waitForOrdering.end(),
                       [&card](const std::shared_ptr<OneSidedCard>& entry) { return entry.get() == &card; });
}

void PileArrivals::place(const std::shared_ptr<OneSidedCard>& card) const {
    const Point spot = _scene.openPileSpot();
    _scene.pileHolder->addChild(card);
    card->setPosition(spot.x, spot.y);
}

}  // namespace rez
