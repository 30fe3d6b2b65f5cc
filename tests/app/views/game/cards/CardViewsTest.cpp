/*
 * Checks how a card's view is layered and what a turn does to the layers, then its measures, its
 * back under a lock, its overlay and the pointer over it. Cards come from the factory through
 * make, which asks for a certain view class. stackOf turns a card's children into names, bottom
 * first, so a test compares the whole order at once and notices a layer too many as well as one
 * missing. Most turns go through setFacedDown, which has to swap the back and its shade for the
 * face and its shade and put the overlay where the kind of card wants it.
 */
#include "app/views/game/cards/TwoSidedCard.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "app/views/game/cards/CardsRig.hpp"
#include "app/views/game/cards/FaceOverlayCard.hpp"
#include "app/views/game/cards/MatchTwiceCard.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Touch.hpp"

namespace rez::test {
namespace {

using rules::CardType;
using Stack = std::vector<std::string>;

class CardViewsTest : public CardsRig {
protected:
    void SetUp() override {
        CardsRig::SetUp();
        // The factory gives no cards until a game screen has loaded, so without this make would
        // return null.
        loadGameScreen();
    }

    // The cast gives null when the factory chose a view that is not a View. The failure is
    // recorded but the null is still returned, so callers assert before they use the card. Asking
    // for TwoSidedCard also accepts the views derived from it, as the group key and match-twice
    // cases rely on.
    template <class View>
    std::shared_ptr<View> make(rules::CardType type, const char* value, bool faceDown) {
        auto card = std::dynamic_pointer_cast<View>(factory.createCard(layoutCard(12, type, value, faceDown, {30})));
        EXPECT_TRUE(card);
        return card;
    }

    /// The card's children, bottom first, by the part each one is.
    static Stack stackOf(const OneSidedCard& card) {
        // Both casts give null for a card without that ability, hence the null checks before face
        // and overlay are compared.
        const auto* turning = dynamic_cast<const TwoSidedCard*>(&card);
        const auto* overlaid = dynamic_cast<const FaceOverlayCard*>(&card);
        Stack stack;
        for (const auto& child : card.children()) {
            // A child that is none of the known parts becomes "?", so a stray layer breaks the
            // comparison. Only direct children count: ranks and suit sit inside face() and do not
            // appear.
            if (child == card.shirtShade())
                stack.emplace_back("back shade");
            else if (child == card.shirt())
                stack.emplace_back("back");
            else if (turning != nullptr && child == turning->faceShade())
                stack.emplace_back("face shade");
            else if (turning != nullptr && child == turning->face())
                stack.emplace_back("face");
            else if (overlaid != nullptr && child == overlaid->faceOverlay())
                stack.emplace_back("overlay");
            else
                stack.emplace_back("?");
        }
        return stack;
    }
};

TEST_F(CardViewsTest, OnlyTheSideThatIsUpIsShownEachOverItsShadeAndTheMarksWhereTheirKindWantsThem) {
    struct Case {
        const char* kind;
        std::shared_ptr<TwoSidedCard> card;
        Stack down;
        Stack up;
    };
    // The two overlaid kinds differ only when back up: the group key's overlay lies beneath the
    // shade and the back, the match-twice one on top of them. Face up, both lie over the face.
    const std::vector<Case> cases = {
        {"plain", make<TwoSidedCard>(CardType::Standard, "h-4", true), {"back shade", "back"}, {"face shade", "face"}},
        {"group key",
         make<TwoSidedCard>(CardType::KeyGroup, "h-4", true),
         {"overlay", "back shade", "back"},
         {"face shade", "face", "overlay"}},
        {"match twice",
         make<TwoSidedCard>(CardType::MatchTwice, "h-4", true),
         {"back shade", "back", "overlay"},
         {"face shade", "face", "overlay"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(c.card);
        EXPECT_EQ(stackOf(*c.card), c.down) << "as dealt";
        // Starting from back up, this runs up, up, down, down, up, so each side is also set while
        // it already shows; a turn that added its layers again would double them on the second
        // step.
        for (bool faceDown : {false, false, true, true, false}) {
            c.card->setFacedDown(faceDown);
            EXPECT_EQ(c.card->facedDown(), faceDown);
            EXPECT_EQ(stackOf(*c.card), faceDown ? c.down : c.up) << "the same side twice changes nothing";
        }
    }
}

TEST_F(CardViewsTest, ACardDealtFaceUpHoldsNothingOfItsBack) {
    auto plain = make<TwoSidedCard>(CardType::Standard, "c-1", false);
    auto flagged = make<MatchTwiceCard>(CardType::MatchTwice, "c-1", false);
    ASSERT_TRUE(plain && flagged);
    EXPECT_EQ(stackOf(*plain), (Stack{"face shade", "face"}));
    EXPECT_EQ(stackOf(*flagged), (Stack{"face shade", "face", "overlay"}));
    // The back and its shade are made even for a card dealt face up; they just have no parent
    // until a turn needs them.
    EXPECT_EQ(plain->shirt()->parent(), nullptr);
    EXPECT_EQ(plain->shirtShade()->parent(), nullptr);
}

TEST_F(CardViewsTest, CardsWithOneSideStayBackUp) {
    auto key = factory.createCard(layoutCard(13, CardType::KeySingle, std::nullopt, true));
    auto gold = factory.createCard(layoutCard(0, CardType::Gold, std::nullopt, false));
    for (const auto& card : {key, gold}) {
        ASSERT_TRUE(card);
        // A copy, not a reference, so the comparison after the turn sees the old list. It holds
        // pointers, so the same pictures must remain in the same order.
        const auto before = card->children();
        card->setFacedDown(false);
        // The request is ignored, and the card goes on reporting its back, even the gold one whose
        // record says face up.
        EXPECT_TRUE(card->facedDown());
        EXPECT_EQ(card->children(), before);
    }
}

TEST_F(CardViewsTest, TheFacePrintsTheRanksInTheCornersAndTheMiddleOnWholePixels) {
    // Screen pixels for one design pixel.
    const float s = static_cast<float>(sf());
    auto card = make<TwoSidedCard>(CardType::Standard, "d-9", false);
    auto joker = make<TwoSidedCard>(CardType::Standard, "j", false);
    ASSERT_TRUE(card && joker);
    const float width = card->faceBackground()->width();
    EXPECT_EQ(card->face()->children().size(), 4u) << "background, big rank, corner rank, suit";
    EXPECT_FLOAT_EQ(card->bigValue()->x(), std::trunc(width / 2));
    EXPECT_FLOAT_EQ(card->bigValue()->y(), std::trunc(40 * s));
    // With the pivot in the middle of the picture, x at half the card's width centres the rank.
    EXPECT_FLOAT_EQ(card->bigValue()->pivotX(), card->bigValue()->width() / 2);
    EXPECT_FLOAT_EQ(card->smallValue()->x(), std::trunc(4 * s));
    // Keeps the suit 4 design pixels from the right edge, then cuts to a whole pixel. With a scale
    // of 1.7, a card 133 wide and a suit 20 wide, 133 - 26.8 = 106.2 gives 106.
    EXPECT_FLOAT_EQ(card->suitSymbol()->x(), std::trunc(width - (card->suitSymbol()->width() + 4 * s)));
    EXPECT_FLOAT_EQ(card->suitSymbol()->y(), std::trunc(4 * s));

    EXPECT_EQ(joker->suitSymbol(), nullptr);
    EXPECT_EQ(joker->face()->children().size(), 3u);
    EXPECT_FLOAT_EQ(joker->bigValue()->y(), std::trunc(30 * s)) << "a joker's emblem stands higher";

    EXPECT_FLOAT_EQ(card->pivotX(), width / 2) << "a card stands on its middle";
    EXPECT_FLOAT_EQ(card->pivotY(), card->faceBackground()->height() / 2);
    // Shades are offset without rounding, unlike the printed parts, and the negative values let
    // them stick out at the left and the top.
    EXPECT_FLOAT_EQ(card->faceShade()->x(), -1 * s);
    EXPECT_FLOAT_EQ(card->faceShade()->y(), -2 * s);
    EXPECT_FLOAT_EQ(card->shirtShade()->x(), -5.5f * s);
    EXPECT_FLOAT_EQ(card->shirtShade()->y(), -4 * s);
}

TEST_F(CardViewsTest, TheMeasuredCardIsTheDesignCardOnThisScreen) {
    auto card = make<TwoSidedCard>(CardType::Standard, "s-2", true);
    ASSERT_TRUE(card);
    for (const auto& side : {card->shirt(), card->faceBackground()}) {
        // Half a pixel allows for pictures of whole pixels: at a scale of 1.7 the width is 132.6,
        // and a picture 133 wide passes.
        EXPECT_NEAR(side->width(), 78 * sf(), 0.5);
        EXPECT_NEAR(side->height(), 117 * sf(), 0.5);
    }
}

TEST_F(CardViewsTest, ACardUnderALockKeepsItsBackThroughATurn) {
    rules::Card record = layoutCard(14, CardType::Standard, "s-5", true, {30});
    record.isUnderLock = true;
    auto card = std::dynamic_pointer_cast<TwoSidedCard>(factory.createCard(record));
    ASSERT_TRUE(card);
    const auto back = card->shirt();
    EXPECT_EQ(back->texture(), textureOf("underlock-card-shirt"));
    EXPECT_EQ(stackOf(*card), (Stack{"back shade", "back"}));
    card->setFacedDown(false);
    card->setFacedDown(true);
    // The same object must come back after the turn, not a new picture and not the location's
    // usual back.
    EXPECT_EQ(card->shirt(), back);
    EXPECT_EQ(stackOf(*card), (Stack{"back shade", "back"}));
}

TEST_F(CardViewsTest, AMarkTakenOffStaysOffAndANewOneGoesWhereTheSideWantsIt) {
    auto card = make<MatchTwiceCard>(CardType::MatchTwice, "h-7", false);
    ASSERT_TRUE(card);
    // A turn moves the overlay to its new place among the children, so it must first notice that
    // this one has left the card, or the used flag would return.
    card->faceOverlay()->removeFromParent();
    card->setFacedDown(true);
    card->setFacedDown(false);
    EXPECT_EQ(stackOf(*card), (Stack{"face shade", "face"})) << "the first match used the flag";

    auto key = make<FaceOverlayCard>(CardType::KeyGroup, "h-7", true);
    ASSERT_TRUE(key);
    key->setFaceOverlay(std::make_shared<Image>(textureOf("multi-key-overlay")));
    // One overlay only: the new picture takes the old one's place at the bottom, since the card is
    // back up.
    EXPECT_EQ(stackOf(*key), (Stack{"overlay", "back shade", "back"}));
}

TEST_F(CardViewsTest, APointerOverACardTurnsIntoTheHandOnlyWhileTheCardTakesTouches) {
    auto card = make<TwoSidedCard>(CardType::Standard, "h-4", false);
    ASSERT_TRUE(card);
    card->setTouchable(true);
    // A card's pivot is its middle, so this position puts its centre under the touch point.
    card->setPosition(400, 300);
    stage->addChild(card);
    const Point middle{400, 300};
    stage->processTouch(0, TouchPhase::Began, middle, 0);
    EXPECT_EQ(stage->cursor(), Cursor::Hand);
    card->setTouchable(false);
    // The point is the same as before, so only the card's lost touchability can change the cursor.
    stage->processTouch(0, TouchPhase::Moved, middle, 0.05);
    EXPECT_EQ(stage->cursor(), Cursor::Arrow) << "a card locked under the finger lets the hand go";
    stage->processTouch(0, TouchPhase::Ended, middle, 0.1);
}

}  // namespace
}  // namespace rez::test
