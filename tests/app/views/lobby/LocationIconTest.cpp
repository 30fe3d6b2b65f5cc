/*
 * Checks how a location icon looks in each state, how it follows its distance from the middle
 * slot, how it answers taps and how its unlock and upgrade animations run. The tests move time
 * themselves with advance(), so the steps of a test add up to a timeline counted from the play
 * call. Both animations report through the shared done callback, which counts into completed. A
 * test reads that count before and after the expected end, and once more later to catch a second
 * report.
 */
#include "app/views/lobby/LocationIcon.hpp"

#include "app/views/common/collections/CollectionStarsHolder.hpp"
#include "app/views/lobby/LobbyIconRig.hpp"
#include "app/views/lobby/TournamentAwardIcon.hpp"
#include "engine/core/Easing.hpp"
#include "engine/display/FrameClip.hpp"
#include "engine/display/Image.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/text/BitmapFontTextField.hpp"

namespace rez::test {
namespace {

class LocationIconTest : public LobbyIconRig {
protected:
    /// Whether a part is drawn: in the icon's tree and visible.
    static bool shows(const std::shared_ptr<DisplayObject>& part) {
        // A part's own flag says nothing about its parents, so the whole way up to the icon is
        // checked. A part whose parents run out before an icon is met has been detached and counts
        // as not drawn, even if it is visible itself. Alpha plays no role here: a fully
        // transparent part still counts as drawn.
        if (!part || !part->visible()) return false;
        for (const DisplayObject* at = part.get(); at != nullptr; at = at->parent()) {
            if (!at->visible()) return false;
            if (dynamic_cast<const LocationIcon*>(at) != nullptr) return true;
        }
        return false;
    }
    // The touch begins in the middle of the icon's symbol and ends wherever the caller says, so
    // the end point alone decides between a tap and a finger that slides off. Both phases carry
    // the same time.
    void tap(const LocationIcon& target, Point end) {
        const Rect body = target.symbol()->bounds(nullptr);
        const Point start{body.x + body.width / 2, body.y + body.height / 2};
        stage->processTouch(0, TouchPhase::Began, start, frames.elapsed());
        stage->processTouch(0, TouchPhase::Ended, end, frames.elapsed());
    }
    Point middleOf(const LocationIcon& target) {
        const Rect body = target.symbol()->bounds(nullptr);
        return {body.x + body.width / 2, body.y + body.height / 2};
    }
    /// An unlock atlas with only the named clips, cut from the built one.
    void keepClips(const std::vector<const char*>& prefixes) {
        // The kept names decide how many frames a clip has, which is what the tests need; the
        // pictures don't matter, so each region is the same 40 by 40 corner. An empty list still
        // registers an atlas, just one without clips, which differs from having no atlas at all.
        auto kept = std::make_shared<TextureAtlas>(builtUnlock->baseTexture(), "location-unlock-animation");
        for (const char* prefix : prefixes) {
            for (const auto& name : builtUnlock->names(prefix)) kept->addRegion(name, Rect{0, 0, 40, 40});
        }
        assets.atlases["location-unlock-animation"] = kept;
    }
    double clipTime(const char* prefix) const {
        // Frames divided by frames per second give the clip's length: at a rate of 30, 45 names
        // would last 1.5 s. The names are counted in builtUnlock and not in the assets, so the
        // answer stays right after keepClips() has replaced the atlas there.
        return static_cast<double>(builtUnlock->names(prefix).size()) / FrameClip::DEFAULT_FPS;
    }
    void SetUp() override {
        LobbyIconRig::SetUp();
        // Fetched after the rig's set-up and kept for the whole test, since at() throws when the
        // atlas is not there and the tests below replace or erase the entry.
        builtUnlock = assets.atlases.at("location-unlock-animation");
    }

    std::shared_ptr<TextureAtlas> builtUnlock;

    Owner caller;
    int completed = 0;
    std::function<void()> done = [this] { ++completed; };
};

TEST_F(LocationIconTest, EachStateOfALocationHasItsOwnLook) {
    struct Case {
        const char* name;
        bool visible, unlocked, unlockPending;
        bool chain, deck, opened, stars;
    };
    // The middle row is the special one: the location is already unlocked, yet the icon keeps its
    // chain and hides the deck until the unlock animation has played.
    const Case cases[] = {
        {"locked", true, false, false, true, false, false, false},
        {"unlock pending", true, true, true, true, false, false, true},
        {"unlocked", true, true, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shown = icon(entry(location({}, c.unlocked), false, c.unlockPending));
        EXPECT_FLOAT_EQ(shown->alpha(), 1);
        EXPECT_TRUE(shows(shown->symbol()));
        EXPECT_TRUE(shows(shown->title()));
        EXPECT_TRUE(shows(shown->tournamentAwardIcon()));
        EXPECT_EQ(shows(shown->deckLockedIcon()), c.chain);
        EXPECT_EQ(shows(shown->deckOpened()), c.deck);
        EXPECT_EQ(shows(shown->openSymbol()), c.opened);
        EXPECT_EQ(shows(shown->starsHolder()), c.stars);
        EXPECT_EQ(shown->deckOpened() != nullptr, c.unlocked) << "an unlocked box has its open deck, hidden or not";
        EXPECT_EQ(shown->location()->view(), shown);
        shown->removeFromParent(true);
    }

    // A location without data gives an icon with no symbol and no badge, fully transparent. It
    // still measures 560 by 500, so it goes on filling its place in a layout.
    auto blank = std::make_shared<LocationData>(nullptr);
    blank->init(560, 500, false);
    auto empty = icon(entry(blank));
    EXPECT_FLOAT_EQ(empty->alpha(), 0);
    EXPECT_EQ(empty->symbol(), nullptr);
    EXPECT_EQ(empty->tournamentAwardIcon(), nullptr);
    EXPECT_FLOAT_EQ(empty->width(), 560);
    EXPECT_FLOAT_EQ(empty->height(), 500);
}

TEST_F(LocationIconTest, TheMiddleSlotGrowsTheIconAndTucksItsTitleIn) {
    auto shown = icon(entry(location({})));
    const float sf = 2;
    struct Case {
        double percent;
        float scale, titleY, titleScale, pivotY;
    };
    const float h = 500;
    // Each value runs in a straight line with the percent p: scale is 0.8 + 0.2p, title y is (84p
    // - 54) * sf, title scale is 1 - 0.2p and pivot y is h + 40(1 - p) * sf. For p = 0.5 this
    // gives 0.9, -24, 0.9 and 540. The row with -0.5 shows that values below zero are not clamped
    // but carry on along the same line.
    const Case cases[] = {
        {1, 1, 30 * sf, 0.8f, h},
        {0, 0.8f, -54 * sf, 1, h + 40 * sf},
        {0.5, 0.9f, -12 * sf, 0.9f, h + 20 * sf},
        {-0.5, 0.7f, -96 * sf, 1.1f, h + 60 * sf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        shown->update(c.percent);
        EXPECT_NEAR(shown->scaleX(), c.scale, 1e-5);
        EXPECT_NEAR(shown->title()->y(), c.titleY, 1e-3);
        EXPECT_NEAR(shown->title()->scaleX(), c.titleScale, 1e-5);
        EXPECT_NEAR(shown->pivotY(), c.pivotY, 1e-3);
        // The stars keep 0.8 of the title's scale, so in the middle slot they stand at 0.8 * 0.8 =
        // 0.64.
        EXPECT_NEAR(shown->starsHolder()->scaleX(), 0.8 * c.titleScale, 1e-5);
        const Rect title = shown->title()->boundsInParent();
        EXPECT_NEAR(shown->starsHolder()->y(), title.y + title.height, 1e-3) << "the stars hang from the title";
    }
    EXPECT_FLOAT_EQ(shown->width(), 560) << "laid out at the item's size whatever its scale";
}

TEST_F(LocationIconTest, ATapThatEndsOnTheIconReportsItsLocation) {
    for (const bool unlocked : {true, false}) {
        SCOPED_TRACE(unlocked ? "unlocked" : "locked");
        auto shown = icon(entry(location({}, unlocked)));
        std::vector<std::shared_ptr<LocationData>> heard;
        stage->listen(caller, LocationIcon::TRIGGERED,
                      [&](const std::shared_ptr<LocationData>& tapped) { heard.push_back(tapped); });
        EXPECT_TRUE(shown->handCursor());

        tap(*shown, middleOf(*shown));
        ASSERT_EQ(heard.size(), 1u) << "it bubbles to the stage";
        EXPECT_EQ(heard[0], shown->location());

        tap(*shown, {5, 5});
        EXPECT_EQ(heard.size(), 1u) << "a touch that slides off raises nothing";
        // The listener holds heard by reference, and heard lives for this round only. Were the
        // registration kept, the tap in the next round would write into a vector that is gone.
        caller.endRegistrations();
        shown->removeFromParent(true);
    }
}

TEST_F(LocationIconTest, UnlockingBreaksTheChainOpensTheDeckAndThenReportsOnce) {
    auto pending = entry(location({}), false, true);
    auto shown = icon(pending);
    const double cards = clipTime("unlock_cards_frames_"), band = clipTime("unlock_band_frames_");
    ASSERT_GT(cards, 0);
    ASSERT_GT(band, 0);

    shown->playUnlockAnimation(caller, done);
    EXPECT_FALSE(shows(shown->deckLockedIcon())) << "the band clip takes the chain's place";
    EXPECT_FALSE(shows(shown->deckOpened())) << "the cards clip takes the deck's place";
    ASSERT_TRUE(shown->cardsAnimation() && shown->bandAnimation());
    EXPECT_FLOAT_EQ(shown->cardsAnimation()->x(), 14.5f * 2);
    EXPECT_FLOAT_EQ(shown->bandAnimation()->y(), 188.0f * 2);

    // The two clips run side by side and may differ in length, so the longer one decides when the
    // box opens. The extra 0.1 s lands inside the pop, where the opened symbol is still below its
    // full size.
    advance(std::max(cards, band) + 0.1);
    EXPECT_EQ(shown->cardsAnimation(), nullptr);
    EXPECT_EQ(shown->bandAnimation(), nullptr);
    EXPECT_FALSE(pending->isUnlockAnimation());
    EXPECT_TRUE(shows(shown->deckOpened()));
    EXPECT_TRUE(shows(shown->openSymbol()));
    EXPECT_LT(shown->openSymbol()->scaleX(), 1) << "the opened box is popping in";
    EXPECT_FALSE(shows(shown->starsHolder()));

    // Counted from the end of the longer clip, this is 1.4 s and the next step 1.6 s, so the
    // report is due about 1.5 s after the clips. The stars are already back by then.
    advance(1.3);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(shows(shown->starsHolder()));
    EXPECT_FLOAT_EQ(shown->openSymbol()->scaleX(), 1);
    advance(0.2);
    EXPECT_EQ(completed, 1);
    advance(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(LocationIconTest, TheOpenedBoxPopsWithAnOvershoot) {
    EXPECT_NEAR(LocationIcon::customEaseOutBack(0), 0, 1e-12);
    EXPECT_DOUBLE_EQ(LocationIcon::customEaseOutBack(1), 1);
    // Halfway through, the curve stands at about 1.26, above its end value of 1: the box grows too
    // large and then settles.
    EXPECT_NEAR(LocationIcon::customEaseOutBack(0.5), 1.26, 0.01);
    auto shown = icon(entry(location({})));
    // Looking the ease up by its name has to lead to the same curve as calling the function
    // directly.
    EXPECT_NEAR(Easing::named(LocationIcon::POP_EASE)(0.5), LocationIcon::customEaseOutBack(0.5), 1e-12);
}

TEST_F(LocationIconTest, AnUnlockWithoutItsClipsOrItsOpenedBoxStillEnds) {
    struct Case {
        const char* name;
        std::vector<const char*> clips;
        bool unlocked;
        double endsAfter;  // seconds from the call
        bool atlas = true;
    };
    // A missing clip counts as finished, so without clips the 1.5 s of popping and waiting begin
    // at the call. A location that is locked again reports almost at once, does not open and keeps
    // its unlock flag.
    const Case cases[] = {
        {"no clips", {}, true, 1.5},
        {"no unlock atlas", {}, true, 1.5, false},
        {"only the band", {"unlock_band_frames_"}, true, -1},
        {"locked again", {"unlock_cards_frames_", "unlock_band_frames_"}, false, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keepClips(c.clips);
        if (!c.atlas) assets.atlases.erase("location-unlock-animation");
        // A negative endsAfter marks a length that has to be worked out: the band clip's time from
        // the built atlas, plus the same 1.5 s.
        const double ends = c.endsAfter >= 0 ? c.endsAfter : clipTime("unlock_band_frames_") + 1.5;
        auto pending = entry(location({}, c.unlocked), false, true);
        auto shown = icon(pending);
        completed = 0;
        shown->playUnlockAnimation(caller, done);
        advance(ends - 0.1);
        EXPECT_EQ(completed, 0);
        advance(0.2);
        EXPECT_EQ(completed, 1) << "the lobby's sequence goes on";
        EXPECT_EQ(shows(shown->openSymbol()), c.unlocked) << "an unlocked box still opens";
        EXPECT_EQ(pending->isUnlockAnimation(), !c.unlocked);
        advance(2);
        EXPECT_EQ(completed, 1);
        shown->removeFromParent(true);
    }
}

TEST_F(LocationIconTest, ARebuildDuringAnUnlockStillReportsItsEnd) {
    auto pending = entry(location({}), false, true);
    auto shown = icon(pending);
    shown->playUnlockAnimation(caller, done);
    advance(0.2);
    // The rebuild at 0.2 s throws the running clips away, so they can no longer finish and report.
    // The end must come from the rebuild itself, or whoever waits for the callback would wait for
    // good.
    shown->setData(pending, 1);
    advance(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(shown->cardsAnimation(), nullptr);
}

TEST_F(LocationIconTest, TheUpgradeBouncesCountsUpAndEndsAfterThreeSeconds) {
    auto shown = location({.fee = 100, .prize = 500});
    // From here the timeline is: a squat at 0.15 s, the new prize between 0.7 and 0.8 s, the
    // bounce settled and the first effect stopped by 1.5 s, the upgrade flag cleared between 1.95
    // and 2.05 s, and the report between 2.9 and 3.05 s.
    upgrade(*shown, 150, 800);
    auto upgraded = entry(shown, true);
    auto view = icon(upgraded);
    const auto& prize = view->tournamentAwardIcon()->prizeValue();
    EXPECT_EQ(prize->text(), "500") << "the previous prize until the animation shows the new one";

    view->playUpgradeAnimation(caller, done);
    for (const auto& effect : view->upgradeEffects()) {
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->emitting());
    }
    EXPECT_TRUE(view->tournamentAwardIconGlow()->visible());
    advance(0.15);
    EXPECT_LT(view->locationIconHolder()->scaleY(), 1) << "it squats first";
    advance(0.55);
    EXPECT_EQ(prize->text(), "500");
    EXPECT_GT(view->tournamentAwardIconGlow()->alpha(), 0);
    advance(0.1);
    EXPECT_EQ(prize->text(), "800");
    advance(0.7);
    EXPECT_NEAR(view->locationIconHolder()->scaleY(), 1, 1e-6);
    EXPECT_FALSE(view->upgradeEffects()[0]->emitting());

    advance(0.45);  // 1.95 s
    EXPECT_TRUE(upgraded->isUgraded());
    advance(0.1);
    EXPECT_FALSE(upgraded->isUgraded());
    advance(0.85);  // 2.9 s
    EXPECT_EQ(completed, 0);
    advance(0.15);
    EXPECT_EQ(completed, 1);
    advance(2);
    EXPECT_EQ(completed, 1);

    view->setData(upgraded, 1);
    // The badge is asked for afresh, since the reference taken at the start belongs to the time
    // before the rebuild.
    EXPECT_EQ(view->tournamentAwardIcon()->prizeValue()->text(), "800") << "a rebuild shows the new values";
}

}  // namespace
}  // namespace rez::test
