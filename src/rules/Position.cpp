/*
 * Plays a dealt spread forward one step at a time. `deal` copies the cards into a table that all
 * later positions share; a position itself holds only bit masks over layout indices, a pile of
 * one-byte card codes and a few counters. `after` works on a copy, so the position it starts from
 * stays usable, and it lets `collectGold` run whenever a card leaves the layout. `steps` offers
 * what `after` accepts, and `key` condenses a position for lookup. The pile must not be empty once
 * dealt, because `legal` and `pileTopId` read its top without a test.
 */
#include "rules/Position.hpp"

#include <bit>
#include <stdexcept>
#include <string>

#include "rules/Plays.hpp"

namespace rez::rules {

// Filled only while `deal` runs; afterwards positions reach it through a pointer to const. An
// index into `layout` is also the bit number in the masks, so the order of `layout` must not
// change.
struct Position::Table {
    std::vector<Card> layout;
    // Entry i has a bit for each layout card lying on card i at the deal. Masked with `_present`,
    // it shows what still covers the card, so nothing here needs updating as cards leave.
    std::vector<std::uint64_t> blockers;
    /// Gold cards that something lay on at the deal: only those are ever collected, as the engine collects a gold
    /// card when a play leaves it uncovered.
    std::uint64_t collectableGold = 0;
    std::vector<Card> draws;
    Card joker{.value = std::string(CARD_JOKER)};
    int cardCount = 0;
};

namespace {

constexpr std::uint8_t DRAW_CODES = 64;
constexpr std::uint8_t JOKER_CODE = 255;
// Codes 0 to 63 stand for layout cards, 64 to 254 for draw cards and 255 for a joker, which leaves
// room for 255 - 64 = 191 draw cards. The ranges must not overlap, since `cardOf` tells the kinds
// apart by value alone.
constexpr std::size_t MAX_DRAW_CARDS = JOKER_CODE - DRAW_CODES;

std::uint64_t bit(std::size_t index) { return std::uint64_t{1} << index; }

}  // namespace

std::size_t PositionKeyHash::operator()(const PositionKey& key) const {
    std::uint64_t hash = key.present * 0x9E3779B97F4A7C15ull;
    for (const std::uint64_t part : {key.marked, key.pileTop, std::uint64_t{key.counters}}) {
        // The shifts of the running hash make the order of the parts count, so swapping two parts
        // generally changes the result. Unsigned overflow simply wraps.
        hash ^= part + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    }
    return static_cast<std::size_t>(hash);
}

Position Position::deal(const Spread& spread, int freeJokers) {
    if (spread.layoutCards.size() > MAX_LAYOUT_CARDS) throw std::length_error("a position holds at most 64 layout cards");
    if (spread.drawPileCards.empty() || spread.drawPileCards.size() > MAX_DRAW_CARDS) {
        throw std::length_error("a position needs between 1 and " + std::to_string(MAX_DRAW_CARDS) + " draw cards");
    }
    auto table = std::make_shared<Table>();
    for (const CardPtr& card : spread.layoutCards) table->layout.push_back(*card);
    for (const CardPtr& card : spread.drawPileCards) table->draws.push_back(*card);
    table->cardCount = static_cast<int>(table->layout.size() + table->draws.size());

    Position position;
    for (std::size_t i = 0; i < table->layout.size(); ++i) {
        const Card& card = table->layout[i];
        std::uint64_t blockers = 0;
        // Turns ids into index bits: with ids 10, 11 and 12 at indices 0 to 2, a card 10 blocked
        // by 11 and 12 gets the mask 2 + 4 = 6. An id that is not in the layout adds no bit.
        for (int id : card.blockedBy) {
            for (std::size_t j = 0; j < table->layout.size(); ++j) {
                if (table->layout[j].id == id) blockers |= bit(j);
            }
        }
        table->blockers.push_back(blockers);
        position._present |= bit(i);
        if (card.type == CardType::Gold) {
            ++position._goldLeft;
            if (blockers != 0) table->collectableGold |= bit(i);
        }
        if (card.type == CardType::MatchTwice) position._marked |= bit(i);
    }
    // The table has to be in place before `draw`, which reads the draw cards through it. That
    // first draw puts the opening card on the pile.
    position._table = std::move(table);
    position._jokers = freeJokers;
    position.draw();
    return position;
}

const Card& Position::cardOf(Code code) const {
    if (code == JOKER_CODE) return _table->joker;
    if (code >= DRAW_CODES) return _table->draws[code - DRAW_CODES];
    return _table->layout[code];
}

int Position::indexOf(int cardId) const {
    for (std::size_t i = 0; i < _table->layout.size(); ++i) {
        if (_table->layout[i].id == cardId) return static_cast<int>(i);
    }
    return -1;
}

bool Position::legal(std::size_t index) const {
    const Card& card = _table->layout[index];
    // Gold is refused here because it is collected, not played. A card is covered as long as one
    // of its blockers is still present.
    if (!(_present & bit(index)) || card.type == CardType::Gold || (_table->blockers[index] & _present)) return false;
    return playsOn(card, &cardOf(_pile.back()));
}

std::vector<Step> Position::steps() const {
    std::vector<Step> steps;
    for (std::size_t i = 0; i < _table->layout.size(); ++i) {
        if (legal(i)) steps.push_back({Step::Kind::Play, _table->layout[i].id});
    }
    if (drawCardsLeft() > 0) {
        // The draw pile is stored bottom first, so turning goes from the back: with three cards
        // and none turned the next is index 2, then 1, then 0. `draw` counts the same way, and the
        // two must agree.
        const auto& next = _table->draws[_table->draws.size() - 1 - static_cast<std::size_t>(_drawn)];
        steps.push_back({Step::Kind::Draw, next.id});
    }
    // Joker ids continue after the dealt cards: with 30 cards in all, the first joker gets id 30
    // and the second 31.
    if (_jokers > 0) steps.push_back({Step::Kind::Joker, _table->cardCount + _jokersPlayed});
    return steps;
}

std::vector<Step> Position::stepsWhileDrawingIsHeldBack() const {
    std::vector<Step> all = steps();
    // The test is on counted moves, not on plays: a playable card without a value does not hold
    // the draw back.
    if (possibleMoves().empty()) return all;
    std::erase_if(all, [](const Step& step) { return step.kind == Step::Kind::Draw; });
    return all;
}

std::vector<int> Position::possibleMoves() const {
    std::vector<int> ids;
    for (std::size_t i = 0; i < _table->layout.size(); ++i) {
        if (legal(i) && _table->layout[i].value) ids.push_back(_table->layout[i].id);
    }
    return ids;
}

bool Position::stuck() const { return drawCardsLeft() == 0 && _goldLeft > 0 && possibleMoves().empty(); }

bool Position::goldCollected(int goldId) const {
    const int index = indexOf(goldId);
    return index >= 0 && _table->layout[index].type == CardType::Gold && !(_present & bit(index));
}

bool Position::lies(int cardId) const {
    const int index = indexOf(cardId);
    return index >= 0 && (_present & bit(index));
}

int Position::drawCardsLeft() const { return static_cast<int>(_table->draws.size()) - _drawn; }

int Position::pileTopId() const {
    const Code top = _pile.back();
    return top == JOKER_CODE ? _table->cardCount + _jokersPlayed - 1 : cardOf(top).id;
}

bool Position::hasMatchTwiceMark(int cardId) const {
    const int index = indexOf(cardId);
    return index >= 0 && (_marked & bit(index));
}

void Position::draw() {
    if (drawCardsLeft() == 0) return;
    _pile.push_back(static_cast<Code>(DRAW_CODES + _table->draws.size() - 1 - static_cast<std::size_t>(_drawn)));
    ++_drawn;
}

void Position::collectGold() {
    // Repeats until a pass collects nothing, because a collected gold card may itself have covered
    // another one. `gold &= gold - 1` clears the lowest set bit, so each pass visits every
    // candidate once.
    for (bool found = true; found;) {
        found = false;
        for (std::uint64_t gold = _table->collectableGold & _present; gold != 0; gold &= gold - 1) {
            const auto index = static_cast<std::size_t>(std::countr_zero(gold));
            if (_table->blockers[index] & _present) continue;
            _present &= ~bit(index);
            --_goldLeft;
            found = true;
        }
    }
}

Position Position::after(const Step& step) const {
    Position next = *this;
    switch (step.kind) {
        case Step::Kind::Draw:
            if (drawCardsLeft() == 0) throw std::invalid_argument("the draw pile is empty");
            next.draw();
            return next;
        case Step::Kind::Joker:
            if (_jokers == 0) throw std::invalid_argument("no joker is left");
            --next._jokers;
            ++next._jokersPlayed;
            next._pile.push_back(JOKER_CODE);
            return next;
        case Step::Kind::Play: break;
    }
    const int index = indexOf(step.cardId);
    if (index < 0 || !legal(static_cast<std::size_t>(index))) {
        throw std::invalid_argument("card " + std::to_string(step.cardId) + " cannot be played");
    }
    if (_marked & bit(index)) {
        // The first match takes the pile's top card off instead, unless it is the last card of all.
        next._marked &= ~bit(index);
        if (drawCardsLeft() > 0 || _pile.size() > 1) {
            next._pile.pop_back();
            // Keeps the pile from running empty: if its only card was taken off, the next draw
            // card is turned at once. With no draw card left, a single pile card stays where it
            // is. The touched card remains in the layout without its mark, so `collectGold` has
            // nothing to do on this path.
            if (next._pile.empty()) next.draw();
        }
        return next;
    }
    next._present &= ~bit(index);
    if (_table->layout[index].type != CardType::KeySingle) next._pile.push_back(static_cast<Code>(index));
    next.collectGold();
    return next;
}

PositionKey Position::key() const {
    // Gold left and jokers played are left out because, within one deal, they follow from the
    // cards present and the jokers left. Keys of different deals must not be compared. The turned
    // cards take the low 16 bits of the counters, the jokers the bits above.
    PositionKey key{_present, _marked, 0, static_cast<std::uint32_t>(_drawn) | static_cast<std::uint32_t>(_jokers) << 16};
    // Only as many cards as marks are left (and the top) can still come to the top.
    const auto reach = std::min<std::size_t>(_pile.size(), static_cast<std::size_t>(std::popcount(_marked)) + 1);
    // The top card goes into the lowest byte. With one mark left two codes count: 3 on top of 66
    // gives 3 + 66 * 256 = 16899. Eight bytes suffice for seven marks plus the top.
    for (std::size_t i = 0; i < reach && i < 8; ++i) key.pileTop |= std::uint64_t{_pile[_pile.size() - 1 - i]} << (8 * i);
    return key;
}

}  // namespace rez::rules
