#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>

#include "app/controllers/PermissionsRequestController.hpp"
#include "app/models/UserStatsModel.hpp"
#include "engine/storage/AppFolders.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/services/socialapi/MobileFacebookService.hpp"
#include "platform/support/ApiServiceFixture.hpp"
#include "platform/support/ScriptedSocialNetwork.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"
#include "platform/utils/mobile/AppDescriptorUtil.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {

/// The social side as the game wires it: the real configuration, player model, social service on a scripted network
/// and permissions controller, the real back-end client on a scripted back end, and the settings store in a fresh
/// folder. Derived fixtures add the components they test in `addSocialComponents`.
class SocialRig : public ApiServiceFixture {
protected:
    static constexpr std::int64_t MONTH_MS = 30LL * 24 * 3600 * 1000;

    SocialRig() {
        SharedObjectUtil::name = "qrl_rezavovov";
        SharedObjectUtil::localPath = _settings.path();
    }
    ~SocialRig() override {
        SharedObjectUtil::name.clear();
        SharedObjectUtil::localPath.reset();
    }

    void addComponents(WiringContainer& wiring) final {
        wiring.add("ConfigManager", config);
        wiring.add("ApiServiceExt", _apiExt);
        wiring.add("StatsModel", _stats);
        wiring.add("AppDescriptor", _descriptor);
        wiring.add("SocialService", social);
        wiring.add("PermissionsController", permissions);
        addSocialComponents(wiring);
    }
    virtual void addSocialComponents(WiringContainer&) {}

    /// Answers the permissions read in flight with these records {permission, status}.
    void answerPermissions(const nlohmann::json& records) {
        ASSERT_FALSE(network.graphCalls.empty());
        ASSERT_EQ(network.graphCalls.back().path, "me/permissions");
        network.reply({{"data", records}});
    }
    /// A social login on the network, answered with the permissions read it leads to.
    void networkLogin(const nlohmann::json& permissions) {
        network.logIn(_clock.epochMs() + MONTH_MS);
        answerPermissions(permissions);
    }
    static nlohmann::json granted(std::initializer_list<const char*> names, const char* status = "granted") {
        nlohmann::json list = nlohmann::json::array();
        for (const char* name : names) list.push_back({{"permission", name}, {"status", status}});
        return list;
    }

    ScriptedSocialNetwork network;
    AppConfigManager config{console};
    MobileFacebookService social{&network, "https://social.example.test/apps/"};
    PermissionsRequestController permissions;

private:
    TempFolder _settings;
    ServerApiExt _apiExt;
    UserStatsModel _stats;
    AppDescriptorUtil _descriptor{AppFolders::programFolder() / AppDescriptorUtil::FILE_NAME};
};

}  // namespace rez::test
