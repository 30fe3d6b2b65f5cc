#pragma once

#include <memory>

#include "app/views/common/gamescreen/CardViews.hpp"
#include "engine/geom/Geometry.hpp"

namespace rez {

class CardsFactory;
class Container;
class DisplayObject;
class EventDispatcher;
class FrameClock;
class OneSidedCard;

/// What the table's collaborators share: the screen, the card size, the layers the cards move between and the
/// card views of the current deal by id. The table owns it and hands it to each of them by reference.
///
/// Three spaces are in use: the view's own (the screen), the centre space of the layout and motion layers (origin
/// at the middle of the screen), and the pile space, whose origin is the pile layer's place, set at every deal.
struct TableScene {
    FrameClock* clock = nullptr;
    EventDispatcher* dispatcher = nullptr;
    CardsFactory* factory = nullptr;

    float w = 0;
    float h = 0;
    float sf = 1;
    float cardWidth = 0;
    float cardHeight = 0;

    std::shared_ptr<Container> gameHolder;
    std::shared_ptr<Container> layoutHolder;
    std::shared_ptr<Container> pileHolder;
    /// Cards in flight and effects; it never takes touches.
    std::shared_ptr<Container> motionsLayer;

    /// One registry for the view's whole life, which the tip widget shares: a deal empties and refills it in place.
    std::shared_ptr<CardViews> cards = std::make_shared<CardViews>();

    /// The card of that id, or none.
    std::shared_ptr<OneSidedCard> card(int id) const;
    /// Design pixels on this screen.
    float px(double designPixels) const { return static_cast<float>(designPixels * sf); }

    /// Where cards land on the open pile, in pile space.
    Point openPileSpot() const { return {2 * cardWidth, 0.5f * cardHeight}; }
    /// The same spot in centre space.
    Point openPileSpotInCentre() const;
    /// The height of the draw pile's row in centre space.
    float pileRowInCentre() const;

    /// Stops every tween of `object`.
    void stopAnimations(const DisplayObject& object) const;
    bool isAnimating(const DisplayObject& object) const;
    /// Puts `object` on top of `layer`, keeping its place on the screen.
    static void moveKeepingPlace(DisplayObject& object, Container& layer);
    /// Stops the tweens of every child of the three card layers, empties them and disposes what they held.
    void clearLayers() const;
};

}  // namespace rez
