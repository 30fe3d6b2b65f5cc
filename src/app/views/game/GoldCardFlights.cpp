/*
 * Takes a gold card from the table to a player's shelf. The two public entries decide which object
 * flies: the card itself, a copy made from its record, or its ghost. That object is lifted into
 * the motion layer, and after a glow, or at once for the ghost, flyToShelf runs one chain: flight,
 * landing signal, fade, removal. Missing cards or profiles end the call before anything changes.
 */
#include "app/views/game/GoldCardFlights.hpp"

#include <algorithm>

#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/game/TableScene.hpp"
#include "app/views/game/cards/CardsFactory.hpp"
#include "app/views/game/cards/GoldCard.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

void GoldCardFlights::moveUserGoldenCard(int id, bool collectedFirst, const std::shared_ptr<UserProfileWidget>& profile) {
    const auto gold = std::dynamic_pointer_cast<GoldCard>(_scene.card(id));
    if (!gold || !profile) return;
    std::shared_ptr<DisplayObject> flying = gold;
    if (collectedFirst) {
        // The card stays, greyed, for the opponent to collect; a copy of it flies.
        _scene.layoutHolder->addChildAt(gold, 0);
        gold->setGrayShirtVisible(true);
        const auto record =
            std::find_if(_layoutCards.begin(), _layoutCards.end(), [id](const rules::CardPtr& card) { return card->id == id; });
        // With no matching record or no copy the flight is dropped, but the greyed card already
        // stays in the layout.
        flying = record != _layoutCards.end() ? _scene.factory->createCard(**record) : nullptr;
        if (!flying) return;
    }
    lift(flying, *gold);
    // The glow always plays on the original; the lifted object waits in the motion layer until the
    // glow's callback sends it off.
    gold->animatePurpleGlow(*this, [this, flying, profile] { flyToShelf(flying, profile, false); });
}

void GoldCardFlights::moveOpponentGoldenCard(int id, bool collectedFirst, const std::shared_ptr<UserProfileWidget>& profile) {
    const auto gold = std::dynamic_pointer_cast<GoldCard>(_scene.card(id));
    if (!gold || !profile) return;
    if (collectedFirst) {
        // The player holds it already: the greyed card itself glows red, loses its grey and flies.
        lift(gold, *gold);
        gold->animateRedGlowFadeoutSilver(*this, [this, gold, profile] { flyToShelf(gold, profile, true); });
        return;
    }
    // The card stays for the player, marked as the opponent's; its ghost flies at once.
    gold->animateRedGlow();
    gold->setRedOutlineVisible(true);
    const std::shared_ptr<Container>& ghost = gold->shirtGhost();
    // Without a ghost the glow and outline remain, but no slot is advanced.
    if (!ghost) return;
    lift(ghost, *gold);
    flyToShelf(ghost, profile, true);
}

void GoldCardFlights::lift(const std::shared_ptr<DisplayObject>& flying, const DisplayObject& gold) const {
    flying->setPosition(gold.x(), gold.y());
    flying->setRotation(gold.rotation());
    _scene.motionsLayer->addChildAt(flying, 0);
}

void GoldCardFlights::flyToShelf(const std::shared_ptr<DisplayObject>& flying, const std::shared_ptr<UserProfileWidget>& profile,
                                 bool opponent) {
    // The profile is advanced before its slot is read, so the order of these two calls matters.
    profile->goNextCard();
    const Point slot = profile->cardsCoords(opponent);
    // Shifts from a corner origin to a centred one: with w 1000, a profile at x 100 and a slot at
    // 20, the target is 100 - 500 + 20 = -380.
    const float targetX = profile->x() - _scene.w / 2 + slot.x;
    const float targetY = profile->y() - _scene.h / 2 + slot.y;
    _scene.clock->tween(*this, *flying, FLIGHT)
        .to(props::X, targetX)
        .to(props::Y, targetY)
        .to(props::SCALE, FLIGHT_SCALE)
        .to(props::ROTATION, FLIGHT_TURNS * 2 * PI)
        .onComplete(*this,
                    [this, profile, opponent] {
                        if (_onShelfReached) _onShelfReached();
                        Logging::getLogger<GoldCardFlights>()->info("activate isUser {}", !opponent);
                        profile->activateCards();
                    })
        .then(FADE)
        .to(props::SCALE, FADE_SCALE)
        .to(props::ALPHA, 0)
        .onComplete(*this, [flying] { flying->removeFromParent(); });
}

}  // namespace rez
