/*
 * Runs the device's asset manager against a development server on loopback and checks what it
 * downloads, stores, reports and falls back on. A fixture first chooses the hosted set and whether
 * the app folder ships it; addComponents() then builds the manager over that app folder and an
 * empty storage folder. Tests set faults or changed hashes through admin(), call start(), and
 * compare the events gathered in the trail and the files in storage with what is hosted.
 * trail.take() is called after each start, so that each comparison covers one start only.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "backend/DevBackEndFixture.hpp"
#include "engine/codec/Digest.hpp"
#include "engine/display/Texture.hpp"
#include "platform/helpers/AssetsPromiseHelper.hpp"
#include "platform/support/AssetsFixture.hpp"
#include "platform/utils/common/ScreenBkgUtil.hpp"
#include "platform/vo/assets/AssetVO.hpp"
#include "support/LoopbackSocket.hpp"

namespace rez::test {
namespace {

namespace fs = std::filesystem;
using Trail = std::vector<std::string>;

// AssetsPromiseHelper is told which events to send on success and on failure, so the tests hand it
// two of their own and listen for just these.
constexpr Event<> ALL_LOADED{"every token loaded"};
constexpr Event<> SOME_FAILED{"some token failed"};

/// The asset component of a device against the development server, which hosts an asset set over loopback. The
/// device's app folder either ships the hosted set, as the game beside its server does, or holds none.
class AssetsAgainstTheDevServerTest : public DevBackEndFixture {
protected:
    /// The hosted set: the folder that holds cnfs/, textures/, sounds/ and spreads/.
    void host(const fs::path& assets, bool shipped) {
        _hosted = assets;
        // Asset paths begin with "assets/", so the app root is the parent of the hosted folder:
        // with a set in /x/assets, the path assets/sounds/a.mp3 is found below /x. The hosted
        // folder must therefore be named "assets". The fixtures call host() in their constructors,
        // because addComponents() reads _appRoot when it builds the folders.
        _appRoot = shipped ? assets.parent_path() : _device / "app";
        _backend.assets().serveFrom(assets);
    }

    void addComponents(WiringContainer& wiring) override {
        AsyncURLRequestManager::setApiUrl(apiUrl());
        // The folders and the manager are optionals because the app root and the server's port are
        // not known when the members are constructed. The folders come first, as the manager is
        // built from them.
        _folders.emplace(_appRoot, _device / "storage");
        manager.emplace(*_folders, "http://127.0.0.1:" + std::to_string(_port), &_fetcher);
        wiring.add("AsyncUrlManager", _urlManager);
        wiring.add("NetworkManager", _connectivity);
        wiring.add("ApplicationVersionController", _forceUpdate);
        wiring.add("AssetsManager", *manager);
        trail.listenOn(events);
    }
    // Requests are cleaned up while the base fixture is still in place. The API address is static
    // and would otherwise carry over into the next test, so it is emptied at the end.
    void TearDown() override {
        _urlManager.cleanAll();
        DevBackEndFixture::TearDown();
        AsyncURLRequestManager::setApiUrl("");
    }

    void start(bool force = false) {
        manager->fetchAssetConfig(force);
        settle();
    }
    void settle() { settleAssets(*transport, manager->assetStore()); }
    // Moves frame time on by the whole polling delay in one step, so a waiting retry falls due
    // without the test sleeping, then lets its transfers finish.
    void afterRetryDelay() {
        frames.advanceTime(MultipleAssetsLoader::SERVER_POLLING_TIMEOUT);
        settle();
    }

    fs::path storage() const { return _device / "storage"; }
    // Reads from the storage folder only, never from the app folder. The tests take an empty
    // result to mean that the file was not downloaded.
    std::optional<std::string> stored(const std::string& relative) const { return FileIo::read(storage() / relative); }
    std::optional<std::string> hostedFile(const AssetVO& asset) const {
        return FileIo::read(_hosted.parent_path() / asset.path());
    }
    std::string configPath() const { return fmt::format("assets/cnfs/{}_AssetsConfig.json", environment->density()); }
    // Gives an empty string both when no configuration is stored and when the stored one has no
    // "h", so a non-empty result proves that a configuration with a hash was written.
    std::string storedHash() const {
        const auto text = stored(configPath());
        return text ? nlohmann::json::parse(*text).value("h", "") : "";
    }
    static long countOf(const Trail& trail, const std::string& name) { return std::count(trail.begin(), trail.end(), name); }

    // Members are destroyed in reverse order: the manager goes before the fetcher and the folders
    // it was given, and the temporary folder goes last. Keep this order when adding members.
    TempFolder _device;
    fs::path _hosted;
    fs::path _appRoot;
    std::optional<AppFolders> _folders;
    HttpByteFetcher _fetcher{*transport};
    AsyncURLRequestManager _urlManager;
    ConnectivityStub _connectivity;
    ForceUpdateStub _forceUpdate;
    std::optional<MobileAssetsManager> manager;
    AssetTrail trail;
};

/// The set that the build made: what the game ships and the development server hosts.
class BuiltSet : public AssetsAgainstTheDevServerTest {
protected:
    static fs::path built() { return REZ_BUILT_ASSETS; }
};

// Ships nothing, so each local file of the built set has to come from the server.
class FreshDevice : public BuiltSet {
protected:
    FreshDevice() { host(built(), false); }
};

// Ships the same folder that the server hosts, so the shipped files match the served configuration
// from the first start.
class ShippingDevice : public BuiltSet {
protected:
    ShippingDevice() { host(built(), true); }
};

// Goes through four starts on one device: a refused one, its retry that downloads the set, one
// with nothing to do, and one after a single hash has changed.
TEST_F(FreshDevice, DownloadsTheWholeSetOnceThenNothingThenTheOneFileThatChanged) {
    // No server at first: nothing is here to start from, so the start is retried.
    ASSERT_EQ(admin({{"status", 503}, {"method", "gas"}}), 200);
    start();
    EXPECT_EQ(trail.take(), Trail{"assets_loading_failed"});
    ASSERT_TRUE(manager->retryWaiting());

    // Nothing clears the 503 before this, so the test counts on the first start having used it up.
    afterRetryDelay();
    const Trail first = trail.take();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back(), "assets_loaded");
    const std::vector<AssetVO> served = manager->assetsToRead();
    ASSERT_FALSE(served.empty());
    // Only local assets are downloaded, and each must report progress once: four local files would
    // give four "loading" entries, the last of them 1.00. The prefix does not match
    // "assets_loading_resume", which starts with "assets".
    const long local = std::count_if(served.begin(), served.end(), [](const AssetVO& asset) { return !asset.isRemote(); });
    EXPECT_EQ(countOf(first, "loading assets 1.00"), 1);
    EXPECT_EQ(std::count_if(first.begin(), first.end(), [](const std::string& name) { return name.starts_with("loading"); }),
              local);
    for (const AssetVO& asset : served) {
        if (asset.isRemote()) continue;
        EXPECT_EQ(stored(asset.path()), hostedFile(asset)) << asset.path();
    }
    const std::string firstHash = storedHash();
    EXPECT_FALSE(firstHash.empty());

    start();
    EXPECT_EQ(trail.take(), (Trail{"assets_loading_resume", "assets_loaded"})) << "nothing changed, nothing comes";

    // Refers into the test's own copy of the list, so it stays valid when the next start replaces
    // the manager's list.
    const AssetVO& changed = served.front();
    // The server is given the bare file name, the part after the last slash: assets/sounds/a.mp3
    // becomes a.mp3.
    ASSERT_EQ(admin({{"asset", changed.path().substr(changed.path().rfind('/') + 1)}, {"change_hash", true}}), 200);
    start();
    // With one file to fetch, progress goes straight to 1.00.
    EXPECT_EQ(trail.take(), (Trail{"assets_loading_resume", "loading assets 1.00", "assets_loaded"}));
    EXPECT_EQ(stored(changed.path()), hostedFile(changed));
    EXPECT_NE(storedHash(), firstHash);
}

// The first half shows that a shipped set needs neither download nor storage; the second loads the
// tokens, which can then come only from the app folder.
TEST_F(ShippingDevice, FindsEveryFileShippedAndLoadsEachTokenFromThere) {
    start();
    EXPECT_EQ(trail.take(), (Trail{"assets_loading_resume", "assets_loaded"}));
    EXPECT_EQ(fileNamesBelow(storage()), std::vector<std::string>{}) << "nothing is downloaded or written";

    std::vector<std::string> tokens;
    // Several files can share a token, as a picture and its atlas description do, so each token is
    // collected once.
    for (const AssetVO& asset : manager->assetsToRead()) {
        // Layouts are read as files by the card game, never by token.
        if (!asset.path().starts_with("assets/spreads") && std::find(tokens.begin(), tokens.end(), asset.token()) == tokens.end())
            tokens.push_back(asset.token());
    }
    ASSERT_FALSE(tokens.empty());
    Trail outcome;
    Owner listener;
    // The listeners are in place before the promise starts, so an outcome sent at once is not
    // missed. Expecting exactly one "loaded" also rules out a repeated event or a failure beside
    // it.
    events.listen(listener, ALL_LOADED, [&] { outcome.emplace_back("loaded"); });
    events.listen(listener, SOME_FAILED, [&] { outcome.emplace_back("failed"); });
    AssetsPromiseHelper promise("EveryScreen", tokens, ALL_LOADED, SOME_FAILED, *manager, events);
    promise.start();
    settle();
    EXPECT_EQ(outcome, Trail{"loaded"});
}

TEST_F(ShippingDevice, EveryLocationOfTheServerFindsItsTableBackgroundAndMusicByTheirTokens) {
    start();
    std::vector<std::string> tokens;
    // Tokens are stored in pairs, the background at an even index and the music right after it.
    // The loop below steps by two and reads i and i + 1, so both must be pushed for each location.
    for (const nlohmann::json& location : _backend.design().locations()) {
        tokens.push_back(location["attributes"]["background"]);
        tokens.push_back(location["attributes"]["token"].get<std::string>() + "_music");
    }
    Trail outcome;
    Owner listener;
    events.listen(listener, ALL_LOADED, [&] { outcome.emplace_back("loaded"); });
    events.listen(listener, SOME_FAILED, [&] { outcome.emplace_back("failed"); });
    AssetsPromiseHelper promise("GameScreen", tokens, ALL_LOADED, SOME_FAILED, *manager, events);
    promise.start();
    settle();
    ASSERT_EQ(outcome, Trail{"loaded"});

    const float width = static_cast<float>(environment->width());
    for (std::size_t i = 0; i < tokens.size(); i += 2) {
        SCOPED_TRACE(tokens[i]);
        // A picture of its own, which the table reads with getTexture, not an atlas.
        const std::shared_ptr<Texture> background = manager->getTexture(tokens[i]);
        ASSERT_TRUE(background);
        EXPECT_EQ(manager->getTextureAtlas(tokens[i]), nullptr);
        // It covers the tallest screen (4:3) and a wide one (16:9) at this width without being enlarged.
        for (const float height : {width * 3 / 4, width * 9 / 16}) {
            // A scale above 1 would mean enlarging the picture. For a width of 1024 the heights
            // tried are 768 and 576; the small allowance absorbs float rounding.
            EXPECT_LE(ScreenBkgUtil::coverScale(background->width(), background->height(), width, height), 1.0f + 1e-4f);
        }
        EXPECT_TRUE(manager->getSound(tokens[i + 1])) << tokens[i + 1];
    }
}

/// A small hosted set written by the test: an atlas, a sound and a layout, listed as the packer lists them.
class SmallSet : public AssetsAgainstTheDevServerTest {
protected:
    // The files and their configuration are written before the folder is hosted. The set lies
    // inside the device's temporary folder, so it is removed with it. The sound is only compared
    // or counted as a file here, never played, so its content need not be real audio.
    explicit SmallSet(bool shipped) {
        const std::string density = environment->density();
        write(fmt::format("textures/en/{}/cards.png", density), tinyPng(7));
        write(fmt::format("textures/en/{}/cards.xml", density), atlasXml("cards"));
        write("sounds/draw_card.mp3", "ID3 not really a sound");
        write("spreads/tutorial-1.json", "{}");
        list({});
        host(_device / "hosted" / "assets", shipped);
    }

    void write(const std::string& relative, const std::string& bytes) {
        ASSERT_TRUE(FileIo::writeAtomic(_device / "hosted" / "assets" / relative, bytes));
    }
    /// Writes the hosted configuration of the small set's files, with `extra` entries after them.
    void list(const std::vector<nlohmann::json>& extra) {
        const std::string density = environment->density();
        nlohmann::json urls = nlohmann::json::array();
        for (const std::string& name :
             {std::string("cards.png"), std::string("cards.xml"), std::string("draw_card.mp3"), std::string("tutorial-1.json")}) {
            // The hash is made from the name and the density, not from the bytes, so rewriting a
            // file does not change it. A test that wants a changed file asks the server with
            // change_hash or lists another entry.
            const std::string hash = Digest::md5Hex(name + density).substr(0, 12);
            urls.push_back({{"lt", "embedded"},
                            {"url", fmt::format("/fl/assets/1.37.335/en/tablet/{}/{}?h={}", density, name, hash)},
                            {"upd", hash}});
        }
        for (const nlohmann::json& entry : extra) urls.push_back(entry);
        // The configuration's own hash covers the whole list of addresses, so an extra entry gives
        // a new "h" as well.
        write(fmt::format("cnfs/{}_AssetsConfig.json", density),
              nlohmann::json{{"h", Digest::md5Hex(urls.dump()).substr(0, 8)}, {"d", {{"version", "1.37.335"}, {"urls", urls}}}}
                  .dump());
    }
    std::string cardsPath() const { return fmt::format("assets/textures/en/{}/cards.png", environment->density()); }
    std::optional<std::string> hostedCards() const {
        return FileIo::read(_device / "hosted" / "assets" / "textures/en" / environment->density() / "cards.png");
    }
};

// All four files are shipped, so a test can change one hash and have just that file downloaded.
class ShippedSmallSet : public SmallSet {
protected:
    ShippedSmallSet() : SmallSet(true) {}
};

// Ships nothing, so the whole set must pass through the download and the storage folder.
class BareSmallSet : public SmallSet {
protected:
    BareSmallSet() : SmallSet(false) {}
};

// Each case makes cards.png the one file to download, spoils that download, checks that nothing is
// left of it, and lets the retry succeed.
TEST_F(ShippedSmallSet, AFailedDownloadLeavesNoFileAndTheRetryBringsIt) {
    // A null fault means that the trouble is on the device, not the server. An empty undo means
    // that the case relies on the first start using up the fault, since nothing else lifts it
    // before the retry.
    struct Case {
        const char* name;
        nlohmann::json fault;
        std::function<void()> undo;
    };
    const fs::path inTheWay = storage() / "assets" / "textures";
    const std::vector<Case> cases = {
        {"not found", {{"asset", "cards.png"}, {"status", 404}}, {}},
        {"server error", {{"asset", "cards.png"}, {"status", 500}}, {}},
        {"cut download", {{"asset", "cards.png"}, {"cut", true}}, {}},
        {"redirect to nothing", {{"asset", "cards.png"}, {"redirect", true}}, {}},
        {"host unavailable", {{"asset_host", 503}}, {}},
        {"unwritable storage", nullptr, [&] { FileIo::remove(inTheWay); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ASSERT_EQ(admin({{"clear", true}}), 200);
        fs::remove_all(storage());
        // Makes the shipped cards.png out of date, so it has to be downloaded. It follows the
        // clear, so that the clear cannot take it back.
        ASSERT_EQ(admin({{"asset", "cards.png"}, {"change_hash", true}}), 200);
        if (each.fault.is_null()) {
            // A file where the folder of the pictures must be: no picture can be written below it.
            ASSERT_TRUE(FileIo::writeAtomic(inTheWay, std::string_view("not a folder")));
        } else {
            ASSERT_EQ(admin(each.fault), 200);
        }
        start();
        const Trail failed = trail.take();
        ASSERT_FALSE(failed.empty());
        EXPECT_EQ(failed.back(), "assets_loading_failed");
        EXPECT_EQ(countOf(failed, "assets_loaded"), 0);
        EXPECT_FALSE(stored(cardsPath()));
        EXPECT_FALSE(stored(configPath())) << "the configuration vouches for no file that is not there";
        // The one name allowed is the blocking file of the last case, which the test wrote itself.
        // Other names, such as that of a partly written download, fail here.
        for (const std::string& name : fileNamesBelow(storage())) EXPECT_EQ(name, "textures") << "left behind: " << name;
        ASSERT_TRUE(manager->retryWaiting());

        // The obstacle has to go before the retry falls due, or the retry would fail in the same
        // way.
        if (each.undo) each.undo();
        afterRetryDelay();
        EXPECT_EQ(trail.take(), (Trail{"assets_loading_resume", "loading assets 1.00", "assets_loaded"}));
        EXPECT_EQ(stored(cardsPath()), hostedCards());
        EXPECT_FALSE(storedHash().empty());
    }
}

// The changed hash makes the first start download cards.png, so the storage folder holds a copy
// and a configuration. Both ways of losing the server must then end in "assets_loaded", with no
// retry waiting.
TEST_F(ShippedSmallSet, OfflineTheCacheServesWhatTheLastCompleteStartBrought) {
    ASSERT_EQ(admin({{"asset", "cards.png"}, {"change_hash", true}}), 200);
    start();
    ASSERT_EQ(trail.take().back(), "assets_loaded");
    const std::string hash = storedHash();

    struct Case {
        const char* name;
        std::function<void()> cutOff;
    };
    const std::vector<Case> cases = {
        {"back end answers 503",
         [&] {
             ASSERT_EQ(admin({{"status", 503}, {"method", "gas"}}), 200);
         }},
        {"connection refused", [] { ServerApiService::setApiUrl(fmt::format("http://127.0.0.1:{}/api", closedLoopbackPort())); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        each.cutOff();
        start();
        EXPECT_EQ(trail.take(), Trail{"assets_loaded"}) << "no failure is shown when every file is here";
        EXPECT_FALSE(manager->retryWaiting());
        ASSERT_EQ(manager->assetsToRead().size(), 4U);
        // The first listed asset is cards.png, which is both shipped and downloaded. The
        // downloaded copy must win, because the shipped one is out of date.
        EXPECT_EQ(manager->localFileOf(manager->assetsToRead().front()), storage() / cardsPath()) << "the downloaded copy";
        // A start without an answer must leave the stored configuration as it was, or the next
        // offline start would have nothing to rely on.
        EXPECT_EQ(storedHash(), hash);
    }
}

TEST_F(BareSmallSet, NoFileNameOrAddressFromTheServerReachesOutsideTheStorageFolder) {
    const std::string density = environment->density();
    // Lies beside the storage folder, with content different from that of the hosted cards.png, so
    // a copy of it would be noticed.
    ASSERT_TRUE(FileIo::writeAtomic(_device / "secret.png", tinyPng(9)));
    struct Case {
        const char* name;
        std::string url;
        bool starts;
    };
    // The first climb hides its slashes as %2F, so it looks like a single file name until it is
    // decoded; the second uses plain dot segments. The last entry gives a full web address on the
    // same server and must work, which shows that not every full address is turned down.
    const std::vector<Case> cases = {
        {"escaped climb", fmt::format("/fl/assets/1.37.335/en/tablet/{}/..%2F..%2F..%2Foutside.png?h=1", density), false},
        {"dotted climb", fmt::format("/fl/assets/1.37.335/en/tablet/{}/../../../../../../outside.png?h=1", density), false},
        {"local file", "file://" + (_device / "secret.png").string() + "?h=1&u=http://127.0.0.1/", false},
        {"own web address", fmt::format("http://127.0.0.1:{}/fl/assets/1.37.335/en/tablet/{}/cards.png?h=2", _port, density),
         true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        fs::remove_all(storage());
        // The tested address is listed after the four ordinary files, so a refused entry fails the
        // whole start although the others could be fetched.
        list({{{"lt", "embedded"}, {"url", each.url}}});
        start(true);
        const Trail outcome = trail.take();
        ASSERT_FALSE(outcome.empty());
        EXPECT_EQ(outcome.back(), each.starts ? "assets_loaded" : "assets_loading_failed");
        // Beside the hosted set and the secret, files lie only in the cache's own folders, and none is the secret.
        for (const auto& entry : fs::recursive_directory_iterator(_device.path())) {
            const std::string relative = fs::relative(entry.path(), _device.path()).string();
            // Paths are taken relative to the device folder, so the hosted set and the planted
            // file can be left out by name and the rest checked by prefix.
            if (!entry.is_regular_file() || relative.starts_with("hosted/") || relative == "secret.png") continue;
            EXPECT_TRUE(relative.starts_with("storage/assets/textures/en/" + density + "/") ||
                        relative.starts_with("storage/assets/sounds/") || relative.starts_with("storage/assets/spreads/") ||
                        relative.starts_with("storage/assets/cnfs/"))
                << relative;
            EXPECT_NE(entry.path().filename(), "secret.png") << "a local file was read as a download";
        }
        if (each.starts) {
            // The extra entry names the same file as the ordinary one, so whichever address was
            // used, the stored bytes must equal the hosted picture.
            EXPECT_EQ(stored(cardsPath()), hostedCards());
        }
    }
}

}  // namespace
}  // namespace rez::test
