/*
 * Tests the tiles that show an award or an owned item, with a picture loader that holds each
 * request so the tile can be checked both before and after its picture comes. The fixture wires
 * that loader and a short list of picture addresses into the container. A placed tile leaves its
 * request in the shared vector, and deliver() then fills the container the tile was given and
 * announces the load, which brings out the badge or the amount. Loops that place one tile after
 * another clear the vector first, so that index 0 is the newest tile's request.
 */
#include "app/views/common/rewards/InventoryItemView.hpp"
#include "app/views/common/rewards/RewardForCollectionItem.hpp"

#include <nlohmann/json.hpp>

#include <map>

#include "app/views/common/collections/CollectionRig.hpp"
#include "app/views/common/rewards/CoinsRewardQuantityText.hpp"
#include "app/views/common/rewards/XpRewardQuantityText.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/vo/store/InventoryItem.hpp"
#include "platform/managers/IRemoteImageManager.hpp"
#include "platform/managers/common/IUploadedImages.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"

namespace rez::test {
namespace {

/// A picture loader that keeps each request until the test hands it a picture.
class HeldPictures final : public IRemoteImageManager {
public:
    struct Request {
        int width, height;
        std::string url;
        std::shared_ptr<Container> container;
    };
    std::shared_ptr<Container> getImage(int width, int height, const std::string& url, bool, const std::optional<std::string>&,
                                        int, bool, std::shared_ptr<Container> container, bool, ImageReadyCallback) override {
        // A caller may bring its own container. The same pointer goes into the request and back to
        // the caller, so a picture delivered later appears inside what the tile already holds.
        if (!container) container = std::make_shared<Container>();
        requests.push_back({width, height, url, container});
        return container;
    }
    void cancelLoading(const std::string&, std::string_view) override {}

    /// The picture arrives, fitted in the box as the loaders fit it.
    void deliver(std::size_t index, std::shared_ptr<Texture> texture) {
        // at() throws for an index that was never requested, so a missing request ends the test
        // instead of reading past the vector.
        const Request& request = requests.at(index);
        auto image = std::make_shared<Image>(std::move(texture));
        // The smaller ratio keeps the whole picture inside the box: 200 by 100 in a box of 360 by
        // 124 gives min(1.8, 1.24) = 1.24, so 248 by 124.
        const float fit = std::min(request.width / image->width(), request.height / image->height());
        image->setScale(fit);
        request.container->addChild(image);
        // Sent only after the picture is a child, because the tile places its icon and badge by
        // the size the container has then.
        request.container->dispatchEvent(PlatformEvent::REMOTE_IMAGE_LOADED, true);
    }

    std::vector<Request> requests;
};

class ListedImages final : public IUploadedImages {
public:
    std::optional<std::string> getImageURLFor(std::string_view id) const override {
        // The map is keyed by std::string with the default order, so the view has to be copied for
        // the lookup. An id that is not listed gives nullopt.
        auto found = urls.find(std::string(id));
        return found == urls.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    // The two joker entries have different addresses, so a test can tell which id a tile asked
    // for.
    std::map<std::string, std::string> urls{{"coins-pack-3-big", "http://pics.test/coins-3.png"},
                                            {"joker-big", "http://pics.test/joker.png"},
                                            {"joker", "http://pics.test/joker-small.png"}};
};

class RewardTilesTest : public CollectionRig {
protected:
    // The container is given the fixture's own members, which is how a test sees the requests its
    // tiles made.
    void wire() override {
        CollectionRig::wire();
        container.add<IRemoteImageManager>("AsyncRemoteImagesManager", pictures);
        container.add<IUploadedImages>("UploadedImagesManager", images);
    }
    void SetUp() override {
        CollectionRig::SetUp();
        assets.atlases["coins-store"] = shippedAtlas("coins-store");
        assets.present.insert("coins-store");
        assets.fonts["brown-game-info-font"] = shippedFont("brown-game-info-font");
        assets.xmls["notification-bubbles"] = shippedPreset("notification-bubbles");
    }
    // This atlas is not among those SetUp() adds here, so it has to come from the base fixture.
    // at() throws if it is absent.
    std::shared_ptr<Texture> stockPicture() const { return assets.atlases.at("collections-egypt-big")->find("egypt-item-1_big"); }

    // Returns the tile under its own type, so tests can go on to call its accessors. The default
    // place is the middle of a 1920 by 1080 stage.
    template <class Tile>
    std::shared_ptr<Tile> place(std::shared_ptr<Tile> tile, float x = 960, float y = 540) {
        tile->setPosition(x, y);
        stage->addChild(tile);
        return tile;
    }
    static std::shared_ptr<InventoryItemView> inventory(int quantity) {
        // The picture's id is a name and value attribute of the item class, and the quantity is
        // handed over beside the class.
        const nlohmann::json itemClass = {{"id", "joker"}, {"attributes", {{{"name", "image"}, {"value", "joker"}}}}};
        return std::make_shared<InventoryItemView>("store", std::make_shared<InventoryItem>(itemClass, quantity));
    }

    HeldPictures pictures;
    ListedImages images;
};

TEST_F(RewardTilesTest, AnOwnedItemsTileOffersItsUseAndItsCountOnlyWhileThePlayerHoldsIt) {
    struct Case {
        int quantity;
        bool useEnabled;
        float useAlpha;
        bool arrow;
        bool badge;
        std::string count;
    };
    // None held: button dimmed and no arrow. One: usable, but a badge needs more than one. 150:
    // the badge shows and its figure stops at 99.
    const Case cases[] = {{0, false, 0.6f, false, false, ""}, {1, true, 1, true, false, ""}, {150, true, 1, true, true, "99"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        pictures.requests.clear();
        auto tile = place(inventory(c.quantity));
        EXPECT_EQ(tile->useButton()->enabled(), c.useEnabled);
        EXPECT_FLOAT_EQ(tile->useButton()->alpha(), c.useAlpha);
        EXPECT_EQ(tile->shopArrow()->visible(), c.arrow);
        ASSERT_EQ(pictures.requests.size(), 1u);
        EXPECT_EQ(pictures.requests[0].url, "http://pics.test/joker-small.png");
        EXPECT_EQ(pictures.requests[0].width, 360);
        EXPECT_EQ(pictures.requests[0].height, 124);
        EXPECT_FALSE(tile->quantityBackground()->visible()) << "nothing is counted before the picture";

        pictures.deliver(0, stockPicture());
        // Measured after the delivery, since the places below are fractions of the fitted width:
        // at 100 wide the icon starts at -50 and the badge stands at -40.
        const float width = tile->icon()->width();
        EXPECT_FLOAT_EQ(tile->icon()->x(), -width / 2);
        EXPECT_EQ(tile->quantityBackground()->visible(), c.badge);
        EXPECT_EQ(tile->quantityText()->visible(), c.badge);
        if (c.badge) {
            EXPECT_EQ(tile->quantityText()->text(), c.count);
            EXPECT_FLOAT_EQ(tile->quantityBackground()->x(), -0.4f * width);
            EXPECT_FLOAT_EQ(tile->quantityText()->x(), -0.4f * width);
        }
        tile->removeFromParent(true);
    }
}

TEST_F(RewardTilesTest, CoinsAreTheirPictureWithTheWholeAmountStandingOnItsFoot) {
    auto tile = place(std::make_shared<RewardForCollectionItem>("reward", "coins-pack-3-big", "coins", 250));
    ASSERT_EQ(pictures.requests.size(), 1u);
    EXPECT_EQ(pictures.requests[0].url, "http://pics.test/coins-3.png");
    EXPECT_EQ(pictures.requests[0].width, 400);
    EXPECT_EQ(pictures.requests[0].height, 400);
    EXPECT_FALSE(tile->amountText()) << "the amount waits for its picture";
    EXPECT_EQ(tile->useButton(), nullptr);
    EXPECT_EQ(tile->shopArrow(), nullptr);

    pictures.deliver(0, stockPicture());
    // Bounds are taken in the tile's own space, so its place on the stage drops out and its middle
    // is 0.
    const Rect picture = tile->icon()->bounds(tile.get());
    EXPECT_FLOAT_EQ(picture.x + picture.width / 2, 0) << "the picture is centred on the tile";
    EXPECT_FLOAT_EQ(picture.y + picture.height / 2, 0);
    ASSERT_TRUE(tile->amountText());
    // The cast tells the coins' text from the XP text, which the same accessor returns.
    EXPECT_TRUE(dynamic_cast<CoinsRewardQuantityText*>(tile->amountText().get()));
    EXPECT_EQ(tile->amountText()->text(), "250");
    const Rect amount = tile->amountText()->bounds(tile.get());
    EXPECT_FLOAT_EQ(amount.bottom(), picture.bottom());
    EXPECT_FLOAT_EQ(amount.x + amount.width / 2, 0);
    EXPECT_FALSE(tile->quantityBackground()->visible()) << "coins are written out, never counted on a badge";

    // Bubbles behind everything and sparkles on top, both across the picture's middle, without end.
    ASSERT_TRUE(tile->bubbles());
    ASSERT_TRUE(tile->sparkles());
    EXPECT_EQ(tile->childAt(0), tile->bubbles().get());
    EXPECT_EQ(tile->childAt(tile->numChildren() - 1), tile->sparkles().get());
    const ParticleConfig& bubbles = tile->bubbles()->config();
    EXPECT_EQ(bubbles.maxParticles, 12);
    EXPECT_FLOAT_EQ(bubbles.startSize.value, 180);
    EXPECT_FLOAT_EQ(bubbles.finishSize.variance, 60);
    EXPECT_FLOAT_EQ(bubbles.sourcePositionVariance.x, 0.4f * picture.width);
    // Colour parts run from 0 to 1, so 0x88, which is 136 of 255, is about 0.533.
    EXPECT_FLOAT_EQ(bubbles.finishColor.value.b, 0x88 / 255.0f);
    EXPECT_FLOAT_EQ(tile->sparkles()->config().sourcePositionVariance.x, 0.4f * picture.width);
    EXPECT_FLOAT_EQ(tile->sparkles()->config().fadeInTime, 0.15f);
    EXPECT_FLOAT_EQ(tile->sparkles()->x(), 0);
    EXPECT_TRUE(tile->bubbles()->emitting());
    // Lets particles be born first, so that the count of zero after the removal shows they were
    // cleared.
    advance(2);
    EXPECT_GT(tile->bubbles()->numParticles(), 0u);
    const auto kept = tile->bubbles();
    tile->removeFromParent();
    EXPECT_FALSE(kept->emitting()) << "the effects end with the tile";
    EXPECT_EQ(kept->numParticles(), 0u);
}

TEST_F(RewardTilesTest, XpIsWrittenOutAndOtherClassesAreCountedOnTheBadgeAboveOne) {
    auto xp = place(std::make_shared<RewardForCollectionItem>("reward", "", "xp", 40));
    EXPECT_TRUE(pictures.requests.empty()) << "XP has no picture";
    ASSERT_TRUE(dynamic_cast<XpRewardQuantityText*>(xp->amountText().get()));
    EXPECT_EQ(xp->amountText()->text(), "40 XP");
    const Rect text = xp->amountText()->bounds(xp.get());
    EXPECT_FLOAT_EQ(text.y + text.height / 2, 0);
    ASSERT_TRUE(xp->sparkles()) << "XP sparkles too, from the middle";
    // Without a picture there is no width to spread across, so the sparkles start from a single
    // point.
    EXPECT_FLOAT_EQ(xp->sparkles()->config().sourcePositionVariance.x, 0);

    // 150 shows the capped badge and 1 shows none. Neither gets a written amount, which coins and
    // XP have instead.
    for (const int amount : {150, 1}) {
        pictures.requests.clear();
        auto joker = place(std::make_shared<RewardForCollectionItem>("reward", "joker-big", "joker", amount));
        pictures.deliver(0, stockPicture());
        EXPECT_EQ(joker->quantityBackground()->visible(), amount > 1);
        if (amount > 1) {
            EXPECT_EQ(joker->quantityText()->text(), "99");
        }
        EXPECT_FALSE(joker->amountText());
        joker->removeFromParent(true);
    }

    pictures.requests.clear();
    auto unlisted = place(std::make_shared<RewardForCollectionItem>("reward", "not-uploaded", "coins", 70));
    EXPECT_TRUE(pictures.requests.empty()) << "an id without an address loads nothing and the tile stays empty";
    // The amount for coins comes with the picture, so it never appears here.
    EXPECT_FALSE(unlisted->amountText());
}

// The award tiles and the owned-item tiles side by side: build/test/showcase/reward-tiles.png.
TEST_F(RewardTilesTest, Picture) {
    stage->addChild(std::make_shared<Quad>(1920, 1080, 0x3A1466));
    place(std::make_shared<RewardForCollectionItem>("reward", "coins-pack-3-big", "coins", 250), 360, 400);
    place(std::make_shared<RewardForCollectionItem>("reward", "", "xp", 40), 960, 400);
    place(std::make_shared<RewardForCollectionItem>("reward", "joker-big", "joker", 150), 1560, 400);
    place(inventory(0), 560, 860);
    place(inventory(1), 960, 860);
    place(inventory(12), 1360, 860);
    // Five requests for six tiles, since XP asks for none; the tile with quantity 0 still loads
    // its picture.
    for (std::size_t i = 0; i < pictures.requests.size(); ++i) pictures.deliver(i, stockPicture());
    advance(1.5);
    picture("reward-tiles");
}

}  // namespace
}  // namespace rez::test
