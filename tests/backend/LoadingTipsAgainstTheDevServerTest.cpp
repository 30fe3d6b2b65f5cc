/*
 * Checks that loading tips travel from the server into the settings store and from there to the
 * text the controller shows. Two routes are covered: the tips that come with a login, and a later
 * push that the idle client fetches with its events. Both tests watch the store to learn when the
 * tips have arrived and only then ask the controller.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>

#include "app/controllers/LoadingTipsController.hpp"
#include "backend/DevBackEndFixture.hpp"
#include "engine/core/Random.hpp"
#include "platform/services/serverapi/ApiLoginInfo.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

using nlohmann::json;

/// The tips controller with the back-end client against the development server, over a fresh settings store.
class LoadingTipsAgainstTheDevServerTest : public test::DevBackEndFixture {
protected:
    // The store's name and path are static, so they are set in the constructor, which runs before
    // SetUp wires the controller.
    LoadingTipsAgainstTheDevServerTest() {
        SharedObjectUtil::name = "qrl_rezavovov";
        SharedObjectUtil::localPath = _settings.path();
    }
    // Static values would outlive this test and leave later ones pointing at a folder that is
    // removed with the fixture.
    ~LoadingTipsAgainstTheDevServerTest() override {
        SharedObjectUtil::name.clear();
        SharedObjectUtil::localPath.reset();
    }
    void addComponents(WiringContainer& container) override {
        container.add(_random);
        container.add("LoadingTipsController", tips);
    }
    static std::optional<json> stored() { return SharedObjectUtil::read("LoadingTips"); }

    test::TempFolder _settings;
    Random _random{3};
    LoadingTipsController tips;
};

TEST_F(LoadingTipsAgainstTheDevServerTest, ALoginBringsTheTipsThatTheNextStartShows) {
    EXPECT_EQ(tips.getTip(), "Installing game...");
    api.guestLogin("");
    ASSERT_TRUE(pumpUntil([] { return stored().has_value(); })) << "no tips came with the login";
    const json& design = _backend.design().loadingTips();
    EXPECT_EQ(*stored(), design);
    const std::string tip = tips.getTip();
    // Which tip is picked depends on the random source, so the test asks only that it be one of
    // the design's.
    EXPECT_NE(std::find(design.begin(), design.end(), tip), design.end()) << tip;
}

TEST_F(LoadingTipsAgainstTheDevServerTest, TipsPushedLaterReplaceTheStoredOnes) {
    api.guestLogin("");
    // Waits for the login's own tips first, so that what is seen after the push is a real
    // replacement.
    ASSERT_TRUE(pumpUntil([this] { return api.loginInfo() && stored().has_value(); }));
    const std::string uid = api.loginInfo()->userId();
    ASSERT_EQ(admin({{"push", {{"uid", uid}, {"t", "upd_lt"}, {"d", {{"tips", {"Kings and aces are neighbours"}}}}}}}), 200);
    // Idle long enough, the client asks for its events.
    _clock.advance(16'000);
    // The braces make a JSON array of one text, not a bare text; with a single tip stored, the
    // pick below has only one outcome.
    ASSERT_TRUE(pumpUntil([] { return stored() == json{"Kings and aces are neighbours"}; })) << stored().value_or(json()).dump();
    EXPECT_EQ(tips.getTip(), "Kings and aces are neighbours");
}

}  // namespace
}  // namespace rez
