/*
 * Moves points and views between the table's coordinate spaces and empties the card layers.
 * Positions use the pile layer's place at the moment of the call.
 */
#include "app/views/game/TableScene.hpp"

#include "app/views/game/cards/OneSidedCard.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Container.hpp"

namespace rez {

std::shared_ptr<OneSidedCard> TableScene::card(int id) const {
    const auto found = cards->find(id);
    return found == cards->end() ? nullptr : found->second;
}

// With a 1000 by 600 screen, the pile layer at (500, 500) and an 80 by 120 card, the spot (160,
// 60) becomes (160, 260).
Point TableScene::openPileSpotInCentre() const {
    const Point spot = openPileSpot();
    return {pileHolder->x() - w / 2 + spot.x, pileHolder->y() - h / 2 + spot.y};
}

float TableScene::pileRowInCentre() const { return pileHolder->y() - h / 2 + 0.5f * cardHeight; }

void TableScene::stopAnimations(const DisplayObject& object) const { clock->removeByTarget(&object); }

bool TableScene::isAnimating(const DisplayObject& object) const { return clock->hasAnimationsOf(&object); }

void TableScene::moveKeepingPlace(DisplayObject& object, Container& layer) {
    // The screen place is worked out before addChild, because the new parent changes what x and y
    // mean.
    Point global{object.x(), object.y()};
    if (const Container* parent = object.parent(); parent != nullptr) global = parent->localToGlobal(global);
    const Point local = layer.globalToLocal(global);
    layer.addChild(object.self());
    object.setPosition(local.x, local.y);
}

void TableScene::clearLayers() const {
    for (const auto& layer : {pileHolder, motionsLayer, layoutHolder}) {
        // Tweens go before their targets are disposed; the card registry is left as it is.
        for (const auto& child : layer->children()) stopAnimations(*child);
        layer->removeChildren(true);
    }
}

}  // namespace rez
