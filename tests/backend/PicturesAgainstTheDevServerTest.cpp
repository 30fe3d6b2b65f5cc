#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/DevBackEndFixture.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Texture.hpp"
#include "engine/storage/AppFolders.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/UploadedImagesManager.hpp"
#include "platform/managers/mobile/MobileAsyncRemoteImageManager.hpp"
#include "platform/services/serverapi/ApiLoginInfo.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/utils/common/CacheUtil.hpp"
#include "platform/utils/common/http/UrlRequestsManager.hpp"

namespace rez {
namespace {

using nlohmann::json;

/// The game's picture loader against the development server's image list and picture host, with the host's
/// faults switched through the admin path.
class PicturesAgainstTheDevServerTest : public test::DevBackEndFixture {
protected:
    void addComponents(WiringContainer& container) override {
        container.add("UrlManager", _urls);
        container.add("UploadedImagesManager", _uploaded);
        container.add("AsyncRemoteImagesManager", _pictures);
    }
    void SetUp() override {
        // The pictures the build drew lie beside the test programs.
        _backend.assets().serveFrom(AppFolders::programFolder() / "assets");
        DevBackEndFixture::SetUp();
    }
    void TearDown() override {
        for (const std::string& address : _asked) CacheUtil::remove(address);
        DevBackEndFixture::TearDown();
    }

    /// Asks for the picture at 100 x 100; the container notes its arrival in `_arrived`.
    std::shared_ptr<Container> ask(const std::string& address) {
        _asked.push_back(address);
        auto container = std::make_shared<Container>();
        container->listen(_heard, PlatformEvent::REMOTE_IMAGE_LOADED, [this] { ++_arrived; });
        return _pictures.getImage(100, 100, address, true, std::nullopt, IRemoteImageManager::DEFAULT_TRIES, false, container);
    }
    /// Lets the loader try until it gives the address up.
    void waitForTheEndOf(const std::string& address, const test::LogRecorder& log) {
        ASSERT_TRUE(pumpUntil([&] { return log.contains("FAILED loading " + address); })) << log.all();
    }
    static int linesHolding(const test::LogRecorder& log, const std::string& text) {
        return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                              [&](const auto& line) { return line.message.find(text) != std::string::npos; }));
    }

    /// The guest's picture, as the back end's record of the player names it.
    std::string ownPictureAddress() {
        const std::string uid = api.loginInfo()->userId();
        const json reply = post({{"m", "gua"}, {"v", "1.0.0"}, {"s", *api.sessionID()}, {"d", {{"u", {uid}}}}});
        EXPECT_TRUE(reply.contains("d")) << reply.dump();
        return reply["d"]["u"][0].value("avatar", "");
    }

    UrlRequestsManager _urls;
    UploadedImagesManager _uploaded;
    MobileAsyncRemoteImageManager _pictures;
    Owner _heard;
    int _arrived = 0;
    std::vector<std::string> _asked;
};

TEST_F(PicturesAgainstTheDevServerTest, APictureArrivesAndIsCachedAndEachFaultOfTheHostCostsTheThreeTries) {
    api.guestLogin("");
    ASSERT_TRUE(pumpUntil([this] { return _uploaded.getImageURLFor("low-coins-offer").has_value(); }))
        << "the login asks for the image list";
    const std::string host = "http://127.0.0.1:" + std::to_string(_port) + "/fl/pictures/";
    const std::string coins = *_uploaded.getImageURLFor("low-coins-offer");
    EXPECT_EQ(coins, host + "low-coins-offer.png") << "the list names the server's own address";
    const std::string guest = ownPictureAddress();
    ASSERT_EQ(guest, host + "guest-avatar.png");

    // A listed picture that is not drawn yet answers 404 every time: three tries, then the address is given up.
    {
        test::LogRecorder log;
        ask(coins);
        waitForTheEndOf(coins, log);
        EXPECT_EQ(linesHolding(log, "io error, cannot load " + coins), IRemoteImageManager::DEFAULT_TRIES) << log.all();
    }

    // Each fault for exactly three calls: the three tries fail, and the next request finds the host well again.
    struct Fault {
        json change;
        std::string eachTry;
    };
    const Fault faults[] = {
        {{{"status", 404}}, "io error, cannot load " + guest},
        {{{"redirect", true}}, "http status 302, cannot load " + guest},
        {{{"not_a_picture", true}}, "is not display object " + guest},
    };
    for (const Fault& fault : faults) {
        json change = fault.change;
        change["asset"] = "guest-avatar.png";
        change["calls"] = IRemoteImageManager::DEFAULT_TRIES;
        ASSERT_EQ(admin(change), 200) << change.dump();
        test::LogRecorder log;
        const std::shared_ptr<Container> shown = ask(guest);
        waitForTheEndOf(guest, log);
        EXPECT_EQ(linesHolding(log, fault.eachTry), IRemoteImageManager::DEFAULT_TRIES) << log.all();
        EXPECT_EQ(shown->numChildren(), 0U) << fault.change.dump();
        EXPECT_EQ(CacheUtil::readPicture(guest), nullptr);
    }
    EXPECT_EQ(_arrived, 0);

    const std::shared_ptr<Container> shown = ask(guest);
    ASSERT_TRUE(pumpUntil([&] { return _arrived == 1; }));
    ASSERT_EQ(shown->numChildren(), 1U);
    EXPECT_EQ(shown->childAt(0)->width(), 100.0f);
    const std::shared_ptr<Texture> cached = CacheUtil::readPicture(guest);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->width(), 500.0f) << "the faces are drawn at 500 x 500";
    EXPECT_EQ(cached->height(), 500.0f);

    // Switched off now, the host is not asked again: the cached picture comes within the call.
    ASSERT_EQ(admin({{"asset_host", 503}, {"calls", 5}}), 200);
    ask(guest);
    EXPECT_EQ(_arrived, 2);
}

TEST_F(PicturesAgainstTheDevServerTest, AnAddressThatIsNotTheWebsIsNeverFetched) {
    test::LogRecorder log;
    const std::string local =
        "file://" + (AppFolders::programFolder() / "assets/pictures/guest-avatar.png").string() + "?http://";
    const std::shared_ptr<Container> shown = ask(local);
    waitForTheEndOf(local, log);
    EXPECT_EQ(linesHolding(log, "only http and https addresses are fetched"), IRemoteImageManager::DEFAULT_TRIES) << log.all();
    EXPECT_EQ(shown->numChildren(), 0U);
    EXPECT_EQ(CacheUtil::readPicture(local), nullptr);
}

}  // namespace
}  // namespace rez
