#pragma once

#include <map>

#include <memory>
#include <vector>

#include "engine/core/Owner.hpp"
#include "rules/Card.hpp"

namespace rez {

class OneSidedCard;
struct TableScene;

/// What cards do in place: turn up when they are freed and back when an undo covers them, shake at a refused move,
/// wiggle as a hint, fade out as a taken single key, and show or lose the mark on their face. Each turn raises
/// "card is flipped" at its narrowest point, when the side has changed. The tweens belong to it.
class CardGestures : public Owner {
public:
    static constexpr float NARROW = 0.02f;
    static constexpr double TURN_DOWN = 0.1;
    static constexpr double COVER_TURN_DOWN = 0.15;
    static constexpr double TURN_UP = 0.15;
    /// A shake: half its swing in design pixels, one swing's time and the number of swings.
    static constexpr double SHAKE_HALF = 1.5;
    static constexpr double SHAKE_SWING = 0.1;
    static constexpr int SHAKE_SWINGS = 6;
    /// A wiggle: its angle either way in degrees, one swing's time, the number of swings.
    static constexpr float WIGGLE_DEGREES = 5;
    static constexpr double WIGGLE_SWING = 0.1;
    static constexpr int WIGGLE_SWINGS = 6;
    static constexpr double KEY_FADE = 0.25;

    explicit CardGestures(TableScene& scene) : _scene(scene) {}

    /// The cards take touches; those lying face down (but single keys, which have one side) turn up.
    void setTouchableCards(const rules::CardList& records);
    /// The cards stop taking touches; those dealt face down and now face up turn back.
    void coverCards(const rules::CardList& records);
    /// A shake, unless the card is moving already.
    void moveDeclined(int id);
    /// A wiggle of each card that exists and stands still.
    void moveHint(const std::vector<int>& ids);
    /// Fades the key out of the layout; it stays registered.
    void moveSingleKeyCard(int id);
    void changeOverlayedCard(int id) const;
    /// Takes a match-twice card's flag away for good.
    void changeMatchedTwice(int id) const;

private:
    void turn(const std::shared_ptr<OneSidedCard>& card, bool faceDown, double narrowing);

    TableScene& _scene;

    /// A turn under way: its mark, set when the card is covered or freed again before it has changed its side.
    struct Turn {
        std::weak_ptr<bool> cancelled;
        bool towardsBack = false;
    };
    /// Stops the turn under way in that direction, if any, before the card changes its side.
    void cancelTurn(int id, bool towardsBack);

    std::map<int, Turn> _turns;
};

}  // namespace rez
