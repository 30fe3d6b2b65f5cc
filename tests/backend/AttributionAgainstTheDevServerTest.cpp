#include <gtest/gtest.h>

#include <string>

#include "backend/DevBackEndFixture.hpp"
#include "engine/services/IAttributionService.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/appsflyer/AppsFlyerController.hpp"
#include "platform/services/appsflyer/AppsFlyerService.hpp"
#include "platform/services/serverapi/ApiLoginInfo.hpp"
#include "standins/LocalAttributionService.hpp"

namespace rez {
namespace {

constexpr const char* ATTRIBUTION_KEY = "Rz4Kq8Wm2Tn6Vb9Xc3Ld7P";

class AttributionAgainstTheDevServerTest : public test::DevBackEndFixture {
protected:
    void addComponents(WiringContainer& container) override {
        container.add<IAttributionService>(_attribution);
        container.add("ConfigManager", _config);
        container.add("AppsFlyerService", _service);
        container.add("AppsFlyerController", _controller);
    }

    LocalAttributionService _attribution{_clock, ATTRIBUTION_KEY};
    AppConfigManager _config{console};
    AppsFlyerService _service;
    AppsFlyerController _controller{ATTRIBUTION_KEY};
};

TEST_F(AttributionAgainstTheDevServerTest, TheStandInsInstallSourceIsBookedForTheNewPlayer) {
    api.guestLogin("");
    ASSERT_TRUE(pumpUntil([this] { return api.sessionID().has_value(); }));
    settle();
    nextFrame();
    ASSERT_TRUE(_service.inited());
    EXPECT_EQ(_attribution.appUserId(), api.loginInfo()->userId());

    _clock.advance(0);  // the stand-in answers on a later turn
    settle();
    // The books number their players while the login carries the id as text; std::stoll throws if
    // that text does not start with a number.
    const auto source = _books.installSource(std::stoll(api.loginInfo()->userId()));
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(source->source, "development");
    EXPECT_EQ(source->affId, "local_install");
    EXPECT_TRUE(source->isNew);
}

}  // namespace
}  // namespace rez
