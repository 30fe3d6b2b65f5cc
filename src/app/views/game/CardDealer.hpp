#pragma once

#include <functional>
#include <memory>

#include "engine/core/Owner.hpp"
#include "rules/Card.hpp"

namespace rez {

namespace rules {
struct Spread;
}
class OneSidedCard;
class PileArrivals;
struct TableScene;

/// Deals a spread onto the table: the draw pile fanned out beside the open pile's first card at the bottom, and
/// the layout cards flying in one after another from above the screen. It also spaces the fan as the pile changes
/// and lays out cards bought when the pile ran out. The deal's tweens belong to it.
class CardDealer : public Owner {
public:
    CardDealer(TableScene& scene, PileArrivals& arrivals) : _scene(scene), _arrivals(arrivals) {}

    /// Replaces the previous deal with this spread; `deckHeight` lifts the pile above the draw deck. Raises
    /// "finish_cards_dealing" when the last layout card has arrived.
    void deal(const rules::Spread& spread, float deckHeight);
    /// Spaces the draw pile's fan: records of the pile, bottom first.
    void rearrangePile(const rules::CardList& drawPile) const;
    /// The pile after a purchase, bottom first: new views, backs up, beneath everything in the pile layer.
    void prepareBoughtCards(const rules::CardList& drawPile);

    /// Where the fan puts card `index` of `count`, in pile space.
    float fanX(int index, int count) const;

private:
    void discardPreviousDeal();
    void layDrawPile(const rules::CardList& drawPile);
    void dealLayout(const rules::CardList& layoutCards);
    std::shared_ptr<OneSidedCard> make(const rules::Card& record);

    TableScene& _scene;
    PileArrivals& _arrivals;
};

}  // namespace rez
