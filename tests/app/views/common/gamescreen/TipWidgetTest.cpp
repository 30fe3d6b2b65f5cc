/*
 * Drives a tutorial tip through its updates and reads back where its arrows stand, whether they
 * show and which taps its blockers swallow. The fixture makes the tip over a layout, a pile and a
 * card map but leaves it off the stage, so each test chooses when `build()` runs. After that
 * `updateTip` takes the playable card ids, a count that matters when no card is playable, and a
 * flag that is false after a refused touch. Taps go through the stage, so a blocker lying above
 * the pile can catch them first.
 */
#include "app/views/common/gamescreen/TipWidget.hpp"

#include <memory>
#include <numbers>

#include "app/views/common/gamescreen/TableRig.hpp"
#include "app/views/common/tutorial/AnimatedArrow.hpp"
#include "app/views/game/cards/OneSidedCard.hpp"
#include "engine/display/Quad.hpp"

namespace rez::test {
namespace {

constexpr const char* TOKEN = "app.views.common.gamescreen::GameScreenView";

/// A table's layers as the tip sees them: the layout centred on the screen with three cards, the pile low down,
/// and something under the draw pile that counts the touches that reach it.
class TipWidgetTest : public TableRig {
protected:
    void SetUp() override {
        TableRig::SetUp();
        layout->setPosition(static_cast<float>(screenWidth) / 2, static_cast<float>(screenHeight) / 2);
        pile->setPosition(px(380), static_cast<float>(screenHeight) - px(140));
        // Card positions are relative to the layout, which sits at the screen's centre, so card 11
        // stands straight above the middle and the other two lie 200 design units to each side.
        for (const auto& [id, x, y] : {std::tuple{10, -200.0, -80.0}, std::tuple{11, 0.0, -40.0}, std::tuple{12, 200.0, -80.0}}) {
            auto card = std::make_shared<OneSidedCard>(id, table().texture("golden-shirt"), nullptr, px(1));
            card->setPosition(px(x), px(y));
            layout->addChild(card);
            (*cards)[id] = card;
        }
        auto drawPile = std::make_shared<Quad>(px(115), px(120));
        // The listener reads the `pileCard` member when a touch arrives, not when it is
        // registered, so assigning the member afterwards is enough. Only the end of a touch
        // counts, which makes one tap add one.
        drawPile->listen(watcher, DisplayEvents::TOUCH, [this](const TouchEvent& event) {
            if (event.touch(*pileCard, TouchPhase::Ended)) ++pileTouches;
        });
        pileCard = drawPile;
        pile->addChild(drawPile);
        stage->addChild(layout);
        stage->addChild(pile);
        tip = std::make_shared<TipWidget>(TOKEN, layout, pile, cards);
    }
    // Joining the stage is what builds the tip; until then it has no arrows, even after an update.
    void build() { stage->addChild(tip); }
    std::vector<Point> arrowPlaces() const {
        std::vector<Point> places;
        for (const auto& arrow : tip->arrows()) places.push_back({arrow->x(), arrow->y()});
        return places;
    }
    /// Whether the arrows stand at these places, in this order.
    ::testing::AssertionResult arrowsAt(const std::vector<Point>& expected) const {
        const std::vector<Point> places = arrowPlaces();
        if (places.size() != expected.size())
            return ::testing::AssertionFailure() << places.size() << " arrows, not " << expected.size();
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (std::abs(places[i].x - expected[i].x) > 0.01f || std::abs(places[i].y - expected[i].y) > 0.01f)
                return ::testing::AssertionFailure() << "arrow " << i << " at " << places[i].x << ", " << places[i].y;
        }
        return ::testing::AssertionSuccess();
    }
    std::vector<bool> arrowsShown() const {
        std::vector<bool> shown;
        for (const auto& arrow : tip->arrows()) shown.push_back(arrow->visible());
        return shown;
    }
    // The card's place is moved into stage coordinates by adding the layout's, then raised by half
    // of the truncated px(117) and a gap of px(20). At a scale of 1.5, 175.5 becomes 175, so the
    // arrow stands 87.5 + 30 = 117.5 above the card's position.
    Point above(int id) const {
        const DisplayObject& card = *cards->at(id);
        return {card.x() + layout->x(), card.y() + layout->y() - truncateToInt(px(117)) / 2.0f - px(20)};
    }

    std::shared_ptr<Container> layout = std::make_shared<Container>();
    std::shared_ptr<Container> pile = std::make_shared<Container>();
    std::shared_ptr<CardViews> cards = std::make_shared<CardViews>();
    std::shared_ptr<Quad> pileCard;
    std::shared_ptr<TipWidget> tip;
    int pileTouches = 0;
};

TEST_F(TipWidgetTest, AnArrowPointsDownAtEachPlayableCardOrElseAtTheDrawPile) {
    build();
    tip->updateTip({12, 10}, 4, true);
    ASSERT_EQ(tip->arrows().size(), 2U);
    EXPECT_TRUE(arrowsAt({above(12), above(10)})) << "in the order of the list";
    EXPECT_FLOAT_EQ(tip->arrows()[0]->rotation(), std::numbers::pi_v<float>);
    EXPECT_FALSE(tip->arrows()[0]->touchable());

    tip->updateTip({11}, 4, true);
    ASSERT_EQ(tip->arrows().size(), 1U) << "the surplus goes from the end";
    EXPECT_TRUE(arrowsAt({above(11)}));

    // With no playable card the second argument decides: 2 gives one arrow at the pile, 0 below
    // gives none.
    tip->updateTip({}, 2, true);
    EXPECT_TRUE(arrowsAt({{pile->x() + px(65), pile->y() - px(30)}})) << "draw a card";

    tip->updateTip({}, 0, true);
    EXPECT_TRUE(tip->arrows().empty()) << "nothing left to point at";
}

TEST_F(TipWidgetTest, TheBlockersSwallowTouchesOnTheButtonsAndOnThePileWhileACardCanBePlayed) {
    build();
    EXPECT_FLOAT_EQ(tip->drawPileBlocker()->x(), pile->x());
    // Only the middle term is truncated. At a scale of 1.5 the distance from the pile's blocker is
    // 172.5 + 117 + 30 = 319.5.
    EXPECT_FLOAT_EQ(tip->undoBlocker()->x(), tip->drawPileBlocker()->x() + px(115) + truncateToInt(px(78)) + px(20));
    EXPECT_FLOAT_EQ(tip->undoBlocker()->y(), static_cast<float>(screenHeight) - px(110));
    EXPECT_FLOAT_EQ(tip->jokerBlocker()->x(), 0.02f * static_cast<float>(screenWidth) + px(170));

    tip->updateTip({11}, 4, true);
    tap(*pileCard);
    EXPECT_EQ(pileTouches, 0) << "play the card first";
    // The tap counter is not reset between the two halves, so the final 1 also proves that the
    // first tap was swallowed.
    tip->updateTip({}, 4, true);
    tap(*pileCard);
    EXPECT_EQ(pileTouches, 1) << "no card to play: the pile takes the touch";
}

TEST_F(TipWidgetTest, TheConditionalModeShowsTheArrowsOnlyAfterAMistake) {
    build();
    tip->setConditional(true);
    tip->updateTip({10, 11}, 4, true);
    EXPECT_EQ(arrowsShown(), (std::vector<bool>{false, false}));
    tip->updateTip({10, 11}, 4, false);
    EXPECT_EQ(arrowsShown(), (std::vector<bool>{true, true})) << "a refused touch";
    tip->updateTip({10}, 4, true);
    EXPECT_EQ(arrowsShown(), (std::vector<bool>{false})) << "the next good move";

    // The update just before hid the arrow again, so only this tap can have brought it back.
    tap(*tip->jokerBlocker());
    EXPECT_EQ(arrowsShown(), (std::vector<bool>{true})) << "a touch where the joker lies";
    tip->updateTip({10}, 4, true);
    tip->arrowsVisible(true);
    EXPECT_EQ(arrowsShown(), (std::vector<bool>{true}));

    // Hiding the arrow after leaving the conditional mode gives the tap something to reveal; it
    // stays hidden, so in plain mode a blocker leaves the arrows alone.
    tip->setConditional(false);
    tip->arrowsVisible(false);
    tap(*tip->undoBlocker());
    EXPECT_EQ(arrowsShown(), (std::vector<bool>{false})) << "plain mode: a blocker only swallows";
    // The mode is already plain here, yet the call still shows the arrows. Returning early when
    // the value is unchanged would break this.
    tip->setConditional(false);
    EXPECT_EQ(arrowsShown(), (std::vector<bool>{true}));
    tip->setConditional(true);
    EXPECT_EQ(arrowsShown(), (std::vector<bool>{true})) << "still shown";
}

TEST_F(TipWidgetTest, AnUpdateBeforeTheBuildIsAppliedOnceBuilt) {
    tip->updateTip({10, 12}, 4, false);
    EXPECT_TRUE(tip->arrows().empty());
    build();
    EXPECT_TRUE(arrowsAt({above(10), above(12)}));
    EXPECT_TRUE(tip->drawPileBlocker()->touchable());

    // Leaving the stage drops both the arrows and the remembered list, unlike an update made
    // before the first build, which is kept and applied.
    tip->removeFromParent();
    EXPECT_TRUE(tip->arrows().empty());
    build();
    EXPECT_TRUE(tip->arrows().empty()) << "taken off, it forgets the cards";
}

}  // namespace
}  // namespace rez::test
