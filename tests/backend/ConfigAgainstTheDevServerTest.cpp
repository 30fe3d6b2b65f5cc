/*
 * Logs in twice against the development server with a configuration manager that keeps its state
 * in a temporary folder. The first login, as a new guest, has to fill the configuration completely
 * and leave no session secret readable on disk. A second manager, built over the same folders and
 * the same sealed file, then stands for the next start of the game: it has to find the guest token
 * there, and logging in with that token has to lead back to the same player.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "backend/DevBackEndFixture.hpp"
#include "engine/storage/AppFolders.hpp"
#include "engine/storage/EncryptedStore.hpp"
#include "platform/enums/ConfigFeaturesEnum.hpp"
#include "platform/managers/mobile/MobileAppConfigManager.hpp"
#include "platform/services/filesystem/FileSystemService.hpp"
#include "platform/services/serverapi/ApiLoginInfo.hpp"
#include "platform/support/LogRecorder.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

/// Every file below the folder whose bytes contain the text.
std::vector<std::filesystem::path> filesHolding(const std::filesystem::path& folder, const std::string& text) {
    std::vector<std::filesystem::path> holding;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // The recursive walk also yields the folders themselves, which have no bytes to read.
        if (!entry.is_regular_file()) continue;
        if (FileSystemService::readFromFile(entry.path()).find(text) != std::string::npos) holding.push_back(entry.path());
    }
    return holding;
}

class ConfigAgainstTheDevServerTest : public test::DevBackEndFixture {
protected:
    void addComponents(WiringContainer& container) override { container.add("ConfigManager", _config); }

    // An ASSERT in a helper leaves only the helper, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void loginWith(const std::string& token) {
        api.guestLogin(token);
        ASSERT_TRUE(pumpUntil([this] { return api.sessionID().has_value(); }));
        settle();
        nextFrame();
    }

    // Declared first because the three members below are built from its path; members are
    // destroyed in reverse, so the folder outlives them.
    test::TempFolder _storage;
    AppFolders _folders{_storage / "app", _storage.path()};
    EncryptedStore _secureStore{_storage / "state.sealed"};
    MobileAppConfigManager _config{_folders, _secureStore, console};
};

TEST_F(ConfigAgainstTheDevServerTest, AGuestsConfigurationArrivesWholeAndTheNextRunIsTheSamePlayer) {
    // Recording starts before the login, so whatever the configuration logs while it is being
    // filled is caught too.
    test::LogRecorder log;
    ASSERT_NO_FATAL_FAILURE(loginWith(""));
    ASSERT_TRUE(_config.configReady());
    EXPECT_TRUE(_config.guestMode());
    EXPECT_EQ(_config.guestToken(), api.loginInfo()->accessToken());
    EXPECT_EQ(_config.userId(), api.loginInfo()->userId());
    EXPECT_EQ(_config.sessionId(), api.sessionID());
    ASSERT_TRUE(_config.srvScrt().has_value());

    // Every feature the game reads is there, so no lookup of the game's ends in an error report.
    for (const std::string_view id :
         {ConfigFeaturesEnum::GENERAL_FEATURE, ConfigFeaturesEnum::TUTORIAL_FEATURE, ConfigFeaturesEnum::TOURNAMENT_FEATURE,
          ConfigFeaturesEnum::DAILY_BONUS_FEATURE, ConfigFeaturesEnum::BETTING_FEATURE, ConfigFeaturesEnum::SHARING_FEATURE,
          ConfigFeaturesEnum::GET_MORE_COINS_FEATURE, ConfigFeaturesEnum::HELP_AND_SUPPORT_FEATURE, ConfigFeaturesEnum::RATE_US,
          ConfigFeaturesEnum::OUT_OF_COINS, ConfigFeaturesEnum::GAME_TIMERS, ConfigFeaturesEnum::OUT_OF_CARDS,
          ConfigFeaturesEnum::MESSAGECENTER_FEATURE, ConfigFeaturesEnum::INVITE_FEATURE}) {
        EXPECT_NE(_config.getFeature(id), nullptr) << id;
    }
    EXPECT_NE(_config.getGeneralFeature(ConfigFeaturesEnum::EGS_FEATURE), nullptr);
    EXPECT_FALSE(_config.inGameActions()->empty());
    EXPECT_FALSE(_config.endGameActions()->empty());
    EXPECT_TRUE(_config.coinsBonus().has_value());
    ASSERT_TRUE(_config.locations());
    EXPECT_TRUE(_config.locations()->is_array());
    for (const auto& line : log.lines()) EXPECT_NE(line.logger, "AppConfigManager") << line.message;

    const std::string token = *_config.guestToken();
    for (const std::string& secret : {token, *_config.sessionId(), *_config.srvScrt()}) {
        // The search covers the whole temporary folder, the sealed file included. Comparing with
        // an empty list rather than asking for emptiness lets a failure print the files concerned.
        EXPECT_EQ(filesHolding(_storage.path(), secret), std::vector<std::filesystem::path>{}) << "a secret in the clear";
    }

    // The next run finds the token where this one left it, and logs in as the same player.
    EncryptedStore nextStore(_storage / "state.sealed");
    // The first manager is still alive here, so the token must already be in the file and not wait
    // for a destructor to write it.
    const MobileAppConfigManager nextRun(_folders, nextStore, console);
    ASSERT_EQ(nextRun.guestToken(), token);
    // Copied before the second login, which fills the same manager again.
    const std::string uid = *_config.userId();
    ASSERT_NO_FATAL_FAILURE(loginWith(token));
    EXPECT_EQ(_config.userId(), uid);
    EXPECT_FALSE(_config.isNewUser());
}

}  // namespace
}  // namespace rez
