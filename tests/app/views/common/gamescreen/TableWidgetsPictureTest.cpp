/*
 * Composes the table's widgets into scenes and saves each as a picture for two screen sizes, to be
 * judged by eye, since the scenes themselves assert nothing. The fixture lays the cloth first, so
 * that what a test adds later is drawn over it. Positions are design pixels turned into screen
 * pixels by `px`, or shares of the screen's width and height. Players' pictures load
 * asynchronously: a scene with profiles registers them with `countPictures`, waits in `pictures`,
 * and only then takes its shot.
 */
#include <memory>
#include <string>

#include "app/views/common/gamescreen/BuyCardsButton.hpp"
#include "app/views/common/gamescreen/BuyJokerButton.hpp"
#include "app/views/common/gamescreen/BuyUndoButton.hpp"
#include "app/views/common/gamescreen/DrawNumberWidget.hpp"
#include "app/views/common/gamescreen/StreakMeterWidget.hpp"
#include "app/views/common/gamescreen/TableRig.hpp"
#include "app/views/common/gamescreen/TipWidget.hpp"
#include "app/views/common/gamescreen/UndoButton.hpp"
#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "app/views/game/cards/OneSidedCard.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"

namespace rez::test {
namespace {

constexpr const char* TOKEN = "app.views.common.gamescreen::GameScreenView";

struct ScreenSize {
    int width;
    int height;
};
std::string sizeName(const ScreenSize& size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }
std::string nameOf(const ::testing::TestParamInfo<ScreenSize>& info) { return sizeName(info.param); }

/// The match's widgets drawn on a table cloth, on a tablet and on a phone, to be looked at.
class TableWidgetsPictureTest : public TableRig, public ::testing::WithParamInterface<ScreenSize> {
protected:
    // The size has to reach the base constructor, because the rig is set up for it before `SetUp`
    // loads atlases at the matching scale.
    TableWidgetsPictureTest() : TableRig(GetParam().width, GetParam().height) {}
    void SetUp() override {
        TableRig::SetUp();
        tableCloth();
    }
    // The size is part of the name, so the two runs of a scene do not overwrite each other:
    // "buttons" becomes "table-buttons-1920x1080" and "table-buttons-1136x640".
    void shot(const std::string& what) { picture("table-" + what + "-" + sizeName(GetParam())); }
    float w() const { return static_cast<float>(screenWidth); }
    float h() const { return static_cast<float>(screenHeight); }
    std::shared_ptr<Image> image(const std::string& name, float x, float y, bool centred = false) {
        auto made = std::make_shared<Image>(table().texture(name));
        // With the pivot in the middle, x and y name the centre of the image instead of its top
        // left corner.
        if (centred) made->setPivot(made->width() / 2, made->height() / 2);
        made->setPosition(x, y);
        stage->addChild(made);
        return made;
    }
    std::shared_ptr<UserProfileWidget> profile(bool isLeft, float x, float y, int cards, bool stuck, int level) {
        auto widget = std::make_shared<UserProfileWidget>(TOKEN, isLeft);
        widget->setPosition(x, y);
        // The widget joins the stage before its state is set, so the ribbon, avatar and cards are
        // applied to a widget already on display.
        stage->addChild(widget);
        widget->setStuck(stuck);
        widget->setAvatar(player(isLeft ? "/face.png" : "/other.png", level));
        // One call for each card; with `cards` at 0 the shelf stays without gold cards.
        for (int i = 0; i < cards; ++i) widget->activateCards(true);
        return widget;
    }
    /// Lets the players' pictures arrive.
    void pictures(int expected) {
        // `arrived` runs on over the whole test, so `expected` is the total number of registered
        // pictures, not those added since an earlier wait. The short advance afterwards gives the
        // widgets time to show them.
        runUntil([&] { return arrived >= expected; });
        advance(0.2);
    }
    void countPictures(UserProfileWidget& widget) {
        // Register a widget before running the clock: a picture that arrives before its listener
        // is not counted, and the wait in `pictures` would fall short.
        widget.userAvatar()->listen(watcher, PlatformEvent::REMOTE_AVATAR_SUCCESS, [this] { ++arrived; });
    }

    int arrived = 0;
};

TEST_P(TableWidgetsPictureTest, Profiles) {
    // Each row a pair of shelves with 0 to 4 gold cards; the stuck ribbon on some.
    const float rowHeight = px(100);
    int shelves = 0;
    for (int cards = 0; cards <= 4; ++cards) {
        const float y = px(16) + cards * rowHeight;
        auto own = profile(true, px(110) + px(126), y, cards, cards == 1, 3 + cards);
        // The two sides count in opposite directions, so row 0 pairs an empty shelf with four
        // cards and row 4 the reverse. Levels run from 3 up to 7 on the left and from 12 down to 8
        // on the right, which shows both one and two digits.
        auto opponent = profile(false, w() - px(126) - px(90), y, 4 - cards, cards == 3, 12 - cards);
        // Row 2 also takes the other way of activating a card, on top of the two that `profile`
        // activated.
        if (cards == 2) opponent->activateCardByVector({2, 1}, {2}, true);
        countPictures(*own);
        countPictures(*opponent);
        shelves += 2;
    }
    // Five rows of two shelves, so the wait is for ten pictures.
    pictures(shelves);
    shot("profiles");
}

TEST_P(TableWidgetsPictureTest, StreakMeters) {
    match.select(location(10));
    int column = 0;
    for (const int streak : {0, 3, 5, 8, 10}) {
        auto meter = std::make_shared<StreakMeterWidget>(TOKEN);
        meter->setRewardIcon(item(column + 1));
        // Column 2 stands in the centre; the five meters lie at -300, -150, 0, 150 and 300 design
        // pixels from it.
        meter->setPosition(w() / 2 + px(150) * static_cast<float>(column - 2), h() / 2);
        stage->addChild(meter);
        // Set without animation, so the level is final at once and the time that follows serves
        // the particles.
        meter->setStreakNum(streak, false);
        ++column;
    }
    // The bands' particles are born over their lifespan.
    advance(2);
    shot("streak-meters");
}

TEST_P(TableWidgetsPictureTest, TipArrows) {
    auto layout = std::make_shared<Container>();
    layout->setPosition(w() / 2, h() / 2);
    auto pile = std::make_shared<Container>();
    pile->setPosition(w() / 2 - px(100), h() - px(150));
    auto cards = std::make_shared<CardViews>();
    // Adds a card to the layout and to the map under the same id. The tip gets both, so an id
    // passed to `updateTip` can be matched to a view that is on the stage.
    const auto card = [&](int id, double x, double y, bool faceUp) {
        auto view = std::make_shared<OneSidedCard>(id, table().texture(faceUp ? "golden-shirt" : "egypt-shirt"), nullptr, px(1));
        view->setPosition(px(x), px(y));
        layout->addChild(view);
        (*cards)[id] = view;
    };
    card(4, -240, -60, true);
    card(5, -80, -20, false);
    card(6, 80, -20, true);
    card(7, 240, -60, false);
    stage->addChild(layout);
    stage->addChild(pile);
    image("draw-deck", w() / 2 - px(125), h() - px(64));
    // Added after the layout, the pile and the deck, so the tip is drawn above them.
    auto tip = std::make_shared<TipWidget>(TOKEN, layout, pile, cards);
    stage->addChild(tip);
    // Both ids belong to cards created with `faceUp` true; 5 and 7 stay out of the tip.
    tip->updateTip({4, 6}, 4, true);
    advance(0.25);
    shot("tip-arrows");
}

TEST_P(TableWidgetsPictureTest, ButtonsAtTheirPlaces) {
    // The bottom of the table as the game screen lays it out, greyed where the player cannot pay.
    auto deck = image("draw-deck", 0, 0);
    // Placed in a second step because centring needs the width and height of the finished image.
    // The undo button and the counter then take their places from the deck.
    deck->setPosition((w() - deck->width()) / 2, h() - deck->height());

    auto undo = std::make_shared<UndoButton>(table().texture("undo-paid-button-out"));
    // The pivot is in the middle of the up state, so `undoX` and `undoY` are the button's centre.
    // This is also why half its height is taken off the bottom line at 0.98 of the screen.
    undo->setPivot(undo->upState()->width() / 2, undo->upState()->height() / 2);
    const float undoX = deck->x() + deck->width() + px(50);
    const float undoY = 0.98f * h() - undo->upState()->height() / 2 + px(6);
    undo->setPosition(undoX, undoY);
    stage->addChild(undo);

    auto joker = std::make_shared<BuyJokerButton>(table().texture("joker-frame"));
    const float jokerX = 0.02f * w() + px(220);
    // Cut to a whole pixel before use; the meter further down shares this height.
    const float jokerY = static_cast<float>(truncateToInt(0.98 * h() - joker->upState()->height() / 2));
    image("joker-highlighted", jokerX, undoY - px(6), true);
    joker->setPosition(jokerX, jokerY);
    stage->addChild(joker);
    joker->setPrice("10");

    match.select(location(8));
    auto meter = std::make_shared<StreakMeterWidget>(TOKEN);
    meter->setRewardIcon(item(4));
    meter->setPosition(undoX + undo->upState()->width() + px(55), jokerY);
    stage->addChild(meter);
    meter->setStreakNum(3, false);

    auto counter = std::make_shared<DrawNumberWidget>(TOKEN);
    counter->setPosition(deck->x() - px(30), deck->y() - px(30));
    stage->addChild(counter);
    counter->setDrawNum("24");

    // The share of the screen is cut to a whole pixel before the design offsets come off: 0.02 of
    // 1920 is 38.4 and becomes 38, and of 1136 it is 22.72 and becomes 22.
    auto settings = image("settings-button-out", static_cast<float>(truncateToInt(0.02 * w())) - px(10) - px(3),
                          static_cast<float>(truncateToInt(0.975 * h() - px(46) + px(20))) - px(6));
    image("resign-button", settings->x() + px(3) + settings->width() + px(15), settings->y() + px(6));
    events.dispatch(AppEvent::UNDO_NUM_UPDATE, CountUpdate{2});

    // The players' shelves at the top, as the table places them once they are built.
    auto own = profile(true, 0, static_cast<float>(truncateToInt(0.02 * h())), 2, false, 7);
    // The widget stands on its middle, so half its width has to be added to bring its left edge to
    // `px(110)`. The width is known only once it is built, hence the first x of 0. The opponent is
    // handled the same way from the right.
    own->setX(px(110) + own->width() / 2);
    auto opponent = profile(false, 0, own->y(), 3, true, 9);
    opponent->setX(w() - opponent->width() / 2 - px(90));
    countPictures(*own);
    countPictures(*opponent);
    pictures(2);
    advance(2);
    shot("buttons");
}

TEST_P(TableWidgetsPictureTest, PurchaseButtons) {
    // Above: each purchase as the player can pay for it; below: greyed, and a free joker and the pressed settings.
    const float left = w() / 2 - px(300);
    for (const bool greyed : {false, true}) {
        // The payable row lies 90 design pixels above the middle of the screen, the greyed one 70
        // below.
        const float y = h() / 2 + (greyed ? px(70) : -px(90));
        auto paidUndo = std::make_shared<BuyUndoButton>(table().texture("undo-paid-button-out"));
        paidUndo->setPivot(paidUndo->upState()->width() / 2, paidUndo->upState()->height() / 2);
        paidUndo->setPosition(left, y);
        stage->addChild(paidUndo);
        // Sent after the button is on the stage, so that it can hear that no undos are left. In
        // the second pass the button of the upper row is still there as well.
        events.dispatch(AppEvent::UNDO_NUM_UPDATE, CountUpdate{0});
        paidUndo->setPrice(greyed ? "7.5" : "5");

        auto joker = std::make_shared<BuyJokerButton>(table().texture("joker-frame"));
        joker->setPosition(left + px(130), y);
        stage->addChild(joker);
        joker->setPrice(greyed ? "40" : "20");

        auto cards = std::make_shared<BuyCardsButton>(table().texture("shirt_5card_enabled"));
        cards->setPrice(greyed ? "120" : "60");
        cards->setPosition(left + px(260), y + px(10));
        stage->addChild(cards);

        // The joker hint: mid-pulse, in its glow; below, the tutorial's free joker.
        auto free = std::make_shared<BuyJokerButton>(table().texture("joker-frame"));
        free->setPosition(left + px(390), y);
        // The pulse is frozen by hand at a scale of 1.15 instead of being animated, so the picture
        // does not depend on timing.
        if (!greyed) {
            image("joker-highlighted", free->x(), free->y() - px(6), true);
            free->setScale(1.15f);
        }
        stage->addChild(free);
        free->setPrice("20");
        free->setFreeView(greyed);
        // The list needs its type spelled out because the three pointers have different types and
        // share only the base. `free` is left out and stays enabled in both rows.
        for (DisableButton* button : std::initializer_list<DisableButton*>{paidUndo.get(), joker.get(), cards.get()})
            button->setEnabled(!greyed);
    }
    image("settings-button-on-out", w() / 2 + px(240) - px(23), h() / 2 - px(90) - px(23.5));
    shot("purchase-buttons");
}

// One large and one small screen; `nameOf` turns the size into the test's suffix, such as
// 1136x640.
INSTANTIATE_TEST_SUITE_P(Screens, TableWidgetsPictureTest, ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{1136, 640}),
                         nameOf);

}  // namespace
}  // namespace rez::test
