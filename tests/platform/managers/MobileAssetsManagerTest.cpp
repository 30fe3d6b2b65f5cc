/*
 * Checks when the mobile assets manager loads a token's files, shares them between views and frees
 * them. `request` starts a view's promise, which ends in the DONE or FAILED event, and both are
 * collected in `outcomes`. A token is held by views: it stays while one of them holds it and goes
 * when `removeAssets` takes the last. Loading goes on in `settle`, so expectations placed before
 * it see the tokens still under way. Textures made at run time are stored by view as well, but are
 * counted apart from tokens.
 */
#include "platform/managers/mobile/MobileAssetsManager.hpp"

#include <gtest/gtest.h>

#include "engine/assets/TextureAtlas.hpp"
#include "engine/display/Texture.hpp"
#include "engine/render/GlContextState.hpp"
#include "platform/helpers/AssetsPromiseHelper.hpp"
#include "platform/support/AssetsFixture.hpp"
#include "platform/utils/common/DynamicAsset.hpp"

namespace rez::test {
namespace {

// All views share this pair of events, so `outcomes` tells how many promises ended and how, but
// not whose they were.
constexpr Event<> DONE{"view assets loaded"};
constexpr Event<> FAILED{"view assets failed"};

class MobileAssetsManagerTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        ship("0f563c20", {cards, cardsXml, bubbles, background});
        // The remote background starts as a 404; a test that wants it to load gives the host a new
        // answer first.
        host.host("lobby-bg.jpg", {404, "gone"});
        replyToGas(R"({"c":1})");
        manager.fetchAssetConfig(false);
        settle();
        // Taking the trail here also empties it, so a test finds only the entries that its own
        // requests add.
        ASSERT_EQ(takeTrail(), (std::vector<std::string>{"assets_loading_resume", "assets_loaded"}));
        events.listen(listener, DONE, [this] { outcomes.emplace_back("done"); });
        events.listen(listener, FAILED, [this] { outcomes.emplace_back("failed"); });
    }

    /// A view's asset promise, started.
    AssetsPromiseHelper& request(const std::string& view, std::vector<std::string> tokens) {
        // The promise is stored before it starts and lives as long as the fixture. The returned
        // reference stays valid when the vector grows, since the vector moves only the pointers.
        auto& promise = promises.emplace_back(
            std::make_unique<AssetsPromiseHelper>(view, std::move(tokens), DONE, FAILED, manager, events, &_clock));
        promise->start();
        return *promise;
    }
    // Leaves the list empty, so each expectation covers just what ended since the one before.
    std::vector<std::string> takeOutcomes() { return std::exchange(outcomes, {}); }

    // The picture and its XML share one base name and so one token: "cards" gives both a texture
    // and an atlas.
    const FixtureFile cards{"cards.png", tinyPng(10)};
    const FixtureFile cardsXml{"cards.xml", atlasXml("cards")};
    const FixtureFile bubbles{"bubbles.pex", "<particleEmitterConfig/>"};
    const FixtureFile background{"lobby-bg.jpg", "", "remote"};
    std::vector<std::unique_ptr<AssetsPromiseHelper>> promises;
    std::vector<std::string> outcomes;
};

using Tokens = std::vector<std::string>;

TEST_F(MobileAssetsManagerTest, ATokenIsLoadedOnceForEveryViewAndUnloadedWithItsLastHolder) {
    EXPECT_EQ(request("Lobby", {"cards", "bubbles"}).tokensToLoadAmount(), 2U);
    ASSERT_TRUE(manager.assetStore().loading());
    // Asked while the first load still runs: the token counts as one to wait for, yet no second
    // load is queued for it.
    AssetsPromiseHelper& second = request("Popup", {"cards"});
    EXPECT_EQ(second.tokensToLoadAmount(), 1U) << "still loading: waited for again";
    EXPECT_EQ(manager.assetStore().queuedCount(), 0U) << "but not queued again";
    settle();
    EXPECT_EQ(takeOutcomes(), (Tokens{"done", "done"})) << "one end of the load completes both";
    ASSERT_TRUE(manager.getTextureAtlas("cards"));
    EXPECT_TRUE(manager.getTextureAtlas("cards")->find("cards-region"));
    EXPECT_TRUE(manager.getXml("bubbles"));

    EXPECT_EQ(request("Shop", {"cards"}).tokensToLoadAmount(), 0U) << "present and held: at once";
    EXPECT_EQ(takeOutcomes(), Tokens{"done"});
    EXPECT_TRUE(manager.getTokensWhichWillBeLoaded("Lobby", {"cards", "cards"}).empty()) << "the view holds it already";
    // Two tokens for Lobby and one each for Popup and Shop make 4; asking again for "cards" on
    // behalf of Lobby added nothing.
    EXPECT_EQ(manager.heldTokenCount(), 4U) << "a view holds a token once, however often it asks";

    // Keeps the texture reachable after the manager has dropped it, so that its release can be
    // checked at the end.
    const std::shared_ptr<Texture> picture = manager.getTexture("cards");
    manager.removeAssets("Lobby");
    EXPECT_FALSE(manager.getXml("bubbles")) << "its only holder left";
    // Shop still holds "cards", so the atlas has to survive this removal.
    manager.removeAssets("Popup");
    EXPECT_TRUE(manager.getTextureAtlas("cards"));
    manager.removeAssets("Shop");
    EXPECT_EQ(manager.heldTokenCount(), 0U);
    EXPECT_FALSE(manager.getTextureAtlas("cards"));
    EXPECT_FALSE(manager.getTexture("cards")) << "the atlas goes with its texture";
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->released());
}

TEST_F(MobileAssetsManagerTest, AViewReleasedWhileItsTokensLoadLeavesThemWithoutHolderUntilAskedAgain) {
    request("Lobby", {"cards"});
    manager.removeAssets("Lobby");
    settle();
    EXPECT_TRUE(manager.getTextureAtlas("cards")) << "nothing was unloaded while it loaded";
    EXPECT_EQ(request("Game", {"cards"}).tokensToLoadAmount(), 1U) << "no holder: loaded again";
    settle();
    // Lobby's promise completes although its view was released during the load; the second "done"
    // is Game's.
    EXPECT_EQ(takeOutcomes(), (Tokens{"done", "done"}));
    manager.removeAssets("Game");
    EXPECT_FALSE(manager.getTextureAtlas("cards"));
}

TEST_F(MobileAssetsManagerTest, RunTimeAndEmbeddedAtlasesAreWaitedForButATokenNoEntryServesFails) {
    ASSERT_TRUE(manager.constructed());
    EXPECT_TRUE(manager.getTextureAtlas(MobileAssetsManager::EMBEDDED_ATLAS_TOKEN));
    const auto drawn = std::make_shared<Bitmap>(2, 2);
    // Added before the view asks, so the token is met by an atlas that no file provides.
    manager.addTextureAtlas("texts-assets", std::make_shared<TextureAtlas>(Texture::fromGpu(GpuTexture::fromBitmap(drawn))));
    request("Popup", {"no-network-popup-token", "texts-assets"});
    settle();
    EXPECT_EQ(takeOutcomes(), Tokens{"done"});
    EXPECT_EQ(takeTrail(), Tokens{"requested asset loaded"});

    // One token can be loaded and the other cannot: a single unserved token fails the whole
    // promise, while "cards" is still loaded.
    request("Tournament", {"cards", "nothing-serves-this"});
    settle();
    EXPECT_EQ(takeOutcomes(), Tokens{"failed"}) << "instead of waiting without end";
    EXPECT_EQ(takeTrail(), (Tokens{"requested asset loading failed", "requested asset loaded"}));
}

TEST_F(MobileAssetsManagerTest, AFailedFileFailsTheWaitAndIsLoadedAfreshWhenAskedForAgain) {
    request("Lobby", {"lobby-bg"});
    settle();
    EXPECT_EQ(takeOutcomes(), Tokens{"failed"});
    EXPECT_FALSE(manager.isAssetLoading("lobby-bg"));
    // A 404 is final for this load: the host was asked once and not tried again.
    ASSERT_EQ(host.asked().size(), 1U);
    EXPECT_EQ(host.asked().front(), "/fl/assets/1.37.335/en/tablet/" + density + "/lobby-bg.jpg") << "remote: from the host";

    // Drops the failed token's only holder, so the next request starts from nothing.
    manager.removeAssets("Lobby");
    host.host("lobby-bg.jpg", {200, tinyPng(50)});
    EXPECT_EQ(request("Lobby", {"lobby-bg"}).tokensToLoadAmount(), 1U);
    settle();
    EXPECT_EQ(takeOutcomes(), Tokens{"done"});
    EXPECT_TRUE(manager.getTexture("lobby-bg"));
}

TEST_F(MobileAssetsManagerTest, ATokenWhoseFileFailedIsLoadedAgainForTheNextViewWhileTheFirstStillHoldsIt) {
    request("Lobby", {"lobby-bg"});
    settle();
    EXPECT_EQ(takeOutcomes(), Tokens{"failed"});

    host.host("lobby-bg.jpg", {200, tinyPng(60)});
    // Lobby was not released here and still holds the token. Being held is not enough to skip the
    // load; the texture must be there too.
    EXPECT_EQ(request("Popup", {"lobby-bg"}).tokensToLoadAmount(), 1U) << "held, but absent: not taken as there";
    settle();
    EXPECT_EQ(takeOutcomes(), Tokens{"done"});
    EXPECT_TRUE(manager.getTexture("lobby-bg"));
    EXPECT_EQ(request("Shop", {"lobby-bg"}).tokensToLoadAmount(), 0U) << "held and present: at once";
}

TEST_F(MobileAssetsManagerTest, ReleasingAViewDisposesItsRunTimeTexturesEvenWhenItHoldsNoToken) {
    auto bitmap = std::make_shared<Bitmap>(2, 2);
    auto first = std::make_shared<DynamicAsset>(bitmap, Texture::fromGpu(GpuTexture::fromBitmap(bitmap)), "first");
    auto second = std::make_shared<DynamicAsset>(bitmap, Texture::fromGpu(GpuTexture::fromBitmap(bitmap)), "second");
    manager.storeDynamicAsset("consoleBtn", first);
    // A second asset under the same view name is kept beside the first and does not replace it.
    manager.storeDynamicAsset("consoleBtn", second);
    EXPECT_EQ(manager.dynamicAssetCount(), 2U);
    // Fetched before the disposal, to look at the texture itself afterwards.
    const std::shared_ptr<Texture> texture = first->texture();
    manager.removeAssets("consoleBtn");
    EXPECT_EQ(manager.dynamicAssetCount(), 0U);
    EXPECT_TRUE(first->disposed());
    EXPECT_TRUE(second->disposed());
    EXPECT_TRUE(texture->released());
    EXPECT_FALSE(first->bitmapData());
    first->dispose();  // a second time changes nothing
    // A view that stored nothing and holds no token can be released as well.
    manager.removeAssets("nobody");
}

TEST_F(MobileAssetsManagerTest, ATextureItsViewLetGoOfIsFreedWithItsPixelsWhenTheViewDrawsTheNext) {
    auto bitmap = std::make_shared<Bitmap>(2, 2);
    auto kept = std::make_shared<DynamicAsset>(bitmap, Texture::fromGpu(GpuTexture::fromBitmap(bitmap)), "kept");
    auto old = std::make_shared<DynamicAsset>(bitmap, Texture::fromGpu(GpuTexture::fromBitmap(bitmap)), "old");
    manager.storeDynamicAsset("topBar", kept);
    manager.storeDynamicAsset("topBar", old);
    manager.storeDynamicAsset("lobby",
                              std::make_shared<DynamicAsset>(bitmap, Texture::fromGpu(GpuTexture::fromBitmap(bitmap)), "other"));
    // Only the texture is released here; the asset stays in the store until the same view stores
    // another one.
    old->texture()->release();  // the view drew its text again and let the old one go
    manager.storeDynamicAsset("topBar",
                              std::make_shared<DynamicAsset>(bitmap, Texture::fromGpu(GpuTexture::fromBitmap(bitmap)), "new"));
    // Three assets were stored, the new one makes 4, and the released one leaves: 3 remain. The
    // view's live texture and the other view's asset are kept.
    EXPECT_EQ(manager.dynamicAssetCount(), 3U);
    EXPECT_TRUE(old->disposed());
    EXPECT_FALSE(old->bitmapData());
    EXPECT_FALSE(kept->disposed());
    EXPECT_FALSE(kept->texture()->released());
}

TEST_F(MobileAssetsManagerTest, RestoredTexturesAreAnnouncedAtOnceAndAgainTwoSecondsLater) {
    std::vector<std::string> heard;
    events.listen(listener, PlatformEvent::ON_TEXTURES_BEGIN_RESTORING, [&] { heard.emplace_back("begin"); });
    events.listen(listener, PlatformEvent::ON_TEXTURES_RESTORED, [&] { heard.emplace_back("restored"); });
    request("Lobby", {"cards"});
    settle();
    GlContextState::contextCreated();
    manager.assetStore().poll();
    GlContextState::contextCreated();
    manager.assetStore().poll();
    // Stands ahead of the assertions, so the context is marked as gone even if the next one ends
    // the test.
    GlContextState::contextDestroyed();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "begin");
    // The clock has not moved yet, so the second announcement must still be waiting.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "restored"), 0);
    // Advances by exactly the delay: the announcement is due when the delay is reached, not only
    // after it. It comes once, although the context was created twice.
    _clock.advance(MobileAssetsManager::TEXTURES_RESTORED_DELAY_MS);
    EXPECT_EQ(heard.back(), "restored");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "restored"), 1);
}

}  // namespace
}  // namespace rez::test
