#pragma once

#include <deque>
#include <memory>
#include <vector>

namespace rez {

class OneSidedCard;
struct TableScene;

/// Keeps the open pile stacked in the order in which cards were sent to it, whatever order their flights end in.
///
/// A card sent to the pile (a draw, a play or a bought joker) joins the queue; when its flight ends it is placed
/// on the pile only if every card sent before it is there already, and otherwise waits in the motion layer where
/// it stopped until the card before it lands. The joker takes its turn like the others: the rules put it on top
/// of whatever was sent before it, so it must not slip under a played card that is still in the air.
class PileArrivals {
public:
    explicit PileArrivals(TableScene& scene) : _scene(scene) {}

    void sent(const std::shared_ptr<OneSidedCard>& card);
    /// The card's flight has ended: it is placed, with every waiting card whose turn that brings, or waits.
    void landed(const std::shared_ptr<OneSidedCard>& card);
    /// The card no longer goes to the pile (an undo, a removal); the cards behind it move up.
    void forget(const OneSidedCard& card);
    void clear();

    bool waiting(const OneSidedCard& card) const;
    std::size_t inFlight() const { return _pileCorectOrder.size(); }

private:
    void place(const std::shared_ptr<OneSidedCard>& card) const;
    /// Places the waiting cards that have become the head of the order.
    void placeWaitingHeads();

    TableScene& _scene;
    /// Sent and not yet placed, in the order sent.
    std::deque<std::shared_ptr<OneSidedCard>> _pileCorectOrder;
    /// Landed, waiting for an earlier card.
    std::vector<std::shared_ptr<OneSidedCard>> _waitForOrdering;
};

}  // namespace rez
