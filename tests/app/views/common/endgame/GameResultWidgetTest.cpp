/*
 * Tests the header that shows both players, the score and the outcome at the end of a match. The
 * rig puts two players into the match context, from which the widget takes names and wins, and
 * each test passes the outcome separately as match options. Players therefore have to be set
 * before show(). Places are given in design pixels from the widget's middle and compared after
 * scaling, mostly with a tolerance of one pixel for rounding. The parameterized pictures at the
 * end render a win and a tie on two screens.
 */
#include "app/views/common/endgame/GameResultWidget.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "app/enums/UserPicEnum.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/MatchDialogRig.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "platform/utils/common/DynamicAsset.hpp"
#include "platform/vo/MatchEndOptions.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez::test {
namespace {

// The widget's dynamic assets are filed under this token, which is how the bubble test finds them
// again.
constexpr const char* TOKEN = "app.views.common.endgame::SomeResultScene";

// A tie gets type 0 and a decided match type 2, whoever won. Callers pass at most one of the two
// flags as true.
MatchEndData outcome(bool isWin, bool isTie) {
    auto options = std::make_shared<MatchEndOptions>();
    options->type = isTie ? 0 : 2;
    options->isWin = isWin;
    options->isTie = isTie;
    return options;
}

Point middle(const DisplayObject& object, const DisplayObject& space) {
    // Measured in the coordinates of `space`, so scales and pivots between the two objects are
    // already counted in.
    const Rect area = object.bounds(&space);
    return {area.x + area.width / 2, area.y + area.height / 2};
}

/// The result header in the middle of a wired screen, with Ann (three wins) against Bob (one win) in the match
/// context, and the rematch atlas loaded beside the match's own.
class GameResultWidgetRig : public MatchDialogRig {
protected:
    // The screen is fixed at construction, before SetUp() reads its scale; the parameterized suite
    // passes its own.
    explicit GameResultWidgetRig(const DialogScreen& screen = TABLET_SCREEN) : MatchDialogRig(screen) {}

    void SetUp() override {
        MatchDialogRig::SetUp();
        assets.atlases["rematch-popup"] = atlasOfTheScreen("rematch-popup");
        assets.present.insert("rematch-popup");
        // design() depends on this, so it has to be read before a test works out a place.
        sf = environment->scaleFactor();
        setPlayers("Ann Marie Lee", "Bob Van Dyke");
    }

    void setPlayers(const std::string& own, const std::string& other, int ownWins = 3, int otherWins = 1) {
        // Both players are made anew on each call, so names and wins from an earlier case do not
        // linger.
        auto user = player(own, "bot-avatar-1", 12);
        user->setMatchWins(ownWins);
        auto opponent = player(other, "bot-avatar-2", 9);
        opponent->setMatchWins(otherWins);
        match.setUser(std::move(user));
        match.setOpponent(std::move(opponent));
    }

    // `options` may be null, which stands for a match that ended without a result. `gold` selects
    // the versus sign.
    std::shared_ptr<GameResultWidget> show(MatchEndData options, bool gold = true) {
        auto widget = std::make_shared<GameResultWidget>(TOKEN, std::move(options), gold);
        widget->setPosition(static_cast<float>(screenWidth) / 2, static_cast<float>(screenHeight) / 2);
        stage->addChild(widget);
        return widget;
    }

    std::shared_ptr<Texture> region(const std::string& atlas, const std::string& name) const {
        // An atlas that was not loaded makes at() throw, which ends the test instead of comparing
        // against nothing.
        return assets.atlases.at(atlas)->find(name);
    }
    /// The level badge a picture shows, or none.
    static std::shared_ptr<Texture> badge(const UserPic& pic, const TextureAtlas& permanent) {
        for (std::size_t i = 0; i < pic.numChildren(); ++i) {
            const auto* image = dynamic_cast<const Image*>(pic.childAt(i));
            if (image == nullptr) continue;
            // Compares texture pointers, not contents: a badge is recognised because the picture
            // holds the very region the atlas hands out.
            if (image->texture() == permanent.find("winner-level") || image->texture() == permanent.find("looser-level"))
                return image->texture();
        }
        return nullptr;
    }
    std::size_t bubblesOn(const GameResultWidget& widget) const {
        std::size_t count = 0;
        for (std::size_t i = 0; i < widget.numChildren(); ++i) {
            const auto* holder = dynamic_cast<const Container*>(widget.childAt(i));
            // Bubbles are known by their build, a container whose first child is a three-part
            // background. If another child of the widget were built like that, it would be counted
            // too.
            if (holder != nullptr && holder->numChildren() > 0 && dynamic_cast<const ThreeSlice*>(holder->childAt(0))) ++count;
        }
        return count;
    }
    // Cuts toward zero, on the negative side as well: with a scale of 1.5, -65 gives -97.5 and
    // then -97.
    float design(double pixels) const { return static_cast<float>(static_cast<int>(pixels * sf)); }

    double sf = 1;
};

TEST_F(GameResultWidgetRig, TitlesFramesBadgesAndHalosFollowTheOutcome) {
    struct Case {
        const char* name;
        MatchEndData options;
        const char* playerTitle;
        // Empty for a tie, where one title serves both players.
        std::optional<const char*> opponentTitle;
        // Frame types are single objects compared by address, so the table keeps pointers to them.
        const UserPicEnum* playerFrame;
        const UserPicEnum* opponentFrame;
        const char* playerBadge;
        const char* opponentBadge;
        /// Where the halos stand: -1 at the player, 1 at the opponent, 0 none.
        int halos;
    };
    // A tie gives both players the loser's frame and badge and no halos. In the decided cases the
    // winner's side has the halos, so a loss mirrors a win.
    const Case cases[] = {
        {"win", outcome(true, false), "winner", "lost", &UserPicEnum::EGS_WINNER_PIC, &UserPicEnum::EGS_LOSER_PIC, "winner-level",
         "looser-level", -1},
        {"loss", outcome(false, false), "lost", "winner", &UserPicEnum::EGS_LOSER_PIC, &UserPicEnum::EGS_WINNER_PIC,
         "looser-level", "winner-level", 1},
        {"tie", outcome(false, true), "tie", std::nullopt, &UserPicEnum::EGS_LOSER_PIC, &UserPicEnum::EGS_LOSER_PIC,
         "looser-level", "looser-level", 0},
        // A match that ended without a result (an idle disconnect) reads as a plain loss.
        {"no options", nullptr, "lost", "winner", &UserPicEnum::EGS_LOSER_PIC, &UserPicEnum::EGS_WINNER_PIC, "looser-level",
         "winner-level", 1},
    };
    const TextureAtlas& permanent = *assets.atlases.at("permanent-assets");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto widget = show(c.options);
        // Called for the tie as well, where it must not create halos.
        widget->addBubblesAnimation();

        ASSERT_TRUE(widget->playerTitle());
        EXPECT_EQ(widget->playerTitle()->texture(), region("texts-assets", c.playerTitle));
        const Point playerTitle = middle(*widget->playerTitle(), *widget);
        EXPECT_NEAR(playerTitle.y, design(-180), 1);
        if (c.opponentTitle) {
            ASSERT_TRUE(widget->opponentTitle());
            EXPECT_EQ(widget->opponentTitle()->texture(), region("texts-assets", *c.opponentTitle));
            EXPECT_NEAR(playerTitle.x, design(-140), 1);
            EXPECT_NEAR(middle(*widget->opponentTitle(), *widget).x, design(140), 1);
        } else {
            EXPECT_FALSE(widget->opponentTitle());
            EXPECT_NEAR(playerTitle.x, 0, 1) << "the one title stands between the players";
        }

        // Asserted before the dereferences below, so a missing avatar ends the test cleanly.
        ASSERT_TRUE(widget->playerAvatar() && widget->opponentAvatar());
        EXPECT_EQ(&widget->playerAvatar()->backgroundType(), c.playerFrame);
        EXPECT_EQ(&widget->opponentAvatar()->backgroundType(), c.opponentFrame);
        EXPECT_EQ(badge(*widget->playerAvatar(), permanent), permanent.find(c.playerBadge));
        EXPECT_EQ(badge(*widget->opponentAvatar(), permanent), permanent.find(c.opponentBadge));
        // The header's pictures take no touches, so tapping one cannot open anything from here.
        EXPECT_FALSE(widget->playerAvatar()->touchable());
        EXPECT_FALSE(widget->opponentAvatar()->touchable());

        if (c.halos == 0) {
            EXPECT_FALSE(widget->halos());
        } else {
            ASSERT_TRUE(widget->halos());
            EXPECT_EQ(widget->childIndex(widget->halos().get()), 0u) << "behind everything else";
            // The sign picks the side: with -1 the halos stand at -140, the player's column, and
            // with 1 at 140.
            EXPECT_FLOAT_EQ(widget->halos()->x(), design(140 * c.halos));
            EXPECT_FLOAT_EQ(widget->halos()->y(), design(-65));
            // A repeated call must leave the halos at the back, not lift them over the avatars.
            widget->addBubblesAnimation();
            EXPECT_EQ(widget->childIndex(widget->halos().get()), 0u);
            // Particles appear with time, so the clock has to move before they can be counted.
            advance(1);
            EXPECT_GT(widget->halos()->numParticles(), 0u);
        }

        // The scene goes: the halos stop with it and leave nothing behind.
        const std::shared_ptr<ParticleSystem> halos = widget->halos();
        widget->removeFromParent(true);
        EXPECT_FALSE(widget->halos());
        if (halos) {
            EXPECT_EQ(halos->numParticles(), 0u);
        }
    }
}

TEST_F(GameResultWidgetRig, AvatarsNamesSignAndScoreStandInTheirPlaces) {
    auto widget = show(outcome(true, false));
    EXPECT_NEAR(middle(*widget->playerName(), *widget).x, design(-140), 1);
    EXPECT_NEAR(middle(*widget->opponentName(), *widget).x, design(140), 1);
    EXPECT_NEAR(middle(*widget->playerName(), *widget).y, design(20), 1);
    ASSERT_TRUE(widget->vsSign());
    EXPECT_EQ(widget->vsSign()->texture(), region("rematch-popup", "vs-sign-countdown-gold"));
    EXPECT_NEAR(middle(*widget->vsSign(), *widget).x, design(-1), 1);
    EXPECT_NEAR(middle(*widget->vsSign(), *widget).y, design(-110), 1);
    // The figures are the players' match wins from the context, own wins first: 3 and 1 from the
    // rig's defaults.
    EXPECT_EQ(widget->scoreText(), "3 - 1");
    EXPECT_NEAR(middle(*widget->score(), *widget).y, design(-60), 1);
    EXPECT_NEAR(middle(*widget->score(), *widget).x, 0, 1);
    // The frame is the avatar's first child. The avatar's full bounds would also take in its other
    // children and could shift the middle.
    const Point avatar = middle(*widget->playerAvatar()->childAt(0), *widget);
    EXPECT_NEAR(avatar.x, design(-140), 1) << "placed by the middle of the frame";
    EXPECT_NEAR(avatar.y, design(-60), 1);
    EXPECT_NEAR(middle(*widget->opponentAvatar()->childAt(0), *widget).x, design(140), 1);
    EXPECT_NEAR(widget->bounds(widget.get()).width, design(600), 1) << "short names keep the widget's width";
    widget->removeFromParent(true);

    // The same outcome without gold: the versus sign comes from the same atlas under another name.
    auto plain = show(outcome(true, false), false);
    EXPECT_EQ(plain->vsSign()->texture(), region("rematch-popup", "vs-sign-countdown-popup"));
}

TEST_F(GameResultWidgetRig, OnlyTheOwnNameIsCutAtItsFirstBlank) {
    struct Case {
        const char* own;
        const char* other;
        const char* ownShown;
        const char* otherShown;
    };
    // The own name ends before its first blank, so \"Ann Marie Lee\" becomes \"Ann\", while the
    // opponent's blanks are kept. Names without a blank stay whole on both sides.
    const Case cases[] = {{"Ann Marie Lee", "Bob Van Dyke", "Ann", "Bob Van Dyke"}, {"Zoe", "Li", "Zoe", "Li"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        // Set before show(), since the widget takes its names from the match context.
        setPlayers(c.own, c.other);
        auto widget = show(outcome(false, false));
        EXPECT_EQ(widget->playerNameText(), c.ownShown);
        EXPECT_EQ(widget->opponentNameText(), c.otherShown);
        widget->removeFromParent(true);
    }
}

TEST_F(GameResultWidgetRig, EachPlayerHasAtMostOneBubbleWhichGoesWithItsWords) {
    auto widget = show(outcome(true, false));
    // Three calls in a row leave one bubble: each new one takes the place of the one before.
    for (int i = 0; i < 3; ++i) widget->addNotificationToOpponent("I want to play again!");
    EXPECT_EQ(bubblesOn(*widget), 1u);
    const auto bubble = widget->opponentBubble();
    ASSERT_TRUE(bubble);
    const Rect area = bubble->bounds(widget.get());
    EXPECT_NEAR(area.x + area.width / 2, design(140), 1) << "centred on the opponent";
    EXPECT_NEAR(area.y, design(40), 1);
    const auto& back = static_cast<const ThreeSlice&>(*bubble->childAt(0));
    const auto& words = static_cast<const Image&>(*bubble->childAt(1));
    // The background is the words' width plus 16 design pixels on either side, which fits the x of
    // 16 checked next.
    EXPECT_NEAR(back.width(), words.width() + design(32), 1);
    EXPECT_FLOAT_EQ(words.x(), design(16));
    EXPECT_FLOAT_EQ(words.y(), design(10));
    EXPECT_EQ(widget->childIndex(bubble.get()), widget->numChildren() - 1) << "on top";

    // The same words on the other side, so the bubbles must be told apart by player and not by
    // text.
    widget->addNotificationToPlayer("I want to play again!");
    EXPECT_EQ(bubblesOn(*widget), 2u);
    widget->removeNotificationFromPlayer();
    EXPECT_FALSE(widget->playerBubble());
    EXPECT_EQ(bubblesOn(*widget), 1u);
    // Removing a bubble that is already gone does nothing, and above all does not reach across to
    // the opponent's.
    widget->removeNotificationFromPlayer();
    EXPECT_EQ(bubblesOn(*widget), 1u) << "the opponent's bubble stays";

    // Each replaced or removed bubble has freed its words already; only the one shown holds a picture.
    std::size_t wordsHeld = 0;
    // Four bubbles were made with these words: three for the opponent, two of them replaced, and
    // one for the player, removed. So one undisposed asset is left; a higher count would mean that
    // a bubble went without freeing its text.
    for (const auto& asset : assets.dynamicAssets[TOKEN])
        if (!asset->disposed() && asset->key().find("I want to play again!") != std::string::npos) ++wordsHeld;
    EXPECT_EQ(wordsHeld, 1u);
}

// Adds a wide format to the rig's screens; the text at the end labels it.
inline constexpr DialogScreen WIDE_SCREEN{1280, 720, 96, "1280x720"};

/// The header on a plain popup, as a result scene shows it over the dimmed table.
class GameResultWidgetPictures : public GameResultWidgetRig, public ::testing::WithParamInterface<DialogScreen> {
protected:
    // GetParam() is static and GoogleTest sets the parameter before it constructs the fixture, so
    // it can be used here although the parameter interface is a later base.
    GameResultWidgetPictures() : GameResultWidgetRig(GetParam()) {}

    // Has to run before show(): children added later are drawn on top, so the table comes first,
    // then the popup, then the header.
    void panel() {
        table();
        auto back = UiFactory::createPurplePopupBkg(*assets.atlases.at("permanent-assets"), 640, 460, sf);
        back->setPosition(static_cast<float>(screenWidth) / 2, static_cast<float>(screenHeight) / 2);
        stage->addChild(back);
    }
};

TEST_P(GameResultWidgetPictures, WinWithBubblesAndTie) {
    panel();
    auto widget = show(outcome(true, false));
    // Moves the header 60 design pixels below the middle where show() put it.
    widget->setY(widget->y() + design(60));
    widget->addBubblesAnimation();
    // Two texts of different length, so the picture shows that the bubbles fit their words.
    widget->addNotificationToPlayer("I want to play again!");
    widget->addNotificationToOpponent("I can't play right now");
    // Gives the halos time to fill with particles before the picture is taken.
    advance(2);
    picture(shot("result-header-win"));
    // The panel stays for the second picture, but the first header must go or both would be drawn
    // over each other.
    widget->removeFromParent(true);

    // Equal wins and a long opponent's name with a blank, which is shown uncut beside a short own
    // name.
    setPlayers("Ann", "Bartholomew Quinn", 2, 2);
    auto tie = show(outcome(false, true), false);
    tie->setY(tie->y() + design(60));
    tie->addBubblesAnimation();
    tie->addNotificationToOpponent("I want to play again!");
    advance(1);
    picture(shot("result-header-tie"));
}

INSTANTIATE_TEST_SUITE_P(Screens, GameResultWidgetPictures, ::testing::Values(WIDE_SCREEN, PHONE_SCREEN), screenName);

}  // namespace
}  // namespace rez::test
