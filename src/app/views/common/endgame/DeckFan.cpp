/*
 * Creates the cards of the draw pile, drops them below the fan at random places and tweens each to
 * its slot from restX. The tweens are handed to the scene, which can flush them, and the last
 * landing signals the scene so that its waiting step can end. dealComplete reaches the same slots
 * without a signal.
 */
#include "app/views/common/endgame/DeckFan.hpp"

#include "app/views/common/endgame/EndGameSequence.hpp"
#include "app/views/game/cards/CardsFactory.hpp"
#include "app/views/game/cards/OneSidedCard.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "rules/Card.hpp"

namespace rez {

namespace {

/// Cards start this share of the screen's width either side of the fan, two card heights below it.
constexpr double START_SPREAD = 0.15;
constexpr float START_DROP = 2;
/// The fan stands this far above the bottom.
constexpr float FAN_RISE = 1.25f;
constexpr double FAN_DROP = 25;

}  // namespace

DeckFan::DeckFan(EndGameSequence& scene, FrameClock& clock, Random& random) : _scene(scene), _clock(clock), _random(random) {
    setTouchable(false);
}

DeckFan::~DeckFan() = default;

float DeckFan::restX(std::size_t index, std::size_t count, float cardWidth) {
    // Five cards of width 100 give a step of 40 / 4 = 10 and middles at 50, 60, 70, 80 and 90, so
    // the fan spans 140, twice HALF_WIDTH. A single card takes step 0, which also avoids dividing
    // by zero.
    const float step = count > 1 ? static_cast<float>(FAN_WIDTH) * cardWidth / static_cast<float>(count - 1) : 0;
    return cardWidth / 2 + static_cast<float>(index) * step;
}

void DeckFan::deal(const CardsFactory& cards, const std::vector<std::shared_ptr<rules::Card>>& pile, float screenWidth,
                   float screenHeight, float sf) {
    _cardWidth = OneSidedCard::CARD_WIDTH * sf;
    _cardHeight = OneSidedCard::CARD_HEIGHT * sf;
    setPosition(-HALF_WIDTH * _cardWidth, screenHeight / 2 - FAN_RISE * _cardHeight + static_cast<float>(FAN_DROP * sf));
    // The cards are collected first because restX needs the final count, without the empty records
    // and the cards that could not be created.
    std::vector<std::shared_ptr<OneSidedCard>> dealt;
    for (const auto& record : pile) {
        if (!record) continue;
        if (auto card = cards.createCard(*record)) dealt.push_back(std::move(card));
    }
    if (dealt.empty()) {
        // The scene's step still waits for this sub-step's signal, so an empty fan has to send one
        // too.
        _scene.signalAfter(DEAL_SECONDS);
        return;
    }
    for (std::size_t i = 0; i < dealt.size(); ++i) {
        const auto& card = dealt[i];
        card->setTouchable(false);
        card->setFacedDown(true);
        card->setPosition(static_cast<float>(_random.signedUnit() * START_SPREAD * screenWidth), START_DROP * _cardHeight);
        addChild(card);
        _cards.push_back(card);
        // All flights last equally long and start one gap apart, so the last card lands last: with
        // five cards after 4 * 0.08 + 0.16 = 0.48 s.
        const bool last = i + 1 == dealt.size();
        _scene.addTween(_clock.tween(*this, *card, DEAL_SECONDS, Easing::EASE_OUT)
                            .to(props::X, restX(i, dealt.size(), _cardWidth))
                            .to(props::Y, _cardHeight / 2)
                            .delay(static_cast<double>(i) * DEAL_GAP_SECONDS)
                            .onComplete(*this, [this, last] {
                                if (last) _scene.notifyAnimationComplete();
                            }));
    }
}

void DeckFan::dealComplete() {
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        // A flight left running would move the card away from its slot again.
        _clock.removeByTarget(_cards[i].get());
        _cards[i]->setPosition(restX(i, _cards.size(), _cardWidth), _cardHeight / 2);
    }
}

}  // namespace rez
