/*
 * Loads pictures from a loopback host through the mobile remote image manager and checks who is
 * told, how often the host is asked and what a failure leaves behind. Containers made by `holder`
 * write their name into `outcomes` when their picture comes, and the global dispatcher writes
 * "global", so one vector shows both the receivers and their order. Replies are let in while
 * `runUntil` or `settle` polls the transport; an expectation without either before it checks what
 * happened within the call itself. The picture cache outlives a test, so addresses are built with
 * `rig.url`, which notes them for removal.
 */
#include "platform/managers/mobile/MobileAsyncRemoteImageManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/display/Texture.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/PictureRig.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

class AsyncRemoteImageManagerTest : public test::QuietLogTest {
protected:
    void SetUp() override {
        QuietLogTest::SetUp();
        // Twice as wide as high, so that a picture fitted into a square box differs in size from a
        // stretched one.
        rig.serve("/pic/wide.png", test::PictureRig::png(200, 100));
        rig.serve("/pic/square.png", test::PictureRig::png(10, 10));
        // The redirecting path points at the square picture, so a redirect that was followed would
        // show up in that picture's hit count.
        rig.serveTheTroubles("/pic/square.png");
        rig.container.add("AsyncRemoteImagesManager", manager);
        rig.events.listen(heard, PlatformEvent::REMOTE_IMAGE_LOADED, [this] { outcomes.emplace_back("global"); });
        // Comes last: the routes and the manager have to be in place before the server starts and
        // the container wires its members.
        rig.start();
    }

    /// A container that notes each picture it receives as `name`.
    std::shared_ptr<Container> holder(const std::string& name) {
        auto container = std::make_shared<Container>();
        container->listen(heard, PlatformEvent::REMOTE_IMAGE_LOADED, [this, name] { outcomes.push_back(name); });
        return container;
    }
    // Asks for a 10 x 10 picture without keeping its proportions, so a 6 x 6 source is shown as 10
    // x 10. Passing a path notes its address for the cache cleaning.
    std::shared_ptr<Container> ask(const std::string& path, const std::shared_ptr<Container>& container, int tries = 3) {
        return manager.getImage(10, 10, rig.url(path), true, std::nullopt, tries, false, container);
    }

    test::PictureRig rig;
    MobileAsyncRemoteImageManager manager;
    IRemoteImageManager& images = manager;
    Owner heard;
    std::vector<std::string> outcomes;
};

TEST_F(AsyncRemoteImageManagerTest, OneLoadServesEveryRequestForAnAddressInOrderEachAtItsOwnSize) {
    const std::string wide = rig.url("/pic/wide.png");
    auto fitted = holder("fitted");
    auto stretched = holder("stretched");
    EXPECT_EQ(images.getImage(100, 100, wide, true, std::nullopt, 3, true, fitted), fitted);
    // Asked before any reply was let in, so this request joins the load already under way. Its
    // callback runs after its container was told, which makes three outcomes for two requests.
    images.getImage(100, 100, wide, true, std::nullopt, 3, false, stretched, false,
                    ImageReadyCallback::of(heard, [this] { outcomes.emplace_back("callback"); }));
    ASSERT_TRUE(rig.runUntil([&] { return outcomes.size() == 3; }));
    EXPECT_EQ(outcomes, (std::vector<std::string>{"fitted", "stretched", "callback"}));
    EXPECT_EQ(rig.hitsOf("/pic/wide.png"), 1);
    // Fitting takes the smaller scale: 100/200 = 0.5 against 100/100 = 1, so 200 x 100 becomes 100
    // x 50. The stretched request ignores the proportions and fills 100 x 100.
    EXPECT_EQ(test::PictureRig::shownSize(*fitted), (std::pair{100.0f, 50.0f}));
    EXPECT_EQ(test::PictureRig::shownSize(*stretched), (std::pair{100.0f, 100.0f}));

    // The first request's texture is the cached one, and later requests share it, served within the call.
    const std::shared_ptr<Texture> cached = CacheUtil::readPicture(wide);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(static_cast<const Image*>(fitted->childAt(0))->texture(), cached);
    EXPECT_NE(static_cast<const Image*>(stretched->childAt(0))->texture(), cached);
    auto later = holder("later");
    images.getImage(20, 10, wide, true, std::nullopt, 3, false, later);
    ASSERT_EQ(outcomes.size(), 4U) << "a cached picture comes before the call returns";
    EXPECT_EQ(static_cast<const Image*>(later->childAt(0))->texture(), cached);
    EXPECT_EQ(test::PictureRig::shownSize(*later), (std::pair{20.0f, 10.0f}));

    // A released picture shows nothing: it is loaded again.
    cached->release();
    // The first load made one hit and the shared request none, so the second hit can only come
    // from this call.
    ask("/pic/wide.png", holder("again"));
    ASSERT_TRUE(rig.runUntil([&] { return outcomes.size() == 5; }));
    EXPECT_EQ(rig.hitsOf("/pic/wide.png"), 2);
}

TEST_F(AsyncRemoteImageManagerTest, ARequestWithoutContainerFillsTheCacheAndTellsTheGlobalDispatcher) {
    // With a null container the caller still gets a container back, but it stays empty: the
    // picture is found in the cache, and the notice goes to the global dispatcher.
    const std::shared_ptr<Container> returned = ask("/pic/square.png", nullptr);
    ASSERT_NE(returned, nullptr);
    ASSERT_TRUE(rig.runUntil([&] { return outcomes.size() == 1; }));
    EXPECT_EQ(outcomes[0], "global");
    EXPECT_EQ(returned->numChildren(), 0U) << "the returned container was never the request's";
    EXPECT_NE(CacheUtil::readPicture(rig.url("/pic/square.png")), nullptr);

    EXPECT_EQ(images.getImage(10, 10, "", true, std::nullopt, 3, false, holder("none"))->numChildren(), 0U);
    // Gives a request sent by mistake the time to come back before the count is compared.
    rig.settle();
    EXPECT_EQ(outcomes.size(), 1U) << "a request without address loads nothing and tells nobody";
}

TEST_F(AsyncRemoteImageManagerTest, AnAddressThatNeverGivesAPictureFailsAfterItsTriesAndCanBeAskedAgain) {
    test::TempFolder folder;
    std::ofstream(folder / "local.png", std::ios::binary) << test::PictureRig::png(3, 3);
    const std::string local = "file://" + (folder / "local.png").string() + "?http://";
    struct Case {
        std::string address;
        // Empty where the host is never reached, which leaves no hits to compare.
        const char* path;
        int tries;
        int hits;
    };
    // The hits equal the tries for addresses on the host: 3 tries make 3 requests, and 0 tries
    // make none even for a picture that could be loaded.
    const Case cases[] = {
        {"/pic/garbage.png", "/pic/garbage.png", 3, 3},
        {"/pic/missing.png", "/pic/missing.png", 3, 3},
        {"/pic/moved.png", "/pic/moved.png", 2, 2},
        {"/pic/square.png", "/pic/square.png", 0, 0},
        {local, "", 3, 0},
        {"ftp://127.0.0.1/pic.png", "", 3, 0},
    };
    test::LogRecorder log;
    // All requests are out together before any reply is let in, so each address must keep its own
    // count of tries.
    for (const Case& c : cases) ask(c.address, holder(c.address), c.tries);
    rig.settle();
    EXPECT_TRUE(outcomes.empty()) << ::testing::PrintToString(outcomes);
    for (const Case& c : cases) {
        if (*c.path != '\0') {
            EXPECT_EQ(rig.hitsOf(c.path), c.hits) << c.address;
        }
        EXPECT_TRUE(log.contains("FAILED loading " + rig.url(c.address))) << c.address << "\n" << log.all();
    }
    // Six cases give six errors: only the final failure of an address is logged as one, not each
    // lost try.
    EXPECT_EQ(log.count("ERROR"), std::size(cases)) << log.all();
    EXPECT_EQ(rig.hitsOf("/pic/square.png"), 0) << "a redirect is never followed";
    // The redirected address starts with 2 tries, so the first refusal leaves 1.
    EXPECT_TRUE(log.contains("http status 302, cannot load " + rig.url("/pic/moved.png") + " tries left 1"));
    EXPECT_TRUE(log.contains("is not display object " + rig.url("/pic/garbage.png")));

    // Three more tries on top of the three already spent make 6 hits.
    ask("/pic/garbage.png", holder("again"));
    rig.settle();
    EXPECT_EQ(rig.hitsOf("/pic/garbage.png"), 6) << "a new request after the failure has its own tries";
}

TEST_F(AsyncRemoteImageManagerTest, APictureThatCameInTheBackgroundIsDeliveredOnReturnTogetherWithLaterRequests) {
    auto first = holder("first");
    ask("/pic/held.png", first);
    // The host counts a request before it holds the answer, so one hit means that the picture is
    // under way and not yet delivered.
    ASSERT_TRUE(rig.runUntil([&] { return rig.hitsOf("/pic/held.png") == 1; }));
    rig.app.foregroundChanged(false);
    // Has to come before `settle`, which would otherwise wait for a reply that the server still
    // holds back.
    rig.server.release();
    rig.settle();
    // The picture has arrived by now, but in the background even a new request only queues behind
    // the first.
    ask("/pic/held.png", holder("second"));
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(first->numChildren(), 0U);

    // Both deliveries happen inside this call, in the order of asking and from the single load.
    rig.app.foregroundChanged(true);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(rig.hitsOf("/pic/held.png"), 1);
}

TEST_F(AsyncRemoteImageManagerTest, TheSocialNetworksPicturesComeAsBytesAndFallBackToTheDirectWay) {
    test::LogRecorder log;
    auto face = holder("face");
    ask("/graph/7/picture", face);
    ASSERT_TRUE(rig.runUntil([&] { return outcomes.size() == 1; }));
    EXPECT_EQ(test::PictureRig::shownSize(*face), (std::pair{10.0f, 10.0f}));
    EXPECT_TRUE(log.contains("GET " + rig.url("/graph/7/picture"))) << "fetched by the URL manager\n" << log.all();

    // Bytes that hold no picture are tried again the direct way, with the address's tries.
    ask("/graph/8/picture", holder("broken"));
    rig.settle();
    // One fetch through the URL manager and the 3 tries of the direct way make 4 hits.
    EXPECT_EQ(rig.hitsOf("/graph/8/picture"), 4);
    EXPECT_TRUE(log.contains("FAILED loading " + rig.url("/graph/8/picture")));

    // A failed fetch is the oldest outstanding one's, and fails it for good.
    ask("http://127.0.0.1:1/graph/9/picture", holder("refused"));
    rig.settle();
    EXPECT_TRUE(log.contains("FAILED loading http://127.0.0.1:1/graph/9/picture")) << log.all();
    EXPECT_EQ(outcomes.size(), 1U);
}

}  // namespace
}  // namespace rez
