#pragma once

#include <functional>
#include <memory>

#include "engine/core/Owner.hpp"
#include "rules/Card.hpp"

namespace rez {

class DisplayObject;
class UserProfileWidget;
struct TableScene;

/// Flies collected gold cards to the players' shelves. A card the player frees glows purple and spins onto the
/// player's shelf; one the opponent collects glows red and flies to the opponent's, or, while it still lies on the
/// player's table, sends its grey ghost there and keeps a red outline. A card collected first by one player stays
/// on the table for the other: greyed when the player took it, and a copy flies in its place. The flights belong
/// to it; the shelves' slots rise as the cards land.
class GoldCardFlights : public Owner {
public:
    static constexpr double FLIGHT = 1.5;
    static constexpr float FLIGHT_SCALE = 0.6f;
    /// Three full turns on the way.
    static constexpr float FLIGHT_TURNS = 3;
    static constexpr double FADE = 0.25;
    static constexpr float FADE_SCALE = 0.9f;

    /// `layoutCards` are the deal's records, for the copies of cards collected first.
    GoldCardFlights(TableScene& scene, const rules::CardList& layoutCards) : _scene(scene), _layoutCards(layoutCards) {}

    void moveUserGoldenCard(int id, bool collectedFirst, const std::shared_ptr<UserProfileWidget>& profile);
    /// Called as each flight reaches its shelf, before the shelf's slot rises.
    void setOnShelfReached(std::function<void()> onReached) { _onShelfReached = std::move(onReached); }
    void moveOpponentGoldenCard(int id, bool collectedFirst, const std::shared_ptr<UserProfileWidget>& profile);

private:
    void flyToShelf(const std::shared_ptr<DisplayObject>& flying, const std::shared_ptr<UserProfileWidget>& profile,
                    bool opponent);
    /// Puts `flying` at the bottom of the motion layer where the gold card lies.
    void lift(const std::shared_ptr<DisplayObject>& flying, const DisplayObject& gold) const;

    TableScene& _scene;
    const rules::CardList& _layoutCards;
    std::function<void()> _onShelfReached;
};

}  // namespace rez
