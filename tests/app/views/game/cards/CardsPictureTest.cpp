#include <string>
#include <vector>

#include "app/views/game/cards/CardsRig.hpp"
#include "app/views/game/cards/GoldCard.hpp"
#include "app/views/game/cards/TwoSidedCard.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"

namespace rez::test {
namespace {

using rules::CardType;

struct ScreenSize {
    int width;
    int height;
};

std::string sizeName(const ScreenSize& size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }
std::string nameOf(const ::testing::TestParamInfo<ScreenSize>& info) { return sizeName(info.param); }

/// The cards as the table shows them, on a tablet and on a phone: every rank of every suit, every kind of card
/// on both sides, the backs of every location, and the gold card with its lights. Into
/// build/test/showcase/cards-<look>-<size>.png.
class CardsPictureTest : public CardsRig, public ::testing::WithParamInterface<ScreenSize> {
protected:
    CardsPictureTest() : CardsRig(GetParam().width, GetParam().height) {}

    void SetUp() override {
        CardsRig::SetUp();
        // A dark felt, so that shades and lights read as they will on the table's scenes.
        stage->addChild(std::make_shared<Quad>(static_cast<float>(screenWidth), static_cast<float>(screenHeight), 0x2A1248));
    }

    /// Puts a card's centre at a place in design pixels.
    template <class View>
    std::shared_ptr<View> place(const rules::Card& record, float x, float y, float degrees = 0) {
        auto card = std::dynamic_pointer_cast<View>(factory.createCard(record));
        EXPECT_TRUE(card);
        if (!card) return nullptr;
        card->setPosition(static_cast<float>(x * sf()), static_cast<float>(y * sf()));
        card->setRotation(degrees * 3.14159265f / 180);
        stage->addChild(card);
        return card;
    }
    std::string shot(const std::string& look) const { return "cards-" + look + "-" + sizeName(GetParam()); }
};

TEST_P(CardsPictureTest, PictureOfEveryFace) {
    loadGameScreen();
    const char* suits = "hcds";
    int id = 4;
    for (int row = 0; row < 4; ++row) {
        for (int rank = 0; rank < 13; ++rank) {
            const std::string value = std::string(1, suits[row]) + "-" + std::to_string(rank);
            place<OneSidedCard>(layoutCard(id++, CardType::Standard, value), 120 + rank * 60.0f, 82 + row * 125.0f);
        }
    }
    picture(shot("faces"));
}

/// Back up: the location's, under a lock, the two locks, the group key, the match-twice flag, the single key, gold.
std::vector<rules::Card> backUpKinds() {
    rules::Card underLock = layoutCard(1, CardType::Standard, "s-3", true, {9});
    underLock.isUnderLock = true;
    return {
        layoutCard(5, CardType::Standard, "s-3", true, {9}),     underLock,
        layoutCard(6, CardType::LockSingle, "d-4", true, {9}),   layoutCard(7, CardType::LockGroup, "d-5", true, {9}),
        layoutCard(8, CardType::KeyGroup, "h-6", true, {9}),     layoutCard(9, CardType::MatchTwice, "c-7", true, {9}),
        layoutCard(10, CardType::KeySingle, std::nullopt, true), layoutCard(0, CardType::Gold, std::nullopt),
    };
}

TEST_P(CardsPictureTest, PictureOfEveryKind) {
    loadGameScreen();
    const std::vector<rules::Card> down = backUpKinds();
    for (std::size_t i = 0; i < down.size(); ++i) place<OneSidedCard>(down[i], 130 + i * 100.0f, 85);
    const std::vector<rules::Card> up = {
        layoutCard(11, CardType::Standard, "h-0", false),   layoutCard(12, CardType::LockSingle, "d-4", false),
        layoutCard(13, CardType::LockGroup, "s-11", false), layoutCard(14, CardType::KeyGroup, "h-6", false),
        layoutCard(15, CardType::MatchTwice, "c-9", false), layoutCard(16, CardType::Standard, "j", false),
    };
    for (std::size_t i = 0; i < up.size(); ++i) place<OneSidedCard>(up[i], 130 + i * 100.0f, 240);
    // A corner of a table: a card covered by two, the draw pile fanned out and the open pile's first card.
    place<OneSidedCard>(layoutCard(20, CardType::Standard, "c-2", true, {21, 22}), 760, 215, -6);
    place<OneSidedCard>(layoutCard(21, CardType::Standard, "h-12", false), 728, 262, 4);
    place<OneSidedCard>(layoutCard(22, CardType::Standard, "s-10", false), 800, 258, -3);
    for (int i = 0; i < 12; ++i) place<OneSidedCard>(drawPileCard(30 + i, "d-1"), 330 + i * 2.6f, 420);
    auto open = place<TwoSidedCard>(drawPileCard(50, "c-12"), 330 + 156, 420);
    if (open) open->setFacedDown(false);
    place<OneSidedCard>(layoutCard(51, CardType::Standard, "h-11", false), 330 + 156 + 14, 424, 5);
    picture(shot("kinds"));
}

TEST_P(CardsPictureTest, PictureOfEveryBack) {
    const std::vector<const char*> locations = {"egypt",    "greek",      "botticelli",  "monet",
                                                "van-gogh", "sphinx-cup", "olympus-cup", "practice"};
    for (std::size_t i = 0; i < locations.size(); ++i) {
        selectLocation(locations[i]);
        loadGameScreen();
        place<OneSidedCard>(drawPileCard(static_cast<int>(30 + i), "d-1"), 90 + (i % 4) * 110.0f, 90 + (i / 4) * 150.0f);
    }
    const std::vector<rules::Card> down = backUpKinds();
    for (std::size_t i = 0; i < down.size(); ++i) place<OneSidedCard>(down[i], 540 + (i % 4) * 110.0f, 90 + (i / 4) * 150.0f);
    picture(shot("backs"));
}

TEST_P(CardsPictureTest, PictureOfTheGoldCardsLights) {
    loadGameScreen();
    // Plain, collected by the player, by the opponent, held by the opponent (its ghost flying off, at the shelf's
    // scale), and held by the player.
    std::vector<std::shared_ptr<GoldCard>> golds;
    for (int i = 0; i < 5; ++i)
        golds.push_back(place<GoldCard>(layoutCard(i, CardType::Gold, std::nullopt), 140 + i * 170.0f, 200));
    for (const auto& gold : golds) ASSERT_TRUE(gold);
    golds[1]->glowPurple()->setVisible(true);
    golds[2]->glowRed()->setVisible(true);
    golds[2]->setRedOutlineVisible(true);
    golds[3]->setRedOutlineVisible(true);
    golds[4]->setGrayShirtVisible(true);
    auto ghost = golds[3]->shirtGhost();
    ghost->setPosition(static_cast<float>(650 * sf()), static_cast<float>(400 * sf()));
    ghost->setScale(0.69f);
    stage->addChild(ghost);
    picture(shot("gold"));
}

INSTANTIATE_TEST_SUITE_P(Screens, CardsPictureTest, ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{1136, 640}), nameOf);

}  // namespace
}  // namespace rez::test
