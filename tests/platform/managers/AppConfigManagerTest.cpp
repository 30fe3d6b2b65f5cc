/*
 * Runs a MobileAppConfigManager through whole game runs over one temporary storage folder and
 * checks what it takes from login replies, what it writes, and what the next run finds again. A
 * GameRun holds the container, the encrypted store, the manager and a ConfigReader that follows
 * the values as bound users do. GameRun::login dispatches a reply as an event and then delivers
 * the pending bindings, so the reader is up to date when it returns. The fixture's start ends the
 * previous run before building the next, and only the storage folder and console pass from one to
 * the other.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/storage/AppFolders.hpp"
#include "engine/storage/EncryptedStore.hpp"
#include "engine/storage/FileIo.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/mobile/MobileAppConfigManager.hpp"
#include "platform/managers/web/gameActions/EGameActionName.hpp"
#include "platform/managers/web/gameActions/EGameActionType.hpp"
#include "platform/services/filesystem/FileSystemService.hpp"
#include "platform/support/ConsoleRecorder.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

using nlohmann::json;

/// Follows the configuration the way the game's components do, counting what reaches it.
class ConfigReader final : public Wireable {
public:
    // Listens from postConstruct, so a permission announced while a stored configuration is loaded
    // could be noticed too. The list staying empty after a restart relies on this.
    void postConstruct() override {
        events->listen(*this, PlatformEvent::ON_DEBUG_PERMISSION_AFFECTED,
                       [this](const DebugPermission& permission) { debugPermissions.push_back(permission.isDebug); });
    }
    // Ignores the value and counts the call, so a test can tell an unchanged list from one that
    // was announced again with the same content.
    void onLocations(const SharedJson&) { ++locationDeliveries; }

    // Without a callback the value is followed silently and read by dereferencing. Only the
    // locations below need their deliveries counted.
    Bound<bool> configReady{this, "ConfigManager", &AppConfigManager::configReady};
    Bound<bool> guestMode{this, "ConfigManager", &AppConfigManager::guestMode};
    Bound<std::optional<std::string>> userId{this, "ConfigManager", &AppConfigManager::userId};
    Bound<std::optional<std::string>> sessionId{this, "ConfigManager", &AppConfigManager::sessionId};
    Bound<std::optional<std::string>> srvScrt{this, "ConfigManager", &AppConfigManager::srvScrt};
    Bound<SharedJson> locations{this, "ConfigManager", &AppConfigManager::locations, &ConfigReader::onLocations};
    // The lobby follows the same list through its interface.
    Bound<SharedJson> lobbyLocations{this, "ConfigManager", &ILocationsConfig::locations};
    Inject<EventDispatcher> events{this};
    std::vector<bool> debugPermissions;
    int locationDeliveries = 0;
};

/// One run of the game: its own container, configuration holder and encrypted store over a storage
/// folder that outlives it.
struct GameRun {
    // The manager is built from the folders and the store, so both members are declared before it.
    // The app folder lies inside the storage folder, which means a search through the storage
    // covers it as well.
    GameRun(const std::filesystem::path& storage, test::ConsoleRecorder& console)
        : folders(storage / "app", storage), store(storage / "state.sealed"), config(folders, store, console) {
        container.add("ConfigManager", config);
        container.add("Reader", reader);
        // Loads what an earlier run has stored and wires the reader, so right after construction a
        // restarted run can already be asked for its guest mode.
        container.start();
    }

    void login(const Event<ServerReply>& event, const json& d) {
        // The server's payload sits under "d", so callers pass only the inner object. A test that
        // needs a reply without a proper "d" has to dispatch it itself.
        events.dispatch(event, ServerReply{std::make_shared<const json>(json{{"d", d}})});
        // Stands for the start of the next frame. Without it the bound values in the reader would
        // still be the earlier ones when login returns.
        container.bindings().deliverPending();
    }

    EventDispatcher events;
    FrameClock frames;
    WiringContainer container{events, frames};
    AppFolders folders;
    EncryptedStore store;
    MobileAppConfigManager config;
    ConfigReader reader;
};

// Null settings mean that the entry has no "settings" key at all, not a key holding null.
json feature(std::string_view id, bool enabled, json settings = nullptr) {
    json entry{{"id", id}, {"enabled", enabled}};
    if (!settings.is_null()) entry["settings"] = std::move(settings);
    return entry;
}

// A configuration with the cases the tests need: an enabled feature with nested settings, a
// disabled one without settings, and the name s5 twice with different rewards, to tell first from
// last. The "d" in it is the debug permission, unlike the "d" that wraps a reply.
json fullConfig() {
    return json{
        {"features", json::array({feature("general", true, {{"end_game_sequence", {{"end_game_timeout", 15}}}}),
                                  feature("betting", true, {{"tip", 5}}), feature("getMoreCoins", false)})},
        {"game_actions", json::array({
                             {{"name", "s5"}, {"type", "InGame"}, {"xp", 10}, {"coins", 1}},
                             {{"name", "s5"}, {"type", "InGame"}, {"xp", 20}, {"coins", 2}},
                             {{"name", "win_gc1"}, {"type", "EndGameWinner"}, {"xp", 30}, {"coins", 3}},
                         })},
        {"locations", json::array({{{"id", 1}, {"name", "Egypt Live"}}})},
        {"coins_bonus", {{"time_left", 300}, {"items", json::array({{{"classId", "coins"}, {"value", 50}}})}}},
        {"energy", json::object()},
        {"d", true},
    };
}

// The configuration is a parameter, so a test can change one part and keep the player, session and
// token the same.
json guestReply(json config = fullConfig()) {
    return json{{"uid", "u-17"},  {"s", "sess-A1"},       {"secret", "scrt-A1"},
                {"is_new", true}, {"token", "gt-7f3a9c"}, {"config", std::move(config)}};
}

/// Every file below the folder whose bytes contain the text.
std::vector<std::filesystem::path> filesHolding(const std::filesystem::path& folder, std::string_view text) {
    std::vector<std::filesystem::path> holding;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        if (FileSystemService::readFromFile(entry.path()).find(text) != std::string::npos) holding.push_back(entry.path());
    }
    return holding;
}

// Holds the folder and at most one run over it. The members' order matters: the folder comes first
// and is destroyed last, after the run whose files lie in it.
class AppConfigManagerTest : public test::QuietLogTest {
protected:
    GameRun& start() {
        // Ends the old run before the new one is built. With the assignment alone, both would
        // exist for a moment over the same files. References to the earlier run are invalid from
        // here on.
        _run.reset();
        _run = std::make_unique<GameRun>(_storage.path(), _console);
        return *_run;
    }
    std::filesystem::path configFile() const { return _storage / std::string(MobileAppConfigManager::CONFIG_FILE); }
    std::filesystem::path tokenFile() const { return _storage / std::string(MobileAppConfigManager::TOKEN_FILE); }

    test::TempFolder _storage;
    test::ConsoleRecorder _console;
    std::unique_ptr<GameRun> _run;
};

TEST_F(AppConfigManagerTest, FirstStartKnowsNothingAndSaysNothing) {
    test::LogRecorder log;
    GameRun& run = start();
    EXPECT_FALSE(run.config.configReady());
    EXPECT_FALSE(run.config.guestMode());
    // Before any configuration has arrived a lookup answers null without logging. Once features
    // are known, an unknown id logs an error, as a later test shows.
    EXPECT_EQ(run.config.getFeature("general"), nullptr);
    EXPECT_EQ(run.config.getGeneralFeature("end_game_sequence"), nullptr);
    EXPECT_EQ(run.config.coinsBonus(), std::nullopt);
    EXPECT_TRUE(log.lines().empty()) << log.all();
}

TEST_F(AppConfigManagerTest, GuestLoginReplySetsPlayerSessionAndConfiguration) {
    GameRun& run = start();
    run.login(PlatformEvent::GUEST_LOGIN_SUCCESS, guestReply());
    const AppConfigManager& config = run.config;

    EXPECT_EQ(*run.reader.userId, "u-17");
    EXPECT_EQ(*run.reader.sessionId, "sess-A1");
    EXPECT_EQ(*run.reader.srvScrt, "scrt-A1");
    EXPECT_TRUE(*run.reader.configReady);
    EXPECT_TRUE(*run.reader.guestMode);
    EXPECT_TRUE(config.isNewUser());
    EXPECT_TRUE(config.isDebug());
    EXPECT_EQ(config.guestToken(), "gt-7f3a9c");
    // Exactly one announcement with the value true, not merely a last value of true.
    EXPECT_EQ(run.reader.debugPermissions, std::vector<bool>{true});
    ASSERT_TRUE(*run.reader.locations);
    // The first star reads the bound value and the second the JSON it points to, hence the ASSERT
    // before it.
    EXPECT_EQ((**run.reader.locations)[0]["name"], "Egypt Live");
    // Compares the shared pointers, so both bindings must hand out the same list and not two equal
    // copies.
    EXPECT_EQ(*run.reader.lobbyLocations, *run.reader.locations);

    // The dictionaries keep the last of equal names, the typed lookup the first.
    EXPECT_EQ(config.inGameActions()->at("s5"), (GameActionReward{20, 2}));
    EXPECT_EQ(config.endGameActions()->at("win_gc1"), (GameActionReward{30, 3}));
    // Type and name must both match. The first s5 gives 10 xp here while the dictionary above
    // holds the second with 20, and s5 asked for as an EndGameWinner is not found.
    const GameActionVO* s5 = config.gameActions()->getAction(EGameActionType::InGame, EGameActionName::s5);
    ASSERT_NE(s5, nullptr);
    EXPECT_EQ(s5->xp, 10);
    EXPECT_EQ(config.gameActions()->getAction(EGameActionType::EndGameWinner, EGameActionName::s5), nullptr);
    EXPECT_EQ(config.coinsBonus(), CoinsBounsVO::create(300, "coins", 50));
    // An empty object is a value of its own and is not taken as missing.
    EXPECT_EQ(*config.energy(), json::object());

    // The login screen applies the same reply once more: nothing moves.
    run.config.setConfig(ServerReply{std::make_shared<const json>(json{{"d", guestReply()}})}, AppConfigManager::Login::Guest);
    // The two s5 entries share one key and win_gc1 belongs to the other dictionary, so one entry
    // is right, and applying the reply again must not add to it.
    EXPECT_EQ(config.inGameActions()->size(), 1U);
    EXPECT_EQ(config.guestToken(), "gt-7f3a9c");
    EXPECT_EQ(config.sessionId(), "sess-A1");
}

TEST_F(AppConfigManagerTest, NumericUserAndSessionIdsAreTakenAsText) {
    GameRun& run = start();
    json reply = guestReply();
    reply["uid"] = 1017;
    reply["s"] = 88001;
    run.login(PlatformEvent::GUEST_LOGIN_SUCCESS, reply);
    EXPECT_EQ(*run.reader.userId, "1017");
    EXPECT_EQ(*run.reader.sessionId, "88001");

    // A fraction is not turned into text, and the earlier "1017" does not stay either: the user id
    // becomes empty.
    reply["uid"] = 10.5;  // no id the back end would send
    run.login(PlatformEvent::GUEST_LOGIN_SUCCESS, reply);
    EXPECT_EQ(*run.reader.userId, std::nullopt);
}

// Checks both sides: no file in the storage folder contains the token, the session or its secret
// as plain bytes, yet the token can be read back through the encrypted store.
TEST_F(AppConfigManagerTest, NothingSecretIsKeptInTheClear) {
    start().login(PlatformEvent::GUEST_LOGIN_SUCCESS, guestReply());
    ASSERT_TRUE(FileIo::exists(configFile()));
    // Compares the whole file with the configuration, so any other field of the reply that was
    // written beside it would fail here.
    EXPECT_EQ(json::parse(FileSystemService::readFromFile(configFile())), fullConfig()) << "the configuration alone";
    for (const std::string_view secret : {"gt-7f3a9c", "sess-A1", "scrt-A1"}) {
        EXPECT_EQ(filesHolding(_storage.path(), secret), std::vector<std::filesystem::path>{}) << secret;
    }
    EXPECT_EQ(_run->store.read(MobileAppConfigManager::GUEST_TOKEN_KEY), json("gt-7f3a9c"));
}

TEST_F(AppConfigManagerTest, NextStartRunsFromTheStoredConfigurationAsTheSameGuest) {
    start().login(PlatformEvent::GUEST_LOGIN_SUCCESS, guestReply());
    // Created after the first login, so only what the second run logs is counted.
    test::LogRecorder log;
    GameRun& run = start();
    // Read before any delivery: guest mode is there from the wiring, while configReady is checked
    // on the reader only after deliverPending. The manager itself already answers true.
    EXPECT_TRUE(*run.reader.guestMode) << "bound users are wired with it";
    EXPECT_TRUE(run.config.configReady());
    run.container.bindings().deliverPending();
    EXPECT_TRUE(*run.reader.configReady) << "announced for the next frame";
    EXPECT_EQ(run.config.guestToken(), "gt-7f3a9c");
    EXPECT_EQ(run.config.getFeature("betting")->settings()->at("tip"), 5);
    // The dictionaries are rebuilt from the stored configuration with the same rule as at login,
    // so the last s5 with 20 xp wins again.
    EXPECT_EQ(run.config.inGameActions()->at("s5").xp, 20);
    EXPECT_EQ(run.config.coinsBonus(), CoinsBounsVO::create(300, "coins", 50));
    ASSERT_TRUE(*run.reader.locations);
    // A session, its secret, the user and the debug permission come only with a login.
    EXPECT_EQ(*run.reader.userId, std::nullopt);
    EXPECT_EQ(*run.reader.sessionId, std::nullopt);
    EXPECT_EQ(*run.reader.srvScrt, std::nullopt);
    EXPECT_FALSE(run.config.isDebug());
    EXPECT_TRUE(run.reader.debugPermissions.empty());
    EXPECT_EQ(log.count("ERROR"), 0U) << log.all();
}

// The same reply without a token has two meanings. Through GUEST_LOGIN_SUCCESS it leaves the guest
// as he is, and through SERVICE_LOGIN_SUCCESS it ends guest mode and deletes the stored token.
TEST_F(AppConfigManagerTest, RelogsRenewTheSessionAndOnlyASocialLoginWithoutTokenEndsGuestMode) {
    GameRun& run = start();
    run.login(PlatformEvent::GUEST_LOGIN_SUCCESS, guestReply());

    // Carries a different uid on purpose, to show that a relogin does not read it.
    run.login(PlatformEvent::GUEST_RELOGIN_SUCCESS, json{{"uid", "other"}, {"s", "sess-B2"}, {"secret", "scrt-B2"}});
    EXPECT_EQ(*run.reader.sessionId, "sess-B2");
    EXPECT_EQ(*run.reader.srvScrt, "scrt-B2");
    EXPECT_EQ(*run.reader.userId, "u-17") << "a relogin takes the session and the secret alone";
    EXPECT_TRUE(*run.reader.guestMode);

    json withoutToken = guestReply();
    withoutToken.erase("token");
    run.login(PlatformEvent::GUEST_LOGIN_SUCCESS, withoutToken);
    EXPECT_TRUE(*run.reader.guestMode) << "a guest reply without a token changes nothing";
    EXPECT_EQ(run.config.guestToken(), "gt-7f3a9c");

    run.login(PlatformEvent::SERVICE_LOGIN_SUCCESS, withoutToken);
    EXPECT_FALSE(*run.reader.guestMode);
    EXPECT_EQ(run.config.guestToken(), std::nullopt);
    EXPECT_FALSE(run.store.has(MobileAppConfigManager::GUEST_TOKEN_KEY));
    // Must stay the last step, because start destroys the run that the local reference points to.
    EXPECT_FALSE(start().config.guestMode()) << "and stays ended at the next start";
}

// The two calls are separate. removeGuest drops the token from memory and store, and removeLogin
// deletes the configuration file but leaves the loaded features, so its effect on configReady
// shows only at the next start.
TEST_F(AppConfigManagerTest, RemoveGuestAndRemoveLoginForgetWhatTheySay) {
    GameRun& run = start();
    run.login(PlatformEvent::GUEST_LOGIN_SUCCESS, guestReply());
    run.config.removeGuest();
    // guestMode is a bound value, so the reader learns of the change only with the next delivery,
    // while the store can be checked at once.
    run.container.bindings().deliverPending();
    EXPECT_FALSE(*run.reader.guestMode);
    EXPECT_FALSE(run.store.has(MobileAppConfigManager::GUEST_TOKEN_KEY));

    run.config.removeLogin();
    EXPECT_FALSE(FileIo::exists(configFile()));
    EXPECT_NE(run.config.getFeature("general"), nullptr) << "the configuration in memory stays";
    EXPECT_FALSE(start().config.configReady());
}

// The old file is read once at the start, its token goes into the encrypted store and the file is
// deleted. The second start has no such file any more, so its guest mode can come only from the
// store.
TEST_F(AppConfigManagerTest, TokenFileOfAnOlderBuildMovesIntoTheEncryptedStore) {
    // Written through the FileSystemService, whose form the manager can read. The next test puts
    // the bare text there with FileIo::writeAtomic, which the manager cannot.
    FileSystemService::writeToFile(tokenFile(), "gt-old-42");
    GameRun& run = start();
    EXPECT_TRUE(*run.reader.guestMode);
    EXPECT_EQ(run.config.guestToken(), "gt-old-42");
    EXPECT_FALSE(FileIo::exists(tokenFile()));
    EXPECT_EQ(filesHolding(_storage.path(), "gt-old-42"), std::vector<std::filesystem::path>{});
    EXPECT_TRUE(start().config.guestMode()) << "the moved token serves the next start too";
}

TEST_F(AppConfigManagerTest, UnreadableTokenFileCostsGuestModeOnlyAndIsNotQuoted) {
    // The first content is not JSON, and the second is valid JSON but an object where a string is
    // expected. Both must end in the same single error without guest mode.
    for (const std::string_view content : {"gt-bare-token", "{\"t\":\"gt-bare-token\"}"}) {
        FileIo::writeAtomic(tokenFile(), content);
        test::LogRecorder log;
        GameRun& run = start();
        EXPECT_FALSE(run.config.guestMode()) << content;
        ASSERT_EQ(log.count("ERROR"), 1U) << log.all();
        EXPECT_TRUE(log.contains("Something wrong... Error: ")) << log.all();
        // The error text must not carry any of the file's content. A parser's message may quote
        // the input near the fault, so passing it on unchanged could put the token in the log.
        EXPECT_FALSE(log.contains("bare-token")) << log.all();
    }
}

// The store already holds a good token when the bad file appears. The file is reported once and
// deleted, and it neither replaces nor clears the stored token.
TEST_F(AppConfigManagerTest, AnUnreadableTokenFileGoesAndTheStoredTokenStillServes) {
    start().login(PlatformEvent::GUEST_LOGIN_SUCCESS, guestReply());
    FileIo::writeAtomic(tokenFile(), "gt-bare-token");
    {
        // The inner block ends this recorder before the next start, so the second recorder sees
        // only the lines of its own run.
        test::LogRecorder log;
        GameRun& run = start();
        EXPECT_TRUE(run.config.guestMode());
        EXPECT_EQ(run.config.guestToken(), "gt-7f3a9c");
        EXPECT_EQ(log.count("ERROR"), 1U) << log.all();
    }
    EXPECT_FALSE(FileIo::exists(tokenFile()));
    // Looks for a copy under the same name with ".damaged" added. Setting the file aside in that
    // way would leave its content readable on disk.
    std::filesystem::path aside = tokenFile();
    aside += ".damaged";
    EXPECT_FALSE(FileIo::exists(aside)) << "nothing of it is kept in the clear";

    test::LogRecorder log;
    EXPECT_TRUE(start().config.guestMode());
    EXPECT_EQ(log.count("ERROR"), 0U) << "the next start finds nothing to report: " << log.all();
}

TEST_F(AppConfigManagerTest, UnreadableStoredConfigurationLeavesTheGameWithout) {
    // A cut-off document. The 101 in the expected message is the parse error's id in
    // nlohmann::json.
    FileIo::writeAtomic(configFile(), "{\"features\": [");
    test::LogRecorder log;
    GameRun& run = start();
    EXPECT_FALSE(*run.reader.configReady);
    EXPECT_TRUE(log.contains("Something wrong... Error: 101 parse_error")) << log.all();
}

// Without "game_actions" a later configuration is applied only in part. The session is renewed,
// features are merged by id and the in-game dictionary is emptied, but locations, bonus and typed
// actions keep their earlier values.
TEST_F(AppConfigManagerTest, ConfigurationWithoutGameActionsKeepsLocationsAndBonusAndAnnouncesThemNot) {
    GameRun& run = start();
    run.login(PlatformEvent::SERVICE_LOGIN_SUCCESS, guestReply());
    // Taken after the first login, whose own delivery must not be counted.
    const int locationDeliveries = run.reader.locationDeliveries;

    json later = json{{"features", json::array({feature("general", false), feature("rate_us", true, {{"prize", 10}})})},
                      {"locations", json::array({{{"id", 9}}})},
                      {"coins_bonus", {{"time_left", 5}, {"items", json::array({{{"classId", "coins"}, {"value", 1}}})}}}};
    json reply = guestReply(later);
    reply["s"] = "sess-C3";
    run.login(PlatformEvent::SERVICE_LOGIN_SUCCESS, reply);

    EXPECT_EQ(_console.lines.back(), "AppConfigManager.setConfig: SERVER DATA CONFIG GAME ACTIONS IS EMPTY!");
    EXPECT_EQ(*run.reader.sessionId, "sess-C3");
    EXPECT_NE(run.config.getFeature("rate_us"), nullptr);
    EXPECT_NE(run.config.getFeature("betting"), nullptr) << "a feature the later configuration lacks stays";
    EXPECT_FALSE(run.config.getFeature("general")->enabled()) << "one it has is replaced";
    // Still id 1 of the first configuration, not the 9 just sent. In the same way the bonus stays
    // at 50 and does not become 1.
    EXPECT_EQ((**run.reader.locations)[0]["id"], 1);
    EXPECT_EQ(run.reader.locationDeliveries, locationDeliveries);
    EXPECT_EQ(run.config.coinsBonus()->value, 50);
    EXPECT_TRUE(run.config.inGameActions()->empty());
    EXPECT_NE(run.config.gameActions(), nullptr) << "the typed actions stay as they were";
}

// The first login sets a complete bonus of 50, and each case then sends an incomplete one. The
// earlier record must survive every time, and only the null bonus is reported in the log.
TEST_F(AppConfigManagerTest, CoinsBonusTakesOnlyACompleteRecord) {
    struct Case {
        const char* name;
        json bonus;
        bool asserted;
    };
    const Case cases[] = {
        {"without items", {{"time_left", 300}}, false},
        {"with no item", {{"time_left", 300}, {"items", json::array()}}, false},
        {"without time", {{"items", json::array({{{"classId", "coins"}, {"value", 9}}})}}, false},
        {"null", nullptr, true},
    };
    GameRun& run = start();
    run.login(PlatformEvent::SERVICE_LOGIN_SUCCESS, guestReply());
    for (const Case& c : cases) {
        json config = fullConfig();
        config["coins_bonus"] = c.bonus;
        // A new recorder for each case, so a message from one case cannot satisfy or spoil the
        // check of another.
        test::LogRecorder log;
        run.login(PlatformEvent::SERVICE_LOGIN_SUCCESS, guestReply(config));
        EXPECT_EQ(run.config.coinsBonus(), CoinsBounsVO::create(300, "coins", 50)) << c.name;
        EXPECT_EQ(log.contains("Something is wrong  20160523075928. Error with coins_bonus in config"), c.asserted) << c.name;
    }
}

// Three ways of asking. getFeature finds an entry whether enabled or not, while
// enabledFeatureSettings and getGeneralFeature answer null for a feature that is off.
TEST_F(AppConfigManagerTest, FeatureLookupsAnswerOnlyForEnabledFeatures) {
    GameRun& run = start();
    json config = fullConfig();
    run.login(PlatformEvent::SERVICE_LOGIN_SUCCESS, guestReply(config));
    EXPECT_EQ(run.config.getGeneralFeature("end_game_sequence")->at("end_game_timeout"), 15);
    // The feature general is there and enabled but has no such key in its settings, so the answer
    // is null and not an exception.
    EXPECT_EQ(run.config.getGeneralFeature("game_settings"), nullptr);
    EXPECT_EQ(run.config.enabledFeatureSettings("betting")->at("tip"), 5);
    EXPECT_EQ(run.config.enabledFeatureSettings("getMoreCoins"), nullptr);

    test::LogRecorder log;
    EXPECT_EQ(run.config.getFeature("tournaments"), nullptr);
    ASSERT_EQ(log.lines().size(), 1U);
    EXPECT_EQ(log.lines()[0].level, "ERROR");
    // The ids are listed by name and not in the order of the configuration, the disabled
    // getMoreCoins is among them, and the separator also follows the last one.
    EXPECT_EQ(log.lines()[0].message,
              "AppConfigManager.getFeature(tournaments) THERE IS NO FEATURE WITH ID. availableFeature=[betting, general, "
              "getMoreCoins, ]");

    // The first entry of fullConfig is general. Its settings are still in the reply, so null can
    // come only from the enabled flag.
    config["features"][0]["enabled"] = false;
    run.login(PlatformEvent::SERVICE_LOGIN_SUCCESS, guestReply(config));
    EXPECT_EQ(run.config.getGeneralFeature("end_game_sequence"), nullptr) << "general present but off";
}

TEST_F(AppConfigManagerTest, RepliesWithoutDataOrConfigurationKeepTheEarlierState) {
    GameRun& run = start();
    run.login(PlatformEvent::SERVICE_LOGIN_SUCCESS, guestReply());
    // Three replies without usable data: no JSON at all, an object without "d", and a "d" that is
    // an array. None may touch the user or guest mode.
    for (const SharedJson& empty :
         {SharedJson(), std::make_shared<const json>(json{{"c", 1}}), std::make_shared<const json>(json{{"d", json::array()}})}) {
        // Dispatched directly, because login would wrap the value in a "d" of its own.
        run.events.dispatch(PlatformEvent::SERVICE_LOGIN_SUCCESS, ServerReply{empty});
        EXPECT_EQ(_console.lines.back(), "AppConfigManager.setConfig: SERVER DATA IS EMPTY!");
        EXPECT_EQ(run.config.userId(), "u-17");
        EXPECT_TRUE(run.config.guestMode());
    }

    // Removed first so that a write would be noticed: the file must still be missing after a reply
    // that brings no configuration.
    FileSystemService::deleteFile(configFile());
    run.login(PlatformEvent::SERVICE_LOGIN_SUCCESS, json{{"uid", "u-18"}, {"s", "sess-D4"}, {"token", "gt-new"}});
    EXPECT_EQ(_console.lines.back(), "AppConfigManager.setConfig: SERVER DATA CONFIG IS EMPTY!");
    // With data but no configuration the reply is used in part. The user id and token are taken,
    // while the session sent along with them is not.
    EXPECT_EQ(*run.reader.userId, "u-18");
    EXPECT_EQ(run.config.guestToken(), "gt-new");
    EXPECT_EQ(*run.reader.sessionId, "sess-A1") << "session, secret and configuration stay";
    EXPECT_TRUE(*run.reader.configReady);
    EXPECT_FALSE(FileIo::exists(configFile()));
}

}  // namespace
}  // namespace rez
