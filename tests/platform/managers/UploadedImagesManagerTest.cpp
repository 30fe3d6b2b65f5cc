/*
 * Checks the map from image names to addresses that the "gia" call fills at login and on reload().
 * A full list replaces the map and its hash, while an unchanged, failed or malformed reply leaves
 * both. A hash can be seen only in the request after the reply that brought it, so the tests
 * reload once more to check it.
 */
#include "platform/managers/common/UploadedImagesManager.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/events/PlatformEvent.hpp"
#include "platform/support/ApiServiceFixture.hpp"
#include "platform/support/LogRecorder.hpp"

namespace rez {
namespace {

class UploadedImagesManagerTest : public test::ApiServiceFixture {
protected:
    void addComponents(WiringContainer& container) override { container.add("UploadedImagesManager", images); }
    void SetUp() override {
        ApiServiceFixture::SetUp();
        // Counts the ready events from the end of the wiring on, so the first one expected is the
        // login's.
        events.listen(heard, PlatformEvent::IMAGE_ASSETS_DATA_READY, [this] { ++ready; });
    }

    static test::ScriptedReply list(const nlohmann::json& images, const std::string& hash) {
        return {200, nlohmann::json{{"h", hash}, {"d", {{"image_assets", images}}}}.dump()};
    }

    UploadedImagesManager images;
    Owner heard;
    int ready = 0;
};

TEST_F(UploadedImagesManagerTest, TheLoginBringsTheListAndAReloadWithItsHashKeepsItWhenUnchangedOrFailed) {
    EXPECT_EQ(images.getImageURLFor("level-up-share"), std::nullopt) << "no list before the first reply";
    // Each inner pair starts with a text, so nlohmann reads the braces as a JSON object. The
    // number under "broken" must cost that entry alone, not the list around it.
    backEnd.script("gia", list({{"level-up-share", "http://pics.test/level-up.png"},
                                {"coins-pack-3-big", "https://pics.test/coins-3.png"},
                                {"broken", 42}},
                               "h1"));
    test::LogRecorder log;
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(images.getImageURLFor("level-up-share"), "http://pics.test/level-up.png");
    EXPECT_EQ(images.getImageURLFor("coins-pack-3-big"), "https://pics.test/coins-3.png");
    EXPECT_EQ(images.getImageURLFor("broken"), std::nullopt) << "an address that is no text is left out";
    EXPECT_EQ(images.getImageURLFor("game-win-share"), std::nullopt);
    EXPECT_EQ(backEnd.received("gia").at(0).count("h"), 0U) << "the login asks without a hash";

    // An unchanged answer brings no images but still raises the ready event, taking the count from
    // 1 to 2. The failed call after it leaves the count at 2.
    backEnd.script("gia", {200, R"({"c":1})"});
    images.reload();
    settle();
    EXPECT_EQ(backEnd.received("gia").at(1)["h"], "h1");
    EXPECT_EQ(ready, 2) << "an unchanged list is ready too";
    EXPECT_EQ(images.getImageURLFor("level-up-share"), "http://pics.test/level-up.png");

    backEnd.script("gia", {500, "{}"});
    images.reload();
    settle();
    EXPECT_EQ(ready, 2);
    EXPECT_TRUE(log.contains("imageAssetsDataLoadingFailedEventHandler(event)")) << log.all();
    EXPECT_EQ(images.getImageURLFor("level-up-share"), "http://pics.test/level-up.png");

    // A new full list replaces the whole map, and its hash goes with the next reload.
    backEnd.script("gia", list({{"game-win-share", "http://pics.test/win.png"}}, "h2"));
    images.reload();
    settle();
    EXPECT_EQ(images.getImageURLFor("game-win-share"), "http://pics.test/win.png");
    EXPECT_EQ(images.getImageURLFor("level-up-share"), std::nullopt);
    // h2 came in with the answer to the reload above, which itself still carried h1, so it takes
    // another request to see h2 sent.
    images.reload();
    settle();
    EXPECT_EQ(backEnd.received("gia").back()["h"], "h2");
}

TEST_F(UploadedImagesManagerTest, AReplyWithoutAnImageListChangesNothing) {
    backEnd.script("gia", list({{"level-up-share", "http://pics.test/level-up.png"}}, "h1"));
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    // The images are under "images" instead of "image_assets", so there is no list to take.
    // Keeping h9 would tie the old map to a hash that does not belong to it.
    backEnd.script("gia", {200, R"({"h":"h9","d":{"images":[]}})"});
    images.reload();
    settle();
    EXPECT_EQ(images.getImageURLFor("level-up-share"), "http://pics.test/level-up.png");
    images.reload();
    settle();
    EXPECT_EQ(backEnd.received("gia").back()["h"], "h1") << "the hash of a list never taken is not sent";
}

}  // namespace
}  // namespace rez
