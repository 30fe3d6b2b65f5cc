/*
 * Turns the playable card ids and the number of gold cards left into arrow places, and keeps as
 * many arrows as there are places. updateTip is the way in: it stores its arguments and, once the
 * widget is built, resizes the set of arrows and moves them. Whether they show is a single flag,
 * changed by updates, mode switches and touches on the blockers, and handed to the arrows by
 * applyArrowsVisible. The card and pile layers are held weakly and looked up at each use.
 */
#include "app/views/common/gamescreen/TipWidget.hpp"

#include <numbers>

#include "app/views/common/tutorial/AnimatedArrow.hpp"
#include "app/views/game/cards/OneSidedCard.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Touch.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

namespace {

// The card's size and the arrows' places, in design pixels.
constexpr double CARD_WIDTH = 78;
constexpr double CARD_HEIGHT = 117;
// The gap between a card's upper edge and the arrow's place.
constexpr double ABOVE_CARD = 20;
constexpr double PILE_ARROW_X = 65;
constexpr double PILE_ARROW_Y = -30;
constexpr double BUTTON_GAP = 20;
// The joker blocker's x mixes a share of the screen's width with a scaled offset: at width 1000
// and scale 1 it is 20 + 170 = 190.
constexpr double JOKER_SHARE = 0.02;
constexpr double JOKER_X = 170;
constexpr double ARROW_SHIFT = 10;
// Seconds of one way of the bob, for each design pixel's worth of scale.
constexpr double ARROW_SECONDS = 0.5;
// Half a turn in radians, as the arrow's texture points up.
constexpr float POINTING_DOWN = std::numbers::pi_v<float>;

}  // namespace

// Keeps only weak references to the two layers, so the tip does not hold them alive. A layer that
// is gone counts as lying at 0, 0.
TipWidget::TipWidget(std::string viewToken, const std::shared_ptr<Container>& layoutHolder,
                     const std::shared_ptr<Container>& pileHolder, std::shared_ptr<const CardViews> cards)
    : AbstractWidget(std::move(viewToken)), _layoutHolder(layoutHolder), _pileHolder(pileHolder), _cards(std::move(cards)) {}

TipWidget::~TipWidget() = default;

void TipWidget::postConstruct() {
    AbstractWidget::postConstruct();
    const double sf = *_sf;
    _cardWidth = truncateToInt(CARD_WIDTH * sf);
    _cardHeight = truncateToInt(CARD_HEIGHT * sf);
    // Without the atlas there is no texture and updateTip makes no arrows, but the blockers are
    // still built.
    if (const std::shared_ptr<TextureAtlas> atlas = _assetManager->getTextureAtlas(AtlasEnum::PERMANENT_ASSETS)) {
        _arrowTexture = atlas->texture("tutorial-arrow-up");
    }
    const std::shared_ptr<Container> pile = _pileHolder.lock();
    const float pileX = pile ? pile->x() : 0;
    const float pileY = pile ? pile->y() : 0;
    // The y at which a button blocker's lower edge meets the bottom of the screen.
    const float bottom = static_cast<float>(*_h - BLOCKER_BUTTON_HEIGHT * sf);
    _drawBlocker = makeBlocker(BLOCKER_DRAW_WIDTH, BLOCKER_DRAW_HEIGHT, pileX, pileY);
    // Its x is measured from the draw blocker, which must therefore exist first: with the pile at
    // 100 and scale 1 it is 100 + 115 + 78 + 20 = 313.
    _undoBlocker =
        makeBlocker(BLOCKER_BUTTON_WIDTH, BLOCKER_BUTTON_HEIGHT,
                    static_cast<float>(_drawBlocker->x() + _drawBlocker->width() + _cardWidth + BUTTON_GAP * sf), bottom);
    _jokerBlocker =
        makeBlocker(BLOCKER_BUTTON_WIDTH, BLOCKER_BUTTON_HEIGHT, static_cast<float>(JOKER_SHARE * *_w + JOKER_X * sf), bottom);
    _built = true;
    // Passing true keeps the arrows of the conditional mode hidden after the build. The argument
    // is the stored list itself, so updateTip must not clear the member before copying into it.
    if (_pointedCards) updateTip(*_pointedCards, _goldenCardsLeft, true);
}

// The size comes in design pixels and is scaled here; the position must already be in screen
// pixels.
std::shared_ptr<Quad> TipWidget::makeBlocker(double width, double height, float x, float y) {
    const double sf = *_sf;
    auto blocker = std::make_shared<Quad>(static_cast<float>(width * sf), static_cast<float>(height * sf));
    // Never seen: it only catches touches.
    blocker->setAlpha(0);
    blocker->setPosition(x, y);
    addChild(blocker);
    // The listener holds a plain pointer to its own blocker: a shared one would form a cycle and
    // keep the blocker alive.
    blocker->listen(*this, DisplayEvents::TOUCH,
                    [this, target = blocker.get()](const TouchEvent& event) { onBlockerTouch(event, *target); });
    return blocker;
}

// Forgets the stored cards, so a later build shows no arrows until the next updateTip. The mode is
// kept.
void TipWidget::preDestroy() {
    for (const auto& arrow : _arrows) arrow->removeFromParent(true);
    _arrows.clear();
    _built = false;
    _pointedCards.reset();
    AbstractWidget::preDestroy();
    _drawBlocker.reset();
    _undoBlocker.reset();
    _jokerBlocker.reset();
}

void TipWidget::onBlockerTouch(const TouchEvent& event, const Quad& blocker) {
    if (!_built || !_conditional) return;
    // Reacts when the touch ends, not when it begins. In the plain mode the blocker merely
    // swallows it.
    if (event.touch(blocker, TouchPhase::Ended) != nullptr) arrowsVisible(true);
}

// Layout cards come first, and the pile is considered only when the id list is empty. A card at y
// 50 in a layer at 300, with height 117 and scale 1, gives 50 + 300 - 58.5 - 20 = 271.5.
std::vector<TipWidget::ArrowPlace> TipWidget::arrowPlaces(const std::vector<int>& ids, int goldLeft) const {
    const double sf = *_sf;
    std::vector<ArrowPlace> places;
    if (!ids.empty()) {
        const std::shared_ptr<Container> layout = _layoutHolder.lock();
        const float layoutX = layout ? layout->x() : 0;
        const float layoutY = layout ? layout->y() : 0;
        for (const int id : ids) {
            const auto found = _cards ? _cards->find(id) : CardViews::const_iterator{};
            // The registry is tested first, because without one the iterator belongs to no
            // container and must not be compared. Unknown ids and empty entries are skipped, so
            // there may be fewer places than ids.
            if (!_cards || found == _cards->end() || !found->second) continue;
            const OneSidedCard& card = *found->second;
            places.push_back({card.x() + layoutX, static_cast<float>(card.y() + layoutY - 0.5 * _cardHeight - ABOVE_CARD * sf)});
        }
    } else if (goldLeft > 0) {
        const std::shared_ptr<Container> pile = _pileHolder.lock();
        const float pileX = pile ? pile->x() : 0;
        const float pileY = pile ? pile->y() : 0;
        places.push_back({static_cast<float>(pileX + PILE_ARROW_X * sf), static_cast<float>(pileY + PILE_ARROW_Y * sf)});
    }
    return places;
}

void TipWidget::updateTip(const std::vector<int>& pointedCards, int goldenCardsLeft, bool movePossible) {
    _pointedCards = pointedCards;
    _goldenCardsLeft = goldenCardsLeft;
    if (!_built) return;
    // With no playable layout card the draw pile has to stay within the player's reach.
    _drawBlocker->setTouchable(!pointedCards.empty());

    const std::vector<ArrowPlace> places = arrowPlaces(pointedCards, goldenCardsLeft);
    while (_arrows.size() > places.size()) {
        _arrows.back()->removeFromParent(true);
        _arrows.pop_back();
    }
    const double sf = *_sf;
    // Existing arrows are reused and only the shortfall is made. Without a texture there may be
    // fewer arrows than places, never more, so the loop over the arrows below stays within the
    // places.
    while (_arrows.size() < places.size() && _arrowTexture) {
        auto arrow = std::make_shared<AnimatedArrow>(_arrowTexture, static_cast<float>(truncateToInt(ARROW_SHIFT * sf)),
                                                     ARROW_SECONDS * sf);
        arrow->setRotation(POINTING_DOWN);
        arrow->setTouchable(false);
        addChild(arrow);
        _arrows.push_back(std::move(arrow));
    }
    for (std::size_t i = 0; i < _arrows.size(); ++i) _arrows[i]->setPosition(places[i].x, places[i].y);

    if (_conditional) {
        // A refused action shows the arrows and an allowed one hides them.
        _arrowsVisible = !movePossible;
        applyArrowsVisible();
    }
}

// Going back to the plain mode shows the arrows at once; entering the conditional mode leaves the
// flag as it is.
void TipWidget::setConditional(bool conditional) {
    _conditional = conditional;
    if (!conditional) _arrowsVisible = true;
    applyArrowsVisible();
}

void TipWidget::arrowsVisible(bool visible) {
    _arrowsVisible = visible;
    applyArrowsVisible();
}

void TipWidget::applyArrowsVisible() {
    for (const auto& arrow : _arrows) arrow->setVisible(_arrowsVisible);
}

}  // namespace rez
