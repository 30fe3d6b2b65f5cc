/*
 * Places player pictures on a stage, lets a test host answer their requests and checks the frame,
 * the picture and the level badge. The first child holds the frame, the second holds the picture
 * once it has come, and a badge with its figure follows as the third and fourth. A picture that
 * loads is redrawn at its final size as a texture under the widget's token, while the guest shown
 * after a failure is a shared texture and leaves no record. Both raise the same event, so waiting
 * for that event covers success and failure alike.
 */
#include "app/views/common/widgets/UserPic.hpp"

#include "app/enums/UserPicEnum.hpp"
#include "app/views/common/widgets/AvatarRig.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/utils/common/DynamicAsset.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez::test {
namespace {

constexpr const char* TOKEN = "app.views::SomeScreen";

// No address at all differs from one that fails: the first asks for nothing and leaves the holder
// empty, the second ends with the guest.
std::shared_ptr<UserAvatar> player(std::optional<std::string> address, int level = 7) {
    auto avatar = std::make_shared<UserAvatar>();
    avatar->setAvatar(std::move(address));
    avatar->setLevel(level);
    return avatar;
}

/// Pictures placed on the stage, with the pictures they report counted.
class UserPicTest : public AvatarRig {
protected:
    void SetUp() override {
        AvatarRig::SetUp();
        for (const char* name : {"countdown-popup", "rematch-popup"}) {
            assets.atlases[name] = shippedAtlas(name);
            assets.present.insert(name);
        }
    }

    std::shared_ptr<UserPic> place(std::shared_ptr<UserPic> pic, float x = 300, float y = 300) {
        pic->setPosition(x, y);
        pic->listen(watcher, PlatformEvent::REMOTE_AVATAR_SUCCESS, [this] { ++placed; });
        pic->listen(watcher, ButtonEvents::TRIGGERED, [this] { ++taps; });
        stage->addChild(pic);
        return pic;
    }
    std::shared_ptr<UserPic> loaded(std::shared_ptr<UserPic> pic) {
        // Counted before placing, so that an event raised during the placing itself is not missed
        // by the wait.
        const int before = placed;
        place(pic);
        EXPECT_TRUE(runUntil([&] { return placed > before; }));
        return pic;
    }
    static const Image& frame(const UserPic& pic) {
        return static_cast<const Image&>(*static_cast<const Container&>(*pic.childAt(0)).childAt(0));
    }
    static const Container& holder(const UserPic& pic) { return static_cast<const Container&>(*pic.childAt(1)); }
    static const Image& shown(const UserPic& pic) { return static_cast<const Image&>(*holder(pic).childAt(0)); }
    /// The middle of the picture in the widget's space.
    static Point centre(const UserPic& pic) {
        // Measured in the widget's own space, so where the widget stands on the stage does not
        // matter. An area from 10 with a width of 80 has its middle at 50.
        const Rect area = holder(pic).bounds(&pic);
        return {area.x + area.width / 2, area.y + area.height / 2};
    }
    // Freed textures stay in the list and still count, so this tells how many were ever drawn for
    // the token while nothing clears it.
    std::size_t records() { return assets.dynamicAssets[TOKEN].size(); }

    Owner watcher;
    int placed = 0;
    int taps = 0;
};

TEST_F(UserPicTest, EachPresetPutsThePictureAtItsPlaceInItsFrame) {
    struct Case {
        const UserPicEnum* preset;
        double scale;
        std::string atlas;
        std::string frame;
    };
    // The first two are the picture of the profile panel and the default, whose scale counts twice.
    const std::vector<Case> cases{{nullptr, 1, "permanent-assets", "user-avatar-frame"},
                                  {nullptr, 1.35, "permanent-assets", "user-avatar-frame"},
                                  {&UserPicEnum::GAME_USER_PIC, 1, "permanent-assets", "userpic-background"},
                                  {&UserPicEnum::GAME_BETTING_USER_PIC, 1, "countdown-popup", "winnerpic-background"},
                                  {&UserPicEnum::EGS_LOSER_PIC, 1, "rematch-popup", "looserpic-background"},
                                  {&UserPicEnum::EGS_WINNER_PIC, 1, "rematch-popup", "winnerpic-background"},
                                  {&UserPicEnum::REGULAR_COUNTDOWN_PIC, 1, "countdown-popup", "userpic-background"}};
    for (const Case& c : cases) {
        // Without a preset the widget takes the lobby's, so the expected numbers must come from
        // that one too.
        const UserPicEnum& preset = c.preset != nullptr ? *c.preset : UserPicEnum::LOBBY_USER_PIC;
        SCOPED_TRACE(std::string(preset.Text()) + " at " + std::to_string(c.scale));
        auto pic = loaded(std::make_shared<UserPic>(TOKEN, player(url("/face.png")), c.preset, c.scale));
        const auto natural = assets.atlases.at(c.atlas)->texture(c.frame);
        ASSERT_EQ(frame(*pic).texture(), natural);
        EXPECT_FLOAT_EQ(frame(*pic).width(), static_cast<float>(natural->width() * c.scale));

        // The smaller side of the frame decides. For a 100 by 120 frame, a scale of 1.35 and a
        // preset scale of 0.7 this is 100 * 1.35 * 0.7 * 1.35 = 127.575, cut to 127; with the
        // scale counted once it would be 94.
        const double side = std::min(natural->width(), natural->height()) * c.scale * preset.scale() * c.scale;
        EXPECT_EQ(shown(*pic).width(), truncateToInt(side));
        EXPECT_EQ(shown(*pic).texture()->gpu()->width(), truncateToInt(side)) << "drawn at its size, not scaled";
        // A shift is in design pixels, two real ones each: a shift of 5 moves the middle by 10 at
        // a scale of 1 and of 1.35 alike.
        EXPECT_NEAR(centre(*pic).x, natural->width() * c.scale / 2 + preset.shiftX() * 2, 0.01) << "shifts are not scaled";
        EXPECT_NEAR(centre(*pic).y, natural->height() * c.scale / 2 + preset.shiftY() * 2, 0.01);
        pic->removeFromParent(true);
    }
    EXPECT_EQ(placed, static_cast<int>(cases.size()));
    EXPECT_EQ(records(), cases.size()) << "each drawn for the view";
}

TEST_F(UserPicTest, APictureThatCannotBeLoadedShowsTheGuestOnceAndAMissingAddressNothing) {
    // An empty address is asked for like any other, and fails.
    for (const std::string& address : {url("/gone.png"), std::string()}) {
        SCOPED_TRACE(address);
        const int before = placed;
        auto pic = loaded(std::make_shared<UserPic>(TOKEN, player(address)));
        EXPECT_EQ(shown(*pic).texture(), permanent().texture("guest-userpic"));
        const int side = truncateToInt(frame(*pic).width() * 0.7);
        // The guest's shared texture is scaled to fit rather than redrawn, so its width is
        // compared with a tolerance.
        EXPECT_NEAR(shown(*pic).width(), side, 0.01);
        // A further second gives a repeated report the time to show up.
        advance(1);
        EXPECT_EQ(placed, before + 1);
    }
    EXPECT_EQ(records(), 0U);

    // Uses place() and not loaded(), which would wait for an event that does not come.
    auto empty = place(std::make_shared<UserPic>(TOKEN, player(std::nullopt)));
    EXPECT_EQ(holder(*empty).numChildren(), 0U);
    EXPECT_EQ(placed, 2) << "the frame alone, and no event";
}

TEST_F(UserPicTest, ANewerPictureFreesTheOneItReplacesAndALateOneIsIgnored) {
    auto pic = loaded(std::make_shared<UserPic>(TOKEN, player(url("/face.png"))));
    // Holding the record itself lets the test see it freed after the widget has moved on to the
    // next one.
    const std::shared_ptr<DynamicAsset> first = assets.dynamicAssets[TOKEN].at(0);
    pic->updateUserAvatar(player(url("/other.png")));
    ASSERT_TRUE(runUntil([&] { return placed == 2; }));
    EXPECT_TRUE(first->disposed());
    EXPECT_FALSE(assets.dynamicAssets[TOKEN].at(1)->disposed());
    EXPECT_EQ(shown(*pic).texture(), assets.dynamicAssets[TOKEN].at(1)->texture());

    pic->removeFromParent();
    EXPECT_TRUE(assets.dynamicAssets[TOKEN].at(1)->disposed()) << "freed when the widget goes";

    // Placed again it asks again; taken off while the picture is on its way, the picture is not drawn.
    auto late = place(std::make_shared<UserPic>(TOKEN, player(url("/late.png"))));
    // Order matters here: the widget leaves first, then the answer is let through, and the wait
    // for an idle transport makes sure it has arrived. The count of 2 and the two records then
    // show that it was dropped.
    late->removeFromParent();
    host.release();
    transport.poll();
    ASSERT_TRUE(runUntil([&] { return !transport.busy(); }));
    EXPECT_EQ(placed, 2);
    EXPECT_EQ(records(), 2U);
}

TEST_F(UserPicTest, TheLevelBadgeFollowsItsSettingsAndStaysWithinItsBounds) {
    auto pic = place(std::make_shared<UserPic>(TOKEN, nullptr));
    pic->updateBkg(&UserPicEnum::GAME_USER_PIC);
    // Asked for while there is no player, the badge's settings are kept, and the badge appears as
    // soon as a player is given, without a second call.
    pic->showLevel(false, false, true);
    EXPECT_EQ(pic->numChildren(), 2U) << "no badge without a player";
    pic->updateUserAvatar(player(std::nullopt, 12));
    ASSERT_EQ(pic->numChildren(), 4U);
    const auto& badge = static_cast<const Image&>(*pic->childAt(2));
    const float width = frame(*pic).width();
    EXPECT_EQ(badge.texture(), permanent().texture("looser-level"));
    // The badge is placed by shares of the frame: on one 150 wide it starts at 30 and is 60 wide.
    EXPECT_FLOAT_EQ(badge.x(), 0.2f * width);
    EXPECT_FLOAT_EQ(badge.y(), 0.7f * frame(*pic).height());
    EXPECT_FLOAT_EQ(badge.width(), 0.4f * width);
    EXPECT_FLOAT_EQ(pic->childAt(3)->x(), badge.x()) << "the figure on the badge";

    // A frame 200 design pixels wide, and one 40 wide: the badge stops at 48 and 24.
    const double frameWidth = permanent().texture("user-avatar-frame")->width();
    for (const auto& [designWidth, side] : {std::pair{200.0, 48.0}, std::pair{40.0, 24.0}}) {
        // The scale is chosen to give the wanted width whatever the art measures. 200 design
        // pixels make a frame 400 wide, with a badge of 96 at 56; 40 make it 80 wide, with a badge
        // of 48 at 11.2.
        auto sized = place(std::make_shared<UserPic>(TOKEN, player(std::nullopt), nullptr, designWidth * 2 / frameWidth));
        sized->showLevel();
        EXPECT_FLOAT_EQ(sized->childAt(2)->width(), static_cast<float>(side * 2));
        EXPECT_NEAR(sized->childAt(2)->x(), 0.14 * designWidth * 2, 0.01);
        EXPECT_EQ(static_cast<const Image&>(*sized->childAt(2)).texture(), permanent().texture("winner-level"));
    }
}

TEST_F(UserPicTest, AFrameAskedForBeforeTheBuildIsIgnoredAndATapIsReportedWhileTouchable) {
    auto pic = std::make_shared<UserPic>(TOKEN, nullptr, &UserPicEnum::GAME_USER_PIC);
    // The frame can be changed only once the widget has been placed; before that the call leaves
    // the preset from the constructor in force.
    pic->updateBkg(&UserPicEnum::REGULAR_COUNTDOWN_PIC);
    // Placed at the origin so that the taps at (20, 20) fall on it.
    place(pic, 0, 0);
    EXPECT_EQ(&pic->backgroundType(), &UserPicEnum::GAME_USER_PIC);
    EXPECT_EQ(frame(*pic).texture(), permanent().texture("userpic-background"));

    auto tap = [this] {
        stage->processTouch(0, TouchPhase::Began, {20, 20}, frames.elapsed());
        stage->processTouch(0, TouchPhase::Ended, {20, 20}, frames.elapsed() + 0.1);
    };
    tap();
    EXPECT_EQ(taps, 1);
    pic->setTouchable(false);
    tap();
    pic->setTouchable(true);
    tap();
    // The first and third taps count and the second does not. Had touchability coming back added
    // another listener, the third would count twice and give 3.
    EXPECT_EQ(taps, 2) << "one listener, heard only while touchable";
}

// The frames with a player's picture and with the guest, badges on, into build/test/showcase/user-pic.png.
TEST_F(UserPicTest, Picture) {
    stage->addChild(std::make_shared<Quad>(1920, 1080, 0x5A2D91));
    const std::vector<std::pair<const UserPicEnum*, double>> presets{{nullptr, 1},
                                                                     {nullptr, 1.35},
                                                                     {&UserPicEnum::GAME_USER_PIC, 1},
                                                                     {&UserPicEnum::GAME_BETTING_USER_PIC, 1},
                                                                     {&UserPicEnum::EGS_LOSER_PIC, 1},
                                                                     {&UserPicEnum::EGS_WINNER_PIC, 1},
                                                                     {&UserPicEnum::REGULAR_COUNTDOWN_PIC, 1}};
    float x = 80;
    // Seven columns 250 apart, the last at 80 + 6 * 250 = 1580, with loaded pictures in the upper
    // row and guests in the lower.
    for (const auto& [preset, scale] : presets) {
        for (const char* path : {"/face.png", "/gone.png"}) {
            auto pic = std::make_shared<UserPic>(TOKEN, player(url(path), 24), preset, scale);
            const int before = placed;
            place(pic, x, std::string(path) == "/face.png" ? 200 : 500);
            ASSERT_TRUE(runUntil([&] { return placed > before; }));
            pic->showLevel(std::string(path) == "/face.png");
        }
        x += 250;
    }
    picture("user-pic");
}

}  // namespace
}  // namespace rez::test
