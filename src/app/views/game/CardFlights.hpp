#pragma once

#include <memory>

#include "engine/core/Owner.hpp"

namespace rez {

namespace rules {
struct Card;
}
class OneSidedCard;
class PileArrivals;
struct TableScene;

/// Flies cards between the layout, the draw pile and the open pile: draws, plays and bought jokers to the pile,
/// undos back to where they came from, and the match-twice removal of the pile's top card. Every arrival on the
/// open pile raises "move_card_to_pile_complete" at the end of that card's own flight. The flights belong to it.
class CardFlights : public Owner {
public:
    // Draws run at this part of their nominal pace.
    static constexpr double DRAW_SPEED = 0.5;
    static constexpr double DRAW_FLIP_DELAY = 0.05 * DRAW_SPEED;
    static constexpr double DRAW_FLIP_HALF = 0.2 * DRAW_SPEED;
    static constexpr double DRAW_FLIGHT = 0.5 * DRAW_SPEED;
    /// The arc of a draw rises this part of its length above the straight path, twice over.
    static constexpr double DRAW_ARC = 1.5;
    static constexpr double PLAY_FLIGHT = 0.75;
    static constexpr double PLAY_TURN = 0.5;
    static constexpr double PLAY_BOUNCE = 0.3;
    /// A played card lands this part of a card's height low and bounces up to the spot.
    static constexpr double PLAY_BOUNCE_DEPTH = 0.06;
    static constexpr float LIFTED_SCALE = 1.05f;
    static constexpr double UNDO_DRAW_FLIGHT = 0.5;
    /// An undone draw lands this many card widths from the pile layer's left edge.
    static constexpr double UNDO_DRAW_X = 0.9;
    static constexpr double JOKER_FLIP_IN = 0.1;
    static constexpr double JOKER_FLIP_OUT = 0.15;
    static constexpr double JOKER_FLIGHT = 0.5;
    static constexpr double REMOVAL = 0.75;
    static constexpr float NARROW = 0.02f;

    CardFlights(TableScene& scene, PileArrivals& arrivals) : _scene(scene), _arrivals(arrivals) {}

    /// The draw pile's top card turns over and flies along an arc to the open pile.
    void doPile(int id);
    /// A layout card flies to the open pile and bounces onto it.
    void moveCardToPile(int id);
    /// A new joker comes out of the joker button, at `jokerX` on the screen, and flies to the open pile.
    void drawJoker(int id, float jokerX);
    /// Undo of a draw: the card turns back and returns to the draw pile, from wherever it is.
    void moveCardToDraw(int id);
    /// Undo of a play: the card flies back to its place in the layout, a screen height a second.
    void moveCardToLayout(const rules::Card& record);
    /// The open pile's top card spins off below the screen.
    void removeLastPileCard(int id);

private:
    void arrived(const std::shared_ptr<OneSidedCard>& card);

    TableScene& _scene;
    PileArrivals& _arrivals;
};

/// Shows or hides a key or match-twice card's mark on its face, if it has one.
void toggleFaceOverlay(OneSidedCard& card);
/// Shows or hides the shade beneath a turning card's face.
void showFaceShade(OneSidedCard& card, bool visible);

}  // namespace rez
