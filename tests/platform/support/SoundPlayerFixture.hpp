#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/NativeApp.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/audio/ToneFixture.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/mobile/MobileSoundManager.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {

/// An asset store that holds sounds only, loaded by the test under their tokens.
class SoundAssets final : public IAssetsManager {
public:
    void add(const std::string& token, std::shared_ptr<const Sound> sound) { _sounds[token] = std::move(sound); }

    std::shared_ptr<const Sound> getSound(std::string_view token) const override {
        auto it = _sounds.find(token);
        return it != _sounds.end() ? it->second : nullptr;
    }
    void removeSound(std::string_view token) override {
        auto it = _sounds.find(token);
        if (it != _sounds.end()) _sounds.erase(it);
    }

    void loadFromLocalStoreRequestedAssets(const std::vector<std::string>&) override {}
    std::shared_ptr<Texture> getTexture(std::string_view) const override { return nullptr; }
    std::shared_ptr<TextureAtlas> getTextureAtlas(std::string_view) const override { return nullptr; }
    std::shared_ptr<const pugi::xml_document> getXml(std::string_view) const override { return nullptr; }
    std::shared_ptr<BitmapFont> getBitmapFont(std::string_view) const override { return nullptr; }
    void removeTexture(std::string_view) override {}
    void removeTextureAtlas(std::string_view) override {}
    void removeXml(std::string_view) override {}
    void removeBitmapFont(std::string_view) override {}
    void addTextureAtlas(std::string, std::shared_ptr<TextureAtlas>) override {}
    void removeAssets(const std::string&) override {}
    std::vector<std::string> getTokensWhichWillBeLoaded(const std::string&, const std::vector<std::string>&) override {
        return {};
    }
    void storeDynamicAsset(const std::string&, std::shared_ptr<DynamicAsset>) override {}
    void disposeDynamicAssets(const std::string&) override {}
    void fetchAssetConfig(bool) override {}
    bool constructed() const override { return true; }
    bool isAssetLoading(std::string_view) const override { return false; }

private:
    std::map<std::string, std::shared_ptr<const Sound>, std::less<>> _sounds;
};

/// A tone of `ms` milliseconds as the asset store holds it: decoded from a WAV file made here.
inline std::shared_ptr<const Sound> toneSound(int ms, double hertz = 440) {
    const std::vector<std::uint8_t> file = wavBytes(tone(hertz, ms));
    return Sound::decode(file, "tone");
}

/// The loudest sample of what the output gave, 0 to 32767.
inline int peak(const std::vector<std::int16_t>& samples) {
    int loudest = 0;
    for (std::int16_t sample : samples) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    return loudest;
}

/// A sound player on an offline output, so that sound time moves only as the test says, with its local
/// settings in a fresh folder. The components are wired by `start`, after the test has set the settings.
class SoundPlayerTest : public QuietLogTest {
protected:
    static constexpr int RATE = 44100;

    SoundPlayerTest() {
        SharedObjectUtil::name = "qrl_rezavovov";
        SharedObjectUtil::localPath = _settingsFolder.path();
        _deviceOpen = _device.openOffline(RATE);
    }
    ~SoundPlayerTest() override {
        SharedObjectUtil::name.clear();
        SharedObjectUtil::localPath.reset();
    }

    void SetUp() override {
        QuietLogTest::SetUp();
        ASSERT_TRUE(_deviceOpen);
    }

    /// Registers the player and what it needs; tests add their own components before.
    virtual void start() {
        _container.add<IAssetsManager>("AssetsManager", _assets);
        _container.add(_device);
        _container.add(_app);
        _container.add("SoundManager", _sounds);
        _container.start();
    }

    /// `ms` milliseconds go by: the output plays them, then a frame hands over the end notices and moves
    /// the frame clock. Gives what was heard.
    std::vector<std::int16_t> run(int ms) {
        std::vector<std::int16_t> heard = _device.render(RATE * ms / 1000);
        _device.poll();
        _frames.advanceTime(ms / 1000.0);
        return heard;
    }
    /// The loudness of the next 20 ms, after 20 ms for the output to settle on a changed volume.
    int loudnessNow() {
        run(20);
        return peak(run(20));
    }

    TempFolder _settingsFolder;
    EventDispatcher _events;
    FrameClock _frames;
    WiringContainer _container{_events, _frames};
    AudioDevice _device;
    bool _deviceOpen = false;
    NativeApp _app;
    SoundAssets _assets;
    MobileSoundManager _sounds;
};

}  // namespace rez::test
