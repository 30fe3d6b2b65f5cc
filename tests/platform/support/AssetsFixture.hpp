#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/image/ImageCodec.hpp"
#include "engine/net/HttpByteFetcher.hpp"
#include "engine/net/LoopbackHttpServer.hpp"
#include "engine/storage/AppFolders.hpp"
#include "engine/storage/FileIo.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/mobile/MobileAssetsManager.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/IForceUpdateCheck.hpp"
#include "platform/support/ApiServiceFixture.hpp"
#include "platform/utils/common/http/AsyncURLRequestManager.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {

/// A connectivity flag that the test moves.
class ConnectivityStub final : public Wireable, public IConnectivity {
public:
    bool isConnected() const override { return _connected; }
    void set(bool connected) {
        _connected = connected;
        _bindings->announce(this, &IConnectivity::isConnected);
    }

private:
    bool _connected = true;
    Inject<BindingRegistry> _bindings{this};
};

/// The forced-update check, answering as the test says.
class ForceUpdateStub final : public Wireable, public IForceUpdateCheck {
public:
    bool needForceUpdate(const ServerReply& reply) override { return reply.reply && reply.reply->contains("update"); }
};

/// One file on the asset host: what it answers, or a body cut off halfway.
struct HostedFile {
    int status = 200;
    std::string body;
    bool cut = false;
};

/// The asset host on a loopback port: serves files by their name, whatever the folders, and keeps the paths asked.
class AssetHost {
public:
    AssetHost() {
        _server.routes().Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(_mutex);
            _asked.push_back(request.path);
            const std::string name = request.path.substr(request.path.rfind('/') + 1);
            const auto found = _files.find(name);
            if (found == _files.end()) {
                response.status = 404;
                response.set_content("not found", "text/plain");
                return;
            }
            const HostedFile file = found->second;
            response.status = file.status;
            if (!file.cut) {
                response.set_content(file.body, "application/octet-stream");
                return;
            }
            // Half of the promised length arrives, then the connection ends.
            response.set_content_provider(file.body.size(), "application/octet-stream",
                                          [body = file.body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                              sink.write(body.data(), body.size() / 2);
                                              return false;
                                          });
        });
        _server.start();
    }
    // The server's handlers read the hosted files: they must be done before those go.
    ~AssetHost() { _server.stop(); }
    AssetHost(const AssetHost&) = delete;
    AssetHost& operator=(const AssetHost&) = delete;

    std::string url() const { return _server.url(""); }
    void host(const std::string& name, HostedFile file) {
        std::lock_guard lock(_mutex);
        _files[name] = std::move(file);
    }
    std::vector<std::string> asked() {
        std::lock_guard lock(_mutex);
        return _asked;
    }
    void forget() {
        std::lock_guard lock(_mutex);
        _asked.clear();
    }

private:
    LoopbackHttpServer _server;
    std::mutex _mutex;
    std::map<std::string, HostedFile> _files;
    std::vector<std::string> _asked;
};

/// A file of a configuration: its name, its loading type and its content.
struct FixtureFile {
    std::string name;
    std::string content;
    std::string lt = "embedded";
};

/// A small picture, different for each seed, as the asset store reads it.
inline std::string tinyPng(std::uint8_t seed) {
    Bitmap bitmap(4, 4);
    bitmap.fill({seed, 40, 200, 255});
    const std::vector<std::uint8_t> bytes = ImageCodec::encodePng(bitmap);
    return std::string(bytes.begin(), bytes.end());
}

/// The asset component's events as a list of their names, "loading assets" with its ratio.
class AssetTrail {
public:
    void listenOn(EventDispatcher& events) {
        for (const auto event :
             {PlatformEvent::ASSETS_LOADED, PlatformEvent::ASSETS_LOADING_FAILED, PlatformEvent::ASSETS_LOADING_RESUME,
              PlatformEvent::REQUESTED_ASSET_LOADED, PlatformEvent::REQUESTED_ASSET_FAILED}) {
            events.listen(_listener, event, [this, event] { _names.emplace_back(event.name); });
        }
        events.listen(_listener, PlatformEvent::LOADING_ASSETS, [this](const LoadingProgress& progress) {
            _names.push_back(fmt::format("loading assets {:.2f}", progress.ratio));
        });
    }
    std::vector<std::string> take() { return std::exchange(_names, {}); }

private:
    Owner _listener;
    std::vector<std::string> _names;
};

/// Replies, downloads and decoded files come in, as frames take them, until nothing is on its way.
inline void settleAssets(HttpClient& transport, AssetStore& store) {
    for (int i = 0; i < 3000 && (transport.busy() || store.busy()); ++i) {
        transport.waitForActivity(20);
        transport.poll();
        store.awaitDecoded();
        store.poll();
    }
}

/// Every file name below the folder, temporary ones included, sorted.
inline std::vector<std::string> fileNamesBelow(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string atlasXml(const std::string& name) {
    return fmt::format(
        R"(<TextureAtlas imagePath="{}.png"><SubTexture name="{}-region" x="0" y="0" width="2" height="2"/></TextureAtlas>)",
        name, name);
}

/// The asset component wired with the back-end client, the parallel URL loader and the GPU asset store, over a
/// scripted back end and a loopback asset host, with an app folder and a storage folder of its own. The app folder
/// ships the embedded atlas; each test lays out the rest.
class AssetsFixture : public ApiServiceFixture {
protected:
    AssetsFixture() {
        density = environment->density();
        const std::string embedded = fmt::format("assets/embedded/{}/no-network-popup", density);
        writeApp(embedded + ".png", tinyPng(1));
        writeApp(embedded + ".xml", atlasXml("no-network-popup"));
    }

    void addComponents(WiringContainer& wiring) override {
        AsyncURLRequestManager::setApiUrl(backEnd.url());
        wiring.add("AsyncUrlManager", urlManager);
        wiring.add("NetworkManager", connectivity);
        wiring.add("ApplicationVersionController", forceUpdate);
        wiring.add("AssetsManager", manager);
        trail.listenOn(events);
    }
    void TearDown() override {
        // Closing the kept-alive connections first lets the loopback servers stop at once.
        urlManager.cleanAll();
        transport.reset();
        AsyncURLRequestManager::setApiUrl("");
        ApiServiceFixture::TearDown();
    }

    /// Replies, downloads and decoded files come in, as frames take them, until nothing is on its way.
    void settle() { settleAssets(*transport, manager.assetStore()); }
    void advanceFrames(double seconds) { frames.advanceTime(seconds); }

    static std::string hashOf(const std::string& content) {
        return fmt::format("{:012x}", std::hash<std::string>{}(content)&0xffffffffffffULL);
    }
    std::string urlOf(const FixtureFile& file) const {
        return fmt::format("/fl/assets/1.37.335/en/tablet/{}/{}?h={}", density, file.name, hashOf(file.content));
    }
    /// A full configuration document of these files.
    std::string configOf(const std::string& h, const std::vector<FixtureFile>& files) const {
        nlohmann::json urls = nlohmann::json::array();
        for (const FixtureFile& file : files)
            urls.push_back({{"lt", file.lt}, {"url", urlOf(file)}, {"upd", hashOf(file.content)}});
        return nlohmann::json{{"h", h}, {"d", {{"version", "1.37.335"}, {"urls", urls}}}}.dump();
    }
    /// The device path of a file: textures below the density, sounds and layouts in their folders.
    std::string pathOf(const std::string& name) const {
        if (name.ends_with(".mp3")) return "assets/sounds/" + name;
        if (name.ends_with(".json")) return "assets/spreads/" + name;
        return fmt::format("assets/textures/en/{}/{}", density, name);
    }
    std::string configPath() const { return fmt::format("assets/cnfs/{}_AssetsConfig.json", density); }

    void ship(const std::string& h, const std::vector<FixtureFile>& files) {
        writeApp(configPath(), configOf(h, files));
        for (const FixtureFile& file : files) {
            if (file.lt != "remote") writeApp(pathOf(file.name), file.content);
        }
    }
    void hostAll(const std::vector<FixtureFile>& files) {
        for (const FixtureFile& file : files) host.host(file.name, {200, file.content});
    }
    void writeApp(const std::string& relative, const std::string& content) {
        ASSERT_TRUE(FileIo::writeAtomic(appFolder / relative, content));
    }
    std::optional<std::string> stored(const std::string& relative) const { return FileIo::read(storageFolder / relative); }
    /// Every file name below the storage folder, temporary ones included.
    std::vector<std::string> storageFiles() const { return fileNamesBelow(storageFolder.path()); }
    void replyToGas(const std::string& body, int status = 200) { backEnd.script("gas", {status, body}); }
    /// The "h" of each "gas" request, "none" for a request without one.
    std::vector<std::string> gasHashes() const {
        std::vector<std::string> hashes;
        for (const nlohmann::json& envelope : backEnd.received("gas")) hashes.push_back(envelope.value("h", "none"));
        return hashes;
    }
    std::vector<std::string> takeTrail() { return trail.take(); }

    TempFolder appFolder;
    TempFolder storageFolder;
    AppFolders folders{appFolder.path(), storageFolder.path()};
    std::string density;
    AssetHost host;
    HttpByteFetcher fetcher{*transport};
    AsyncURLRequestManager urlManager;
    ConnectivityStub connectivity;
    ForceUpdateStub forceUpdate;
    MobileAssetsManager manager{folders, host.url(), &fetcher};
    Owner listener;
    AssetTrail trail;
};

}  // namespace rez::test
