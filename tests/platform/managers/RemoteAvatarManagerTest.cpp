/*
 * Drives one avatar manager against a local rig that serves pictures, errors, a redirect and a
 * stalled answer, and checks how each request ends. Requests made through the ask helper add a
 * line to one shared list when they end, so order, number and result are read from that list.
 * Loading is asynchronous: a test asks, pumps the rig until the wanted number of outcomes has
 * come, then looks at pictures, hit counts or the log. Requests that find an entry in the cache
 * are answered within the call and need no pumping.
 */
#include "platform/managers/common/RemoteAvatarManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Texture.hpp"
#include "platform/managers/PictureRig.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "platform/utils/common/CacheUtil.hpp"

namespace rez {
namespace {

class RemoteAvatarManagerTest : public test::QuietLogTest {
protected:
    void SetUp() override {
        QuietLogTest::SetUp();
        rig.serve("/pic/face.png", test::PictureRig::png(100, 120));
        rig.serve("/pic/other.png", test::PictureRig::png(10, 10));
        rig.serve("/pic/missing.png", "no such picture", 404);
        rig.serve("/pic/garbage.png", "certainly not a picture");
        rig.serve("/pic/empty.png", "");
        // Made once: a picture over the pixel bound takes a while to encode.
        static const std::string HUGE_PICTURE = test::PictureRig::png(2049, 2048);
        rig.serve("/pic/huge.png", HUGE_PICTURE);
        // One byte more than the limit, so the constant can change without this test being
        // touched.
        rig.serve("/pic/heavy.png", std::string(PictureFetch::MAX_PICTURE_BYTES + 1, 'x'));
        // The last argument makes the first load fail, so this picture arrives at the second hit.
        rig.serve("/pic/flaky.png", test::PictureRig::png(8, 8), 200, 1);
        rig.redirect("/pic/to-file", "file:///etc/hostname");
        // Nothing in these tests releases this answer, so a request for it can end only by its
        // time limit.
        rig.serveHeld("/pic/held.png", test::PictureRig::png(8, 8));
        rig.container.add("RemoteAvatarManager", manager);
        rig.start();
    }

    int hitsOf(const std::string& path) { return rig.hitsOf(path); }

    /// Asks for a picture and notes how each request ends: "ok <url>" or "fail <url>".
    void ask(const std::string& path) {
        // The width given here is checked again in answer, so the two numbers must change
        // together.
        manager.getImage(
            42, 42, url(path), caller, [this](FacebookImageData& request) { answer(request, "ok "); },
            [this](FacebookImageData& request) { answer(request, "fail "); });
    }
    // Both callbacks end here. The first two lists grow by one for each answer, but pictures grows
    // only when the request holds a bitmap, so pictures[i] belongs to outcomes[i] only while no
    // earlier request has failed.
    void answer(FacebookImageData& request, const std::string& outcome) {
        outcomes.push_back(outcome + request.url());
        answered.push_back(&request);
        if (request.userPicBitmapData()) pictures.push_back(request.userPicBitmapData());
        EXPECT_EQ(request.width(), 42);
        EXPECT_TRUE(request.done());
    }
    std::string url(const std::string& path) { return rig.url(path); }

    // Pumps until at least the wanted number of outcomes is there, then demands exactly that
    // number, so a surplus answer fails too. The number is a total since the test began, not a
    // count of new ones. The assertion leaves only this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void runUntil(std::size_t wanted) {
        rig.runUntil([&] { return outcomes.size() >= wanted; });
        ASSERT_EQ(outcomes.size(), wanted) << ::testing::PrintToString(outcomes);
    }

    test::PictureRig rig;
    RemoteAvatarManager manager;
    // Owns the requests made by ask and lives as long as the fixture. A request whose owner has
    // gone gets no answer.
    Owner caller;

    std::vector<std::string> outcomes;
    // Kept only to compare addresses; the requests are not read through these pointers later.
    std::vector<const FacebookImageData*> answered;
    std::vector<std::shared_ptr<Texture>> pictures;
};

TEST_F(RemoteAvatarManagerTest, CropsToACircleAsWideAsThePictureAndAnswersLaterRequestsFromTheCacheAtOnce) {
    ask("/pic/face.png");
    ASSERT_NO_FATAL_FAILURE(runUntil(1));
    ASSERT_EQ(outcomes[0], "ok " + url("/pic/face.png"));
    ASSERT_EQ(pictures.size(), 1U);
    const std::shared_ptr<const Bitmap>& pixels = pictures[0]->sharedGpu()->bitmap();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width(), 100);
    EXPECT_EQ(pixels->height(), 120);
    EXPECT_EQ(pixels->pixel(50, 50), (Bitmap::Pixel{200, 30, 40, 255}));
    // The checks fit a circle of radius 50 around (50, 50), half the width of the picture. (50,
    // 97) is 47 from the centre and stays, (50, 101) is 51 away and becomes transparent, though
    // the bitmap keeps its full height of 120.
    EXPECT_EQ(pixels->pixel(50, 2), (Bitmap::Pixel{200, 30, 40, 255})) << "the circle touches the top";
    EXPECT_EQ(pixels->pixel(50, 97), (Bitmap::Pixel{200, 30, 40, 255}));
    for (const auto& [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}, {50, 101}, {50, 119}, {0, 119}}) {
        EXPECT_EQ(pixels->pixel(x, y).a, 0) << x << "," << y;
    }
    EXPECT_EQ(CacheUtil::read<Texture>(url("/pic/face.png")), pictures[0]);

    ask("/pic/face.png");
    ASSERT_EQ(outcomes.size(), 2U) << "a cached picture is given within the call";
    EXPECT_EQ(pictures[1], pictures[0]);
    EXPECT_EQ(hitsOf("/pic/face.png"), 1);

    // The cache still has this texture under its address, but a released one does not count as a
    // hit.
    pictures[0]->release();
    ask("/pic/face.png");
    ASSERT_NO_FATAL_FAILURE(runUntil(3));
    EXPECT_EQ(hitsOf("/pic/face.png"), 2) << "a released picture is fetched again";
    EXPECT_FALSE(pictures[2]->released());

    // The server could deliver this picture, so the failure must come from the string stored under
    // its address.
    CacheUtil::write(url("/pic/other.png"), std::make_shared<std::string>("not a picture"));
    ask("/pic/other.png");
    ASSERT_EQ(outcomes.size(), 4U);
    EXPECT_EQ(outcomes[3], "fail " + url("/pic/other.png")) << "an entry that is no picture fails at once";
}

TEST_F(RemoteAvatarManagerTest, ThreeFailedLoadsGiveOneFailureAndTheNextRequestThenStarts) {
    test::LogRecorder log;
    ask("/pic/missing.png");
    ask("/pic/flaky.png");
    ASSERT_NO_FATAL_FAILURE(runUntil(2));
    EXPECT_EQ(outcomes, (std::vector<std::string>{"fail " + url("/pic/missing.png"), "ok " + url("/pic/flaky.png")}));
    EXPECT_EQ(hitsOf("/pic/missing.png"), 3);
    EXPECT_EQ(hitsOf("/pic/flaky.png"), 2) << "a picture that loads at the second try is not fetched again";
    EXPECT_TRUE(log.contains("image load request status: 404  url " + url("/pic/missing.png"))) << log.all();
    // Three failed tries of the missing picture and one of the flaky one make four, with two ERROR
    // entries each.
    EXPECT_EQ(log.count("ERROR"), 4U * 2) << "each failed try logs its cause and its failure\n" << log.all();
}

TEST_F(RemoteAvatarManagerTest, OtherSchemesAndPicturesTooHeavyTooLargeOrUnreadableFail) {
    const std::string paths[] = {"/pic/garbage.png", "/pic/empty.png",       "/pic/huge.png",          "/pic/heavy.png",
                                 "/pic/to-file",     "file:///etc/hostname", "ftp://127.0.0.1/pic.png"};
    for (const std::string& path : paths) ask(path);
    ASSERT_NO_FATAL_FAILURE(runUntil(std::size(paths)));
    // Requests end in the order they were made, so the index in paths is also the index in
    // outcomes.
    for (std::size_t i = 0; i < std::size(paths); ++i) EXPECT_EQ(outcomes[i], "fail " + url(paths[i]));
    for (const char* path : {"/pic/garbage.png", "/pic/huge.png", "/pic/to-file"}) EXPECT_EQ(hitsOf(path), 3) << path;
    EXPECT_TRUE(pictures.empty());
}

TEST_F(RemoteAvatarManagerTest, AStalledPictureCountsAsAFailedTryAtItsTimeLimit) {
    ask("/pic/held.png");
    ask("/pic/other.png");
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_TRUE(outcomes.empty());
        // Each step of the rig's clock ends one try, without real waiting. The third ends the
        // request, and the failure is reported before advance returns.
        rig.clock.advance(PictureFetch::TIME_LIMIT_MS);
    }
    ASSERT_EQ(outcomes, (std::vector<std::string>{"fail " + url("/pic/held.png")}));
    ASSERT_NO_FATAL_FAILURE(runUntil(2)) << "the queue goes on";
    EXPECT_EQ(outcomes[1], "ok " + url("/pic/other.png"));
}

TEST_F(RemoteAvatarManagerTest, RequestsForOneAddressAreEachLoadedUnlessCancelledBeforeTheirTurn) {
    ask("/pic/other.png");
    ask("/pic/other.png");
    ask("/pic/face.png");
    ask("/pic/face.png");
    // The first request for this address is already loading and the second still waits, so four
    // requests give three outcomes.
    manager.cancelLoading(url("/pic/other.png"), "test");
    EXPECT_TRUE(outcomes.empty());
    ASSERT_NO_FATAL_FAILURE(runUntil(3));
    EXPECT_EQ(outcomes, (std::vector<std::string>{"ok " + url("/pic/other.png"), "ok " + url("/pic/face.png"),
                                                  "ok " + url("/pic/face.png")}))
        << "the one loading goes on; the one waiting is dropped";
    EXPECT_EQ(hitsOf("/pic/other.png"), 1);
    EXPECT_EQ(hitsOf("/pic/face.png"), 2) << "both were asked for before the first came";
    EXPECT_NE(answered[1], answered[2]);

    // A caller that has gone before its request's turn is told nothing, and its picture is not fetched.
    ask("/pic/flaky.png");
    {
        // The flaky picture keeps the manager busy, so this request is still waiting when the
        // block ends and its owner is destroyed.
        Owner gone;
        manager.getImage(
            1, 1, url("/pic/missing.png"), gone, [this](FacebookImageData&) { outcomes.emplace_back("gone"); },
            [this](FacebookImageData&) { outcomes.emplace_back("gone"); });
    }
    // Its failure shows that the queue moved past the dropped request. Had a "gone" been recorded,
    // the outcomes checked below would be shifted.
    ask("/pic/garbage.png");
    ASSERT_NO_FATAL_FAILURE(runUntil(5));
    EXPECT_EQ(outcomes[3], "ok " + url("/pic/flaky.png"));
    EXPECT_EQ(outcomes[4], "fail " + url("/pic/garbage.png"));
    EXPECT_EQ(hitsOf("/pic/missing.png"), 0);
}

}  // namespace
}  // namespace rez
