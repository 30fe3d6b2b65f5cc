/*
 * Opens player panels on a view manager and checks their words, dates and slides. The words are
 * not read from the display tree but from the keys of the textures drawn under the panel's token,
 * which is why freeing a token's textures also clears what a test can read. A panel fades in its
 * header, then slides its holder down from above, and hiding it takes it off its layer and frees
 * its token.
 */
#include "app/views/common/widgets/UserInfoWidget.hpp"

#include <nlohmann/json.hpp>

#include "app/managers/ViewManager.hpp"
#include "app/views/common/widgets/AvatarRig.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Quad.hpp"
#include "platform/features/models/IPlayerStats.hpp"
#include "platform/utils/common/DynamicAsset.hpp"
#include "platform/utils/common/TextureUtil.hpp"
#include "platform/vo/Stats.hpp"
#include "platform/vo/UserAvatar.hpp"
#include "support/ScopedTimeZone.hpp"

namespace rez::test {
namespace {

using nlohmann::json;

constexpr const char* OWN = "app.views.common.widgets::UserInfoWidget";
constexpr const char* OPPONENT = "app.views.common.widgets::UserInfoWidgetopponent";

/// The player's statistics as the game shows them.
class PlayerStats final : public Wireable, public IPlayerStats {
public:
    std::shared_ptr<Stats> userStats() const override { return stats; }
    std::shared_ptr<Stats> stats = std::make_shared<Stats>();
};

std::shared_ptr<UserAvatar> player(const std::string& name, const std::string& gender, const std::string& picture) {
    // The level here is 5 and the shared statistics get 9, so a test can tell which source a panel
    // used. The creation time is exactly midnight UTC, 16440 days after the epoch, so a zone to
    // the west shows the day before.
    const json record{{"uid", "u-7"},
                      {"name", name},
                      {"avatar", picture},
                      {"gender", gender},
                      {"created", 1420416000},
                      {"wallet", {{{"cur", "coins"}, {"val", 1000}}}},
                      {"stats", {{"exp", {{"level", 5}}}, {"sl", {{"rank", 999}, {"wins", 31}, {"losses", 4}}}}}};
    auto avatar = std::make_shared<UserAvatar>();
    // The fixed seed keeps whatever the player draws from it the same in each run.
    Random random(1);
    avatar->init(std::make_shared<const json>(record), random);
    return avatar;
}

/// Panels on the main layer of a real view manager, over the game's profile art.
class UserInfoWidgetTest : public AvatarRig {
protected:
    void SetUp() override {
        AvatarRig::SetUp();
        assets.atlases["user-info-widget"] = shippedAtlas("user-info-widget");
        assets.present.insert("user-info-widget");
        stats.stats->level = 9;
    }
    void wire() override {
        AvatarRig::wire();
        container.add("StatsModel", stats);
        container.add<IViewLayers>(views);
    }

    std::shared_ptr<UserInfoWidget> open(std::shared_ptr<UserInfoWidget> panel, float x = 100, float y = 100) {
        panel->setPosition(x, y);
        views.addView(panel);
        return panel;
    }
    /// The words drawn for a panel, in the order drawn.
    std::vector<std::string> texts(const std::string& token) {
        std::vector<std::string> words;
        for (const auto& record : assets.dynamicAssets[token]) {
            // A text's key holds its words after TEXT_KEY, so the rest of the key is what was
            // drawn. Keys without it, such as a picture's, are passed over, and so are freed
            // textures.
            const std::string& key = record->key();
            const auto text = key.find(TextureUtil::TEXT_KEY);
            if (text != std::string::npos && !record->disposed())
                words.push_back(key.substr(text + TextureUtil::TEXT_KEY.size()));
        }
        return words;
    }

    // Dates are shown in the local zone, so the tests fix it to give the same words on any
    // machine.
    ScopedTimeZone utc{"UTC0"};
    PlayerStats stats;
    // Made from the stage while the fixture is constructed, so the base's constructor must already
    // have created the stage.
    ViewManager views{*stage};
};

TEST_F(UserInfoWidgetTest, ThePanelShowsTheFirstNameAndTheRecordAndTheOwnLevelComesFromTheStats) {
    open(std::make_shared<UserInfoWidget>(OWN, player("Ivan Ivanovich Petrov", "m", url("/face.png"))));
    EXPECT_EQ(texts(OWN), (std::vector<std::string>{"Ivan", "9", "Lvl", "Player since", "Jan 5, 2015", "Gender", "Male", "Coins",
                                                    "$1,000", "Rank in Game", "999", "Wins/Loses", "31/4"}));

    // Only "m" reads as Male. The words keep their order, so index 1 is the level, 2 its caption
    // and 6 the gender.
    for (const auto& [gender, shown] : {std::pair{"f", "Female"}, {"male", "Female"}, {"", "Female"}, {"m", "Male"}}) {
        SCOPED_TRACE(gender);
        auto panel = open(std::make_shared<UserInfoWidget>(OPPONENT, player("Olga", gender, url("/face.png")), false));
        const auto words = texts(OPPONENT);
        EXPECT_EQ(words.at(1), "5") << "the opponent's own record";
        EXPECT_EQ(words.at(2), "Lvl");
        EXPECT_EQ(words.at(6), shown);
        views.removeView(*panel);
        // Clears the token before the next round; words left over would come first and at(6) would
        // read the previous player's gender.
        assets.disposeDynamicAssets(OPPONENT);
    }
}

TEST_F(UserInfoWidgetTest, TheJoiningDateIsReadInTheLocalZone) {
    EXPECT_EQ(UserInfoWidget::joinedDate(0), "Jan 1, 1970");
    // In this notation the 5 means five hours behind UTC, so second 0 falls at 19:00 on the
    // previous day.
    const ScopedTimeZone west("XYZ5");
    EXPECT_EQ(UserInfoWidget::joinedDate(0), "Dec 31, 1969");
    EXPECT_EQ(UserInfoWidget::joinedDate(1420416000), "Jan 4, 2015");
}

TEST_F(UserInfoWidgetTest, ItSlidesInUnderItsHeaderAndAwayOnceHowEverOftenItIsHidden) {
    auto panel = open(std::make_shared<UserInfoWidget>(OWN, player("Ivan", "m", url("/face.png"))));
    const float height = panel->holder()->height();
    EXPECT_GT(static_cast<const Container&>(*panel->holder()->childAt(0)).numChildren(), 0U) << "the picture is built, under all";
    EXPECT_FLOAT_EQ(panel->holder()->y(), -height);
    advance(0.15);
    EXPECT_FLOAT_EQ(panel->childAt(1)->alpha(), 1) << "the header first";
    EXPECT_FLOAT_EQ(panel->holder()->y(), -height);
    advance(0.3);
    EXPECT_FLOAT_EQ(panel->holder()->y(), 0);

    // Thirteen is the number of words on a panel, each drawn as a texture of its own.
    EXPECT_GE(assets.dynamicAssets[OWN].size(), 13U);
    panel->hide();
    advance(0.1);
    // Hidden again 0.1 s into the first slide away; the panel must still leave once, with its
    // textures freed.
    panel->hide();
    advance(0.4);
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_TRUE(assets.dynamicAssets[OWN].empty()) << "every texture of its token freed";

    // Given another player meanwhile, it shows that one when placed again.
    panel->setAvatar(player("Boris Borisov", "m", url("/other.png")));
    open(panel);
    EXPECT_EQ(texts(OWN).at(0), "Boris");
    advance(0.4);
    EXPECT_FLOAT_EQ(panel->holder()->y(), 0);
}

// The own panel and the opponent's, slid in, into build/test/showcase/user-info-widget.png.
TEST_F(UserInfoWidgetTest, Picture) {
    // Put at index 0 to lie beneath the layers the stage already has.
    stage->addChildAt(std::make_shared<Quad>(1920, 1080, 0x3B2466), 0);
    open(std::make_shared<UserInfoWidget>(OWN, player("Ivan Ivanovich", "m", url("/face.png"))), 200, 120);
    open(std::make_shared<UserInfoWidget>(OPPONENT, player("Olga", "f", url("/gone.png")), false), 1100, 120);
    runUntil([this] { return !transport.busy(); });
    advance(0.5);
    picture("user-info-widget");
}

}  // namespace
}  // namespace rez::test
