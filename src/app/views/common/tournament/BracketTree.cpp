/*
 * Draws bracket lines from atlas pieces in two layers and uncovers the upper, gold one by painting
 * into its RevealMask. An immediate win paints a branch's bands in one go; an animated one moves a
 * point along the branch's legs, and each tween update paints the stretch covered so far. Every
 * animated win has its own Reveal in _reveals, so both branches can run side by side on the same
 * mask. If the atlas is missing there is no mask, and wins just call back.
 */
#include "app/views/common/tournament/BracketTree.hpp"

#include <algorithm>
#include <cmath>

#include "app/views/common/tournament/RevealMask.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Easing.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/TweenProperty.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/MaskedSprite.hpp"

namespace rez {

/// One animated reveal: the moving point, where its leg began, and which leg runs.
struct BracketTree::Reveal {
    // Points into the tree's tables, which therefore must outlive the reveal.
    const Branch* branch = nullptr;
    double x = 0;
    double y = 0;
    // Stays fixed while a leg runs, so every update can repaint the leg from its beginning.
    double legX = 0;
    double legY = 0;
    std::size_t leg = 0;
    // The handle of the leg now running, which preDestroy() needs to stop it.
    ClockHandle tween;
    std::function<void()> onFinish;
};

namespace {

// Lets the tween write straight into the reveal's coordinates.
constexpr auto REVEAL_X = memberProperty<&BracketTree::Reveal::x>;
constexpr auto REVEAL_Y = memberProperty<&BracketTree::Reveal::y>;

}  // namespace

// The tables are held by reference, not copied, so they need to live as long as the tree, as a
// static table does.
BracketTree::BracketTree(std::string viewToken, const Tables& tables) : AbstractWidget(std::move(viewToken)), _tables(tables) {}

BracketTree::~BracketTree() = default;

void BracketTree::postConstruct() {
    AbstractWidget::postConstruct();
    _atlasTournament = _assetManager->getTextureAtlas(AtlasEnum::TOURNAMENT_MAP);
    if (!_atlasTournament) return;
    auto plain = std::make_shared<Container>();
    plain->setTouchable(false);
    drawLayer(*plain, _tables.middle, _tables.plain);
    addChild(plain);
    drawShinedTreeWithEmptyMask();
}

// The list must not be empty, as its first piece sets the unit of measure. With a top picture 20
// high and a middle one 30 high, a piece at 3.05 top heights lies at y 61, or at 91 when it is
// below the middle.
void BracketTree::drawLayer(Container& layer, std::string_view middle, const std::vector<Piece>& pieces) {
    const auto top = _atlasTournament->texture(pieces.front().texture);
    const auto mid = _atlasTournament->texture(middle);
    if (!top || !mid) return;
    const double sf = *_sf;
    for (const Piece& piece : pieces) {
        auto image = std::make_shared<Image>(_atlasTournament->texture(piece.texture));
        image->setPosition(static_cast<float>(piece.topWidths * top->width()),
                           static_cast<float>(piece.topHeights * top->height() + (piece.belowMiddle ? mid->height() : 0)));
        if (piece.stretchTo > 0) image->setHeight(static_cast<float>(piece.stretchTo * sf));
        layer.addChild(image);
    }
}

void BracketTree::drawShinedTreeWithEmptyMask() {
    const double sf = *_sf;
    _maskedSprite = std::make_shared<MaskedSprite>();
    _maskedSprite->setTouchable(false);
    drawLayer(*_maskedSprite, _tables.shineMiddle, _tables.shine);
    _maskedSprite->setY(static_cast<float>(-SHINE_RAISE * sf));
    float right = 0;
    float bottom = 0;
    // The mask starts at the layer's origin, so only the furthest right and bottom edges count. A
    // right edge of 129.3 gives a width of 130 plus the margin.
    for (std::size_t i = 0; i < _maskedSprite->numChildren(); ++i) {
        const DisplayObject* piece = _maskedSprite->childAt(i);
        right = std::max(right, piece->x() + piece->width());
        bottom = std::max(bottom, piece->y() + piece->height());
    }
    const int margin = truncateToInt(MASK_MARGIN * sf);
    _maskBmp = std::make_unique<RevealMask>(*_maskedSprite, truncateToInt(std::ceil(right)) + margin,
                                            truncateToInt(std::ceil(bottom)) + margin, *_assetManager, viewToken());
    addChild(_maskedSprite);
}

void BracketTree::preDestroy() {
    // The tweens hold references to the reveals and must be removed before these are freed.
    // Callbacks of unfinished reveals are dropped, not run.
    for (const auto& reveal : _reveals) {
        if (_juggler) _juggler->remove(reveal->tween);
    }
    _reveals.clear();
    AbstractWidget::preDestroy();
    if (_maskedSprite) _maskedSprite->dispose();
    _maskedSprite.reset();
    _maskBmp.reset();
}

void BracketTree::playWinAnimation(bool pIsUpperBranch, bool pIsShowImmediately, std::function<void()> pOnFinishCallBack) {
    // With nothing to reveal the callback still runs, so a player waiting for the branch is not
    // left hidden.
    if (!_maskBmp) {
        if (pOnFinishCallBack) pOnFinishCallBack();
        return;
    }
    const Branch& branch = pIsUpperBranch ? _tables.upper : _tables.lower;
    const double sf = *_sf;
    if (pIsShowImmediately) {
        // The bands of a branch overlap at the corners so the line has no gaps: in the final's
        // upper branch the first covers x 0 to 68 and the second x 60 to 68.
        for (const Band& band : branch.bands) {
            _maskBmp->paint({static_cast<float>(band.x * sf), static_cast<float>(band.y * sf),
                             static_cast<float>(band.width * sf), static_cast<float>(band.height * sf)},
                            static_cast<float>(band.ellipse * sf));
        }
        if (pOnFinishCallBack) pOnFinishCallBack();
        return;
    }
    auto reveal = std::make_unique<Reveal>();
    reveal->branch = &branch;
    reveal->x = branch.startX * sf;
    reveal->y = branch.startY * sf;
    reveal->onFinish = std::move(pOnFinishCallBack);
    // The reveal lives on the heap, so the reference given to its tweens stays valid when the
    // vector grows or loses another entry.
    _reveals.push_back(std::move(reveal));
    startLeg(*_reveals.back());
}

void BracketTree::startLeg(Reveal& reveal) {
    const Leg& leg = reveal.branch->legs[reveal.leg];
    const double sf = *_sf;
    reveal.legX = reveal.x;
    reveal.legY = reveal.y;
    // A coordinate the leg leaves out is tweened to its present value and so stands still. The
    // final's upper branch goes from (0, 5) to x 64, down to y 113, on to (68, 115) and out to x
    // 130.
    auto tween = _juggler->tween(*this, reveal, leg.seconds, Easing::LINEAR)
                     .to(REVEAL_X, leg.x ? *leg.x * sf : reveal.x)
                     .to(REVEAL_Y, leg.y ? *leg.y * sf : reveal.y)
                     .onUpdate(*this,
                               [this, &reveal] {
                                   updateMask(truncateToInt(reveal.legX), truncateToInt(reveal.legY), truncateToInt(reveal.x),
                                              truncateToInt(reveal.y));
                               })
                     .onComplete(*this, [this, &reveal] {
                         // The index moves on first: after the last of four legs it is 4 and the
                         // reveal finishes.
                         if (++reveal.leg < reveal.branch->legs.size()) {
                             startLeg(reveal);
                         } else {
                             finish(reveal);
                         }
                     });
    reveal.tween = tween;
}

void BracketTree::finish(Reveal& reveal) {
    // The callback is moved out because the erase destroys the reveal. It runs last, when the list
    // no longer counts this reveal, so it may start another one.
    std::function<void()> onFinish = std::move(reveal.onFinish);
    std::erase_if(_reveals, [&reveal](const auto& running) { return running.get() == &reveal; });
    if (onFinish) onFinish();
}

void BracketTree::updateMask(int pX1, int pY1, int pX2, int pY2) {
    if (!_maskBmp) return;
    const int p = truncateToInt(LEG_MARGIN * *_sf);
    // A leg that moves down grows from its start; one that is level or moves up is anchored at the moving point.
    const int top = pY2 > pY1 ? pY1 - p : pY2 - p;
    const int height = std::abs(pY2 - pY1) + 2 * p;
    // The left edge comes from the leg's start, so a leg may only move rightwards or straight up
    // or down. Halfway from (64, 5) to (64, 113) at sf 1, the rectangle is x 59, y 0, 10 wide and
    // 64 high.
    _maskBmp->paint({static_cast<float>(pX1 - p), static_cast<float>(top), static_cast<float>(std::abs(pX2 - pX1) + 2 * p),
                     static_cast<float>(height)},
                    static_cast<float>(4 * p));
}

}  // namespace rez
