/*
 * Drives the serial image manager against a rig of good, broken, held and redirected pictures. The
 * ask helper gives each request a container whose loaded and failed events are written to one
 * shared list. Uncached requests load one at a time in call order, and some failures raise no
 * event at all, so tests often ask for a small good picture last and take its arrival as the sign
 * that the queue has moved on.
 */
#include "platform/managers/common/RemoteImagesManager.hpp"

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

class RemoteImagesManagerTest : public test::QuietLogTest {
protected:
    void SetUp() override {
        QuietLogTest::SetUp();
        rig.serve("/pic/square.png", test::PictureRig::png(100, 100));
        rig.serve("/pic/small.png", test::PictureRig::png(8, 8));
        rig.serveTheTroubles("/pic/small.png");
        rig.container.add("RemoteImagesManager", manager);
        rig.start();
    }

    /// Asks for a picture into a container that notes how its request ended: "ok <path>" or "failed <path>".
    std::shared_ptr<Container> ask(const std::string& path, int tries = 3, bool mask = false) {
        // The listeners are attached before the request is made, because a cached picture raises
        // its event inside getImage and would otherwise go unheard.
        auto holder = std::make_shared<Container>();
        holder->listen(heard, PlatformEvent::REMOTE_IMAGE_LOADED, [this, path] { outcomes.push_back("ok " + path); });
        holder->listen(heard, PlatformEvent::REMOTE_IMAGE_LOADING_FAILED, [this, path] { outcomes.push_back("failed " + path); });
        return manager.getImage(50, 50, rig.url(path), true, std::nullopt, tries, false, holder, mask);
    }

    test::PictureRig rig;
    RemoteImagesManager manager;
    Owner heard;
    std::vector<std::string> outcomes;
};

TEST_F(RemoteImagesManagerTest, ServesOneRequestAtATimeInCallOrderAndACachedPictureWithinTheCall) {
    test::LogRecorder log;
    ask("/pic/held.png");
    ask("/pic/small.png");
    // With no holder passed in, the manager returns a container of its own. Nothing listens to it,
    // so its child count is the only sign that the picture came. The callback would add a line to
    // outcomes if it were called.
    const std::shared_ptr<Container> third =
        manager.getImage(10, 10, rig.url("/pic/square.png"), true, std::nullopt, 3, false, nullptr, false,
                         ImageReadyCallback::of(heard, [this] { outcomes.emplace_back("callback"); }));
    ASSERT_TRUE(rig.runUntil([&] { return rig.hitsOf("/pic/held.png") == 1; }));
    // One more round after the first request has reached the server gives a second one the chance
    // to show up, if it had been started too early.
    rig.transport.poll();
    EXPECT_EQ(rig.hitsOf("/pic/small.png"), 0) << "the second waits for the first";
    rig.server.release();
    ASSERT_TRUE(rig.runUntil([&] { return third->numChildren() == 1; }));
    rig.settle();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"ok /pic/held.png", "ok /pic/small.png"})) << "a callback is never called here";
    EXPECT_TRUE(log.contains("Something is wrong  20160325105136. for now pOnReadyCallBack is not improved here!!!"));
    EXPECT_EQ(test::PictureRig::shownSize(*third), (std::pair{10.0f, 10.0f})) << "the new holder got its picture";

    // Served from the cache before the call returns; each holder has a texture of its own.
    outcomes.clear();
    const std::shared_ptr<Container> again = ask("/pic/small.png");
    EXPECT_EQ(outcomes, (std::vector<std::string>{"ok /pic/small.png"}));
    EXPECT_EQ(rig.hitsOf("/pic/small.png"), 1);
    EXPECT_NE(static_cast<const Image*>(again->childAt(0))->texture(), CacheUtil::readPicture(rig.url("/pic/small.png")));
}

TEST_F(RemoteImagesManagerTest, OnlyABrokenPictureOrARedirectAtTheLastTryTellsTheHolderAndTheNextRequestThenStarts) {
    test::TempFolder folder;
    // The temporary stream closes at the end of this statement, so the file is completely written
    // before it is asked for.
    std::ofstream(folder / "local.png", std::ios::binary) << test::PictureRig::png(3, 3);
    const std::string local = "file://" + (folder / "local.png").string() + "?http://";
    struct Case {
        std::string path;
        int hits;
        // Whether the holder hears of the failure. The silent cases leave no line in outcomes.
        bool told;
    };
    const Case cases[] = {
        {"/pic/garbage.png", 3, true},
        {"/pic/moved.png", 3, true},
        {"/pic/missing.png", 3, false},
        {local, 0, false},
        {"", 0, false},
    };
    for (const Case& c : cases) ask(c.path);
    // The marker: five requests that cannot succeed stand before it, so it arrives only after each
    // of them has given up.
    ask("/pic/small.png");
    ASSERT_TRUE(rig.runUntil([&] { return !outcomes.empty() && outcomes.back() == "ok /pic/small.png"; }))
        << ::testing::PrintToString(outcomes);
    // Builds the expected list from the cases: two "failed" lines, for the garbage and the moved
    // picture, then the marker's "ok".
    std::vector<std::string> told;
    for (const Case& c : cases) {
        if (c.told) told.push_back("failed " + c.path);
        // The local file and the empty address are not paths on the server, so there are no hits
        // to count for them.
        if (c.path.starts_with("/")) {
            EXPECT_EQ(rig.hitsOf(c.path), c.hits) << c.path;
        }
    }
    told.emplace_back("ok /pic/small.png");
    EXPECT_EQ(outcomes, told);
    // The moved address points at this picture, so following the redirect would have raised the
    // count.
    EXPECT_EQ(rig.hitsOf("/pic/small.png"), 1) << "the redirect was not followed";
}

TEST_F(RemoteImagesManagerTest, CancellingLeavesTheRequestBeingLoadedAndDropsTheWaitingOnes) {
    ask("/pic/held.png");
    ask("/pic/small.png");
    ask("/pic/held.png");
    ask("/pic/small.png");
    // Cancelling spares only a request that is under way, so the first one must have reached the
    // server before the call below.
    ASSERT_TRUE(rig.runUntil([&] { return rig.hitsOf("/pic/held.png") == 1; }));
    manager.cancelLoading(rig.url("/pic/held.png"), "test");
    rig.server.release();
    ASSERT_TRUE(rig.runUntil([&] { return outcomes.size() == 3; }));
    // Lets anything still pending finish, so that a wrongly kept fourth request would show in the
    // list.
    rig.settle();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"ok /pic/held.png", "ok /pic/small.png", "ok /pic/small.png"}));
    EXPECT_EQ(rig.hitsOf("/pic/held.png"), 1);
}

TEST_F(RemoteImagesManagerTest, TheAvatarMaskKeepsACircleOffCentreAndTheCacheKeepsTheCroppedPicture) {
    ask("/pic/square.png", 3, true);
    ASSERT_TRUE(rig.runUntil([&] { return outcomes.size() == 1; }));
    const std::shared_ptr<Texture> cached = CacheUtil::readPicture(rig.url("/pic/square.png"));
    ASSERT_NE(cached, nullptr);
    const Bitmap& pixels = *cached->sharedGpu()->bitmap();
    ASSERT_EQ(pixels.width(), 100);
    ASSERT_EQ(pixels.height(), 100);
    // The points fit a circle of radius 46 around (46, 46) in the 100-pixel picture. It spans 0 to
    // 92 both ways, so (90, 46), 44 from the centre, stays red.
    for (const auto& [x, y] : {std::pair{46, 46}, {1, 46}, {46, 1}, {90, 46}, {46, 90}}) {
        EXPECT_EQ(pixels.pixel(x, y), test::PictureRig::RED) << x << "," << y;
    }
    for (int i = 0; i < 100; ++i) {
        // The circle ends at 92, which leaves the last eight columns and rows wholly transparent.
        for (int strip = 92; strip < 100; ++strip) {
            EXPECT_EQ(pixels.pixel(strip, i).a, 0) << strip << "," << i;
            EXPECT_EQ(pixels.pixel(i, strip).a, 0) << i << "," << strip;
        }
    }
    EXPECT_EQ(pixels.pixel(0, 0).a, 0);
    // 34 pixels off the centre both ways is a distance of about 48, more than the radius of 46.
    EXPECT_EQ(pixels.pixel(80, 80).a, 0) << "outside the circle, inside the picture";

    // A later request for the key gets the cropped picture, whatever its own flag.
    ask("/pic/square.png");
    // Checked without pumping the rig: the answer came from the cache within the call.
    ASSERT_EQ(outcomes.size(), 2U);
}

TEST_F(RemoteImagesManagerTest, TheSocialNetworksPicturesComeAsBytesAndAFailedFetchCostsATry) {
    ask("/graph/7/picture");
    ASSERT_TRUE(rig.runUntil([&] { return outcomes.size() == 1; }));
    EXPECT_EQ(outcomes[0], "ok /graph/7/picture");
    EXPECT_EQ(rig.hitsOf("/graph/7/picture"), 1);

    // Fetched bytes that hold no picture are an error of the fetch: every try is used and the holder hears nothing.
    ask("/graph/8/picture", 2);
    ask("/pic/small.png");
    ASSERT_TRUE(rig.runUntil([&] { return outcomes.size() == 2; })) << ::testing::PrintToString(outcomes);
    EXPECT_EQ(outcomes[1], "ok /pic/small.png");
    EXPECT_EQ(rig.hitsOf("/graph/8/picture"), 2);
    outcomes.pop_back();

    // Nothing answers: each try is a fetch; after the second the request ends unheard and the next one starts.
    test::LogRecorder log;
    manager.getImage(10, 10, "http://127.0.0.1:1/graph/9/picture", true, std::nullopt, 2, false, nullptr);
    ask("/pic/small.png");
    ASSERT_TRUE(rig.runUntil([&] { return log.count("WARN") > 0 && !rig.transport.busy(); }));
    // The pause after a failed fetch runs on the rig's clock, so it is skipped by moving that
    // clock rather than by waiting.
    rig.clock.advance(UrlRequestsManager::PAUSE_AFTER_FAILURE_MS);
    ASSERT_TRUE(rig.runUntil([&] { return outcomes.size() == 2; })) << log.all();
    EXPECT_EQ(outcomes[1], "ok /pic/small.png");
    // This request was given no holder to listen to, so the log is where its end can be seen.
    EXPECT_TRUE(log.contains("remote image loading failed: http://127.0.0.1:1/graph/9/picture")) << log.all();
}

}  // namespace
}  // namespace rez
