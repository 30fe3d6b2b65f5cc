/*
 * Checks what the card factory makes of a card record: the class of view, its pictures, whether it
 * takes touches and when it can be built at all. Tests shape a record with layoutCard or
 * drawPileCard, pass it to the factory and read the result through viewOf and nameOf, which turn
 * classes and textures into plain values that a table of cases can list. loadGameScreen has to run
 * before a card is asked for and is also the moment when the chosen location counts, so the order
 * of these calls is part of what is tested.
 */
#include "app/views/game/cards/CardsFactory.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/views/game/cards/CardsRig.hpp"
#include "app/views/game/cards/FaceOverlayCard.hpp"
#include "app/views/game/cards/GoldCard.hpp"
#include "app/views/game/cards/MatchTwiceCard.hpp"
#include "engine/display/Image.hpp"

#include <nlohmann/json.hpp>

namespace rez::test {
namespace {

using rules::CardType;

enum class View { OneSided, TwoSided, FaceOverlay, MatchTwice, Gold };

// Tries the most derived classes first, because a cast to a base succeeds too: a match-twice card
// is also a face overlay card and a two-sided one, and would be named wrongly if those were asked
// first.
View viewOf(const OneSidedCard& card) {
    if (dynamic_cast<const GoldCard*>(&card) != nullptr) return View::Gold;
    if (dynamic_cast<const MatchTwiceCard*>(&card) != nullptr) return View::MatchTwice;
    if (dynamic_cast<const FaceOverlayCard*>(&card) != nullptr) return View::FaceOverlay;
    if (dynamic_cast<const TwoSidedCard*>(&card) != nullptr) return View::TwoSided;
    return View::OneSided;
}

class CardsFactoryTest : public CardsRig {
protected:
    // Records a failure but still returns the null, so a test that goes on to use the card in
    // several steps asserts it again.
    std::shared_ptr<OneSidedCard> make(const rules::Card& record) {
        auto card = factory.createCard(record);
        EXPECT_TRUE(card);
        return card;
    }
    // Looks a picture up backwards, by comparing its texture with that of every name in the atlas.
    // No image gives "none", a texture from elsewhere gives "?", so the two failures stay apart in
    // the output.
    std::string nameOf(const std::shared_ptr<Image>& image) const {
        if (!image) return "none";
        for (const std::string& name : atlas->names()) {
            if (atlas->find(name) == image->texture()) return name;
        }
        return "?";
    }
};

TEST_F(CardsFactoryTest, EachKindOfCardGetsItsViewItsBackItsMarkAndItsShades) {
    loadGameScreen();
    struct Case {
        const char* kind;
        rules::Card record;
        View view;
        const char* back;
        const char* overlay;
        // One flag for both shades: a card has the back's and the face's, or neither.
        bool shades;
    };
    rules::Card underLock = layoutCard(6, CardType::Standard, "h-3", true, {9});
    // Only this flag sets the record apart from a standard card; the type stays Standard, yet the
    // back changes.
    underLock.isUnderLock = true;
    // Bought back into the draw pile, whatever the card was: a plain standard card.
    rules::Card boughtFromDrawPile = drawPileCard(41, "d-8");
    // The flag is what separates this from the pile card in the first case: same view and back,
    // but now with shades.
    boughtFromDrawPile.typeless = false;
    rules::Card boughtFromLayout = layoutCard(12, CardType::Standard, "s-2");
    const std::vector<Case> cases = {
        {"draw pile", drawPileCard(40, "c-7"), View::TwoSided, "egypt-shirt", "none", false},
        {"bought from the draw pile", boughtFromDrawPile, View::TwoSided, "egypt-shirt", "none", true},
        {"bought from the layout", boughtFromLayout, View::TwoSided, "egypt-shirt", "none", true},
        {"standard", layoutCard(5, CardType::Standard, "s-4", true, {8}), View::TwoSided, "egypt-shirt", "none", true},
        {"standard under a lock", underLock, View::TwoSided, "underlock-card-shirt", "none", true},
        {"single lock", layoutCard(7, CardType::LockSingle, "d-2", true, {8}), View::TwoSided, "single-lock-shirt", "none", true},
        {"group lock", layoutCard(8, CardType::LockGroup, "d-3", true, {9}), View::TwoSided, "multi-lock-shirt", "none", true},
        {"group key", layoutCard(9, CardType::KeyGroup, "h-9", true, {10}), View::FaceOverlay, "multi-key-shirt",
         "multi-key-overlay", true},
        {"match twice", layoutCard(10, CardType::MatchTwice, "c-11", true, {11}), View::MatchTwice, "egypt-shirt",
         "match-twice-flag", true},
        {"single key", layoutCard(11, CardType::KeySingle, std::nullopt, true), View::OneSided, "single-key-shirt", "none", true},
        {"gold", layoutCard(0, CardType::Gold, std::nullopt, false, {5}), View::Gold, "golden-shirt", "none", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto card = make(c.record);
        ASSERT_TRUE(card);
        EXPECT_EQ(viewOf(*card), c.view);
        EXPECT_EQ(card->id(), c.record.id);
        EXPECT_EQ(nameOf(card->shirt()), c.back);
        EXPECT_EQ(nameOf(card->shirtShade()), c.shades ? "usual-shirt-shade" : "none");
        // Succeeds for match-twice cards as well, so both kinds of overlay are checked here.
        if (auto* overlaid = dynamic_cast<FaceOverlayCard*>(card.get())) {
            EXPECT_EQ(nameOf(overlaid->faceOverlay()), c.overlay);
        }
        if (auto* turning = dynamic_cast<TwoSidedCard*>(card.get())) {
            EXPECT_EQ(nameOf(turning->faceBackground()), "card-blank-background");
            EXPECT_EQ(nameOf(turning->faceShade()), c.shades ? "card-shade" : "none");
            // A typeless record is back up whatever its faceDown says; with the flag off, faceDown
            // alone decides.
            EXPECT_EQ(turning->facedDown(), c.record.typeless || c.record.faceDown);
        } else {
            EXPECT_TRUE(card->facedDown()) << "a card of one side shows its back";
        }
    }
}

TEST_F(CardsFactoryTest, AValuePrintsTheRankInItsColourAndTheSuitAJokerNoSuit) {
    loadGameScreen();
    struct Case {
        const char* value;
        const char* big;
        const char* small;
        const char* suit;
    };
    // Ranks run from 0 to 12, so h-13 is one past the end and x-3 has no known suit; both still
    // give a card, only with nothing printed on it. A joker is red in the middle and black in the
    // corner, and in s-j the suit letter changes nothing. The names must match the atlas letter
    // for letter, "dimonds" included.
    for (const Case& c : std::vector<Case>{
             {"d-0", "card-value-big-red-0", "card-value-small-red-0", "suit-symbol-dimonds"},
             {"s-12", "card-value-big-black-12", "card-value-small-black-12", "suit-symbol-spades"},
             {"c-5", "card-value-big-black-5", "card-value-small-black-5", "suit-symbol-clubs"},
             {"h-9", "card-value-big-red-9", "card-value-small-red-9", "suit-symbol-hearts"},
             {"j", "card-value-big-red-joker", "card-value-small-black-joker", "none"},
             {"s-j", "card-value-big-red-joker", "card-value-small-black-joker", "none"},
             {"x-3", "none", "none", "none"},
             {"h-13", "none", "none", "none"},
         }) {
        SCOPED_TRACE(c.value);
        auto card = std::dynamic_pointer_cast<TwoSidedCard>(make(layoutCard(4, CardType::Standard, c.value)));
        ASSERT_TRUE(card);
        // A layout card made without a faceDown argument lies face up.
        EXPECT_FALSE(card->facedDown());
        EXPECT_EQ(nameOf(card->bigValue()), c.big);
        EXPECT_EQ(nameOf(card->smallValue()), c.small);
        EXPECT_EQ(nameOf(card->suitSymbol()), c.suit);
    }
}

TEST_F(CardsFactoryTest, ACardTakesTouchesOnlyWhenItHasBlockersAndNoneIsLeft) {
    loadGameScreen();
    // A list of blockers that is there but empty frees a card, and one that holds 7 locks it. Pile
    // cards have no list at all, which keeps them closed too.
    EXPECT_TRUE(make(layoutCard(4, CardType::Standard, "h-1"))->touchable());
    EXPECT_FALSE(make(layoutCard(5, CardType::Standard, "h-2", true, {7}))->touchable());
    EXPECT_TRUE(make(layoutCard(0, CardType::Gold, std::nullopt))->touchable());
    EXPECT_FALSE(make(drawPileCard(40, "c-7"))->touchable()) << "the table decides which pile card may be touched";
    rules::Card bought = drawPileCard(41, "d-8");
    // This flag brings the shades, as tested above, but has no say over touches.
    bought.typeless = false;
    EXPECT_FALSE(make(bought)->touchable()) << "bought back, it still names no blockers";
}

TEST_F(CardsFactoryTest, CardsComeOnlyBetweenAGameScreenLoadAndTheClearing) {
    EXPECT_FALSE(factory.createCard(drawPileCard(40, "c-7"))) << "nothing before the game screen's assets";
    loadGameScreen();
    EXPECT_TRUE(factory.createCard(drawPileCard(40, "c-7")));
    // Puts the factory back to where it was before the first load; only another load makes it
    // build again.
    factory.clearTextures();
    EXPECT_FALSE(factory.createCard(drawPileCard(40, "c-7")));

    // The textures are cleared by now, so nothing kept from the earlier load can stand in for the
    // absent atlas.
    assets.atlases.erase("cards-and-commons");
    loadGameScreen();
    EXPECT_FALSE(factory.createCard(drawPileCard(40, "c-7"))) << "a load without the atlas builds nothing";
}

TEST_F(CardsFactoryTest, TheBackFollowsTheLocationOfEachGameScreenLoad) {
    loadGameScreen();
    EXPECT_EQ(nameOf(make(drawPileCard(40, "c-7"))->shirt()), "egypt-shirt");
    // Choosing a location leaves the factory's back alone; the load below is what picks it up.
    selectLocation("van-gogh");
    EXPECT_EQ(nameOf(make(drawPileCard(40, "c-7"))->shirt()), "egypt-shirt") << "until the next load";
    loadGameScreen();
    EXPECT_EQ(nameOf(make(drawPileCard(40, "c-7"))->shirt()), "van-gogh-shirt");

    // With the atlas held already, the table comes in the very frame the location is chosen.
    const nlohmann::json monet = locationEntry(2, "multi", 0, "monet");
    match.select(std::make_shared<LocationData>(&monet));
    loadGameScreen();
    EXPECT_EQ(nameOf(make(drawPileCard(40, "c-7"))->shirt()), "monet-shirt");
}

TEST_F(CardsFactoryTest, EveryLocationTheDevelopmentServerOffersHasItsBack) {
    std::ifstream file(std::filesystem::path(std::getenv("REZ_SOURCE_DIR")) / "data/devserver/locations.json");
    const auto locations = nlohmann::json::parse(file);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(locations.empty());
    for (const auto& location : locations) {
        const auto token = location.at("attributes").at("token").get<std::string>();
        // A location's back is found by its token, so "monet" needs "monet-shirt" in the atlas. A
        // location added to the server's data without such a picture fails here, with its token in
        // the message.
        EXPECT_TRUE(atlas->find(token + "-shirt")) << token;
    }
}

}  // namespace
}  // namespace rez::test
