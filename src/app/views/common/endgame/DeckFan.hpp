#pragma once

#include <memory>
#include <vector>

#include "engine/display/Container.hpp"

namespace rez {

class CardsFactory;
class EndGameSequence;
class FrameClock;
class OneSidedCard;
class Random;
namespace rules {
struct Card;
}

/// The cards left in the draw pile at the end of a match, dealt face down into a small fan under the result bar:
/// each card the player did not need is worth XP, which then streams from the fan into the XP figure.
class DeckFan final : public Container {
public:
    /// The fan's width, in card widths, and how long one card flies and waits after the one before.
    static constexpr double FAN_WIDTH = 0.4;
    static constexpr double DEAL_SECONDS = 0.2 * 0.8;
    static constexpr double DEAL_GAP_SECONDS = 0.1 * 0.8;
    /// How far the fan reaches either side of the scene's middle, in card widths: it is centred there.
    static constexpr float HALF_WIDTH = 0.7f;

    DeckFan(EndGameSequence& scene, FrameClock& clock, Random& random);
    ~DeckFan() override;

    /// Deals `cards` in pile order; the last card's landing signals the scene (a fan of none signals after the
    /// time one card takes).
    void deal(const CardsFactory& cards, const std::vector<std::shared_ptr<rules::Card>>& pile, float screenWidth,
              float screenHeight, float sf);
    /// Every card at its place at once.
    void dealComplete();
    /// Where a card of the fan comes to rest, in the fan's space.
    static float restX(std::size_t index, std::size_t count, float cardWidth);

    float cardWidth() const { return _cardWidth; }
    float cardHeight() const { return _cardHeight; }
    const std::vector<std::shared_ptr<OneSidedCard>>& cards() const { return _cards; }

private:
    EndGameSequence& _scene;
    FrameClock& _clock;
    Random& _random;
    std::vector<std::shared_ptr<OneSidedCard>> _cards;
    float _cardWidth = 0;
    float _cardHeight = 0;
};

}  // namespace rez
