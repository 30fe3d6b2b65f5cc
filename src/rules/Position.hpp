#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "rules/Spread.hpp"

namespace rez::rules {

/// One thing a player does: touch a layout card (which plays it, or takes the first match of a match-twice card),
/// turn the top draw card, or put a free joker on the pile.
struct Step {
    enum class Kind { Play, Draw, Joker };
    Kind kind = Kind::Play;
    /// The touched or drawn card; the joker's is the id the engine would give it.
    int cardId = 0;

    bool operator==(const Step&) const = default;
};

/// What tells two positions apart for a search: the cards still lying, the marks left, how far the draw pile is
/// turned, the jokers left and the top of the pile as far as match-twice removals can reach down.
struct PositionKey {
    std::uint64_t present = 0;
    std::uint64_t marked = 0;
    std::uint64_t pileTop = 0;
    std::uint32_t counters = 0;

    bool operator==(const PositionKey&) const = default;
};

struct PositionKeyHash {
    std::size_t operator()(const PositionKey& key) const;
};

/// A match of a spread played by the rules, without undo and without buying anything but the free jokers it is
/// dealt with. It is a small value, so a search can keep many; the cards themselves are shared by all positions
/// of one deal. It follows the engine: gold cards are collected the moment nothing lies on them, a single key leaves
/// the table, the first match of a match-twice card takes the pile's top card instead of playing.
class Position {
public:
    /// Largest layout a position can hold, and most match-twice cards it tells apart exactly.
    static constexpr std::size_t MAX_LAYOUT_CARDS = 64;
    static constexpr int MAX_MATCH_TWICE_CARDS = 7;

    /// The position after the deal of a spread that keeps the rules of `spreadFault`. Throws std::length_error for
    /// a layout larger than MAX_LAYOUT_CARDS.
    static Position deal(const Spread& spread, int freeJokers = 0);

    /// Every legal step, plays in layout order, then the draw, then a joker.
    std::vector<Step> steps() const;
    /// The steps of a player whom the table keeps from drawing while a move is possible (the tutorial games).
    std::vector<Step> stepsWhileDrawingIsHeldBack() const;
    /// The ids of the moves the engine counts (uncovered, with a value, legal on the pile).
    std::vector<int> possibleMoves() const;
    /// The position after a legal step; a step that is not legal here throws std::invalid_argument.
    Position after(const Step& step) const;

    bool won() const { return _goldLeft == 0; }
    /// Draw pile empty, no move counted, gold still missing: the end-game timer's state.
    bool stuck() const;
    int goldLeft() const { return _goldLeft; }
    bool goldCollected(int goldId) const;
    /// Whether the layout card still lies on the table (a collected gold card does not count).
    bool lies(int cardId) const;
    int drawCardsLeft() const;
    /// Id of the pile's top card.
    int pileTopId() const;
    int jokersLeft() const { return _jokers; }
    bool hasMatchTwiceMark(int cardId) const;
    PositionKey key() const;

private:
    struct Table;
    using Code = std::uint8_t;

    Position() = default;
    int indexOf(int cardId) const;
    const Card& cardOf(Code code) const;
    bool legal(std::size_t index) const;
    void draw();
    void collectGold();

    std::shared_ptr<const Table> _table;
    std::uint64_t _present = 0;
    std::uint64_t _marked = 0;
    std::vector<Code> _pile;
    int _drawn = 0;
    int _jokers = 0;
    int _jokersPlayed = 0;
    int _goldLeft = 0;
};

}  // namespace rez::rules
