#include "platform/helpers/AssetsPromiseHelper.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/display/Texture.hpp"
#include "engine/render/GpuTexture.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/support/QuietLogTest.hpp"

namespace rez {
namespace {

constexpr Event<> DONE{"login screen assets loaded"};
constexpr Event<> FAILED{"login screen assets failed"};

/// An asset manager that holds what the test puts in and answers every token not held as to be loaded.
class FakeAssets final : public IAssetsManager {
public:
    void loadFromLocalStoreRequestedAssets(const std::vector<std::string>& tokens) override {
        requested.push_back(tokens);
        loading.insert(tokens.begin(), tokens.end());
    }
    std::shared_ptr<Texture> getTexture(std::string_view token) const override {
        return present.contains(std::string(token)) ? _texture : nullptr;
    }
    std::shared_ptr<TextureAtlas> getTextureAtlas(std::string_view) const override { return nullptr; }
    std::shared_ptr<const pugi::xml_document> getXml(std::string_view) const override { return nullptr; }
    std::shared_ptr<const Sound> getSound(std::string_view) const override { return nullptr; }
    std::shared_ptr<BitmapFont> getBitmapFont(std::string_view) const override { return nullptr; }
    void removeTexture(std::string_view) override {}
    void removeTextureAtlas(std::string_view) override {}
    void removeXml(std::string_view) override {}
    void removeSound(std::string_view) override {}
    void removeBitmapFont(std::string_view) override {}
    void addTextureAtlas(std::string, std::shared_ptr<TextureAtlas>) override {}
    void removeAssets(const std::string&) override {}
    std::vector<std::string> getTokensWhichWillBeLoaded(const std::string&, const std::vector<std::string>& tokens) override {
        std::vector<std::string> missing;
        std::copy_if(tokens.begin(), tokens.end(), std::back_inserter(missing),
                     [this](const std::string& token) { return !present.contains(token); });
        return missing;
    }
    void storeDynamicAsset(const std::string&, std::shared_ptr<DynamicAsset>) override {}
    void disposeDynamicAssets(const std::string&) override {}
    void fetchAssetConfig(bool) override {}
    bool constructed() const override { return true; }
    bool isAssetLoading(std::string_view token) const override { return loading.contains(std::string(token)); }

    /// The files of the token have arrived.
    void arrive(const std::string& token) {
        loading.erase(token);
        present.insert(token);
    }

    std::set<std::string> present;
    std::set<std::string> loading;
    std::vector<std::vector<std::string>> requested;

private:
    std::shared_ptr<Texture> _texture = Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<Bitmap>(1, 1)));
};

class AssetsPromiseHelperTest : public test::QuietLogTest {
protected:
    void SetUp() override {
        QuietLogTest::SetUp();
        events.listen(watcher, DONE, [this] { outcomes.emplace_back("done"); });
        events.listen(watcher, FAILED, [this] { outcomes.emplace_back("failed"); });
    }

    std::unique_ptr<AssetsPromiseHelper> make(std::vector<std::string> tokens) {
        return std::make_unique<AssetsPromiseHelper>("LoginScreen", std::move(tokens), DONE, FAILED, assets, events, &_clock);
    }
    void queueRanEmpty() { events.dispatch(PlatformEvent::REQUESTED_ASSET_LOADED); }

    EventDispatcher events;
    FakeAssets assets;
    Owner watcher;
    std::vector<std::string> outcomes;
};

TEST_F(AssetsPromiseHelperTest, NothingToLoadCompletesDuringTheStartWithoutAskingForALoad) {
    assets.present = {"permanent-assets"};
    for (const std::vector<std::string>& tokens : {std::vector<std::string>{}, std::vector<std::string>{"permanent-assets"}}) {
        auto promise = make(tokens);
        promise->start();
        EXPECT_EQ(promise->tokensToLoadAmount(), 0U);
        promise->dispose();
        queueRanEmpty();
    }
    EXPECT_EQ(outcomes, (std::vector<std::string>{"done", "done"}));
    EXPECT_TRUE(assets.requested.empty());
    EXPECT_FALSE(events.hasListener(PlatformEvent::REQUESTED_ASSET_LOADED.name));
}

TEST_F(AssetsPromiseHelperTest, ItCompletesOnceEveryTokenItWaitsForIsHeldAndNotBefore) {
    auto promise = make({"permanent-assets", "login-screen", "topbar-font"});
    assets.present = {"permanent-assets"};
    promise->start();
    EXPECT_EQ(assets.requested, (std::vector<std::vector<std::string>>{{"login-screen", "topbar-font"}}));
    EXPECT_EQ(promise->tokensToLoadAmount(), 2U);
    assets.arrive("login-screen");
    queueRanEmpty();
    EXPECT_TRUE(outcomes.empty()) << "the font is still on its way";
    assets.arrive("topbar-font");
    queueRanEmpty();
    queueRanEmpty();
    EXPECT_EQ(outcomes, std::vector<std::string>{"done"}) << "once, however often the queue runs empty";
}

TEST_F(AssetsPromiseHelperTest, ItFailsAtTheFirstFailureOrWhenATokenCanNoLongerCome) {
    auto failed = make({"lobby-assets"});
    failed->start();
    events.dispatch(PlatformEvent::REQUESTED_ASSET_FAILED);
    events.dispatch(PlatformEvent::REQUESTED_ASSET_FAILED);
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed"});

    // Neither in the store nor loading any more: waiting on would never end.
    outcomes.clear();
    auto lost = make({"location-bg"});
    lost->start();
    assets.loading.clear();
    queueRanEmpty();
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed"});
}

TEST_F(AssetsPromiseHelperTest, ADisposedPromiseRaisesNothingAndOneDroppedByItsOwnOutcomeIsNotTouched) {
    auto disposed = make({"coins-store"});
    disposed->start();
    disposed->dispose();
    assets.arrive("coins-store");
    queueRanEmpty();
    EXPECT_TRUE(outcomes.empty());

    std::unique_ptr<AssetsPromiseHelper> dropped = make({"end-game-popup"});
    events.listen(watcher, DONE, [&] { dropped.reset(); });
    dropped->start();
    assets.arrive("end-game-popup");
    queueRanEmpty();
    EXPECT_EQ(dropped, nullptr);
    EXPECT_EQ(outcomes, std::vector<std::string>{"done"});
}

}  // namespace
}  // namespace rez
