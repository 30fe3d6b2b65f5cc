#pragma once

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/views/ViewRig.hpp"
#include "app/views/common/popups/AbstractPopup.hpp"
#include "app/views/common/popups/DialogRig.hpp"
#include "engine/app/NativeApp.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/display/Quad.hpp"
#include "engine/drawing/BitmapOps.hpp"
#include "engine/net/HttpClient.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/RemoteAvatarManager.hpp"
#include "platform/managers/common/sound/ISoundManager.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/managers/web/IGameMode.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/IMatchOpponent.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/utils/common/CacheUtil.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez::test {

/// A screen of the pictures: its size, DPI and the name the pictures carry.
struct DialogScreen {
    int width;
    int height;
    int dpi;
    const char* name;
};
inline constexpr DialogScreen TABLET_SCREEN{1920, 1080, 96, "1920x1080"};
/// A tablet of the older shape, 4:3: the design height is at its tallest.
inline constexpr DialogScreen SQUARER_TABLET_SCREEN{2048, 1536, 264, "2048x1536"};
inline constexpr DialogScreen PHONE_SCREEN{1136, 640, 326, "1136x640"};
/// A small 4:3 tablet.
inline constexpr DialogScreen SMALL_TABLET_SCREEN{1024, 768, 132, "1024x768"};

/// The match context as the match's dialogs see it: the game mode and both players, announced as the real one
/// announces them.
class FakeMatchPlayers final : public Wireable, public IMatchContext, public IMatchOpponent, public IGameMode {
public:
    std::shared_ptr<LocationData> location() const override { return selected; }
    std::optional<std::vector<std::string>> opponentCollectionItems() const override { return std::nullopt; }
    std::string matchID() const override { return "practice_mode"; }
    int userLevel() const override { return _user ? _user->level() : 0; }
    const std::optional<std::string>& matchingId() const override { return _matchingId; }
    const std::shared_ptr<UserAvatar>& userAvatar() const override { return _user; }
    const std::optional<std::string>& userId() const override { return _userId; }
    void selectPracticeLocation() override {}
    const std::shared_ptr<UserAvatar>& opponentAvatar() const override { return _opponent; }
    const std::string& gameMode() const override { return mode; }

    void setUser(std::shared_ptr<UserAvatar> avatar) {
        _user = std::move(avatar);
        _bindings->announce(this, &IMatchContext::userAvatar);
    }
    void setOpponent(std::shared_ptr<UserAvatar> avatar) {
        _opponent = std::move(avatar);
        _bindings->announce(this, &IMatchOpponent::opponentAvatar);
    }

    std::string mode{MatchManager::SINGLE};
    std::shared_ptr<LocationData> selected;

private:
    std::optional<std::string> _userId;
    std::optional<std::string> _matchingId;
    std::shared_ptr<UserAvatar> _user;
    std::shared_ptr<UserAvatar> _opponent;
    Inject<BindingRegistry> _bindings{this};
};

/// The sound player's mute switches, and nothing else.
class MuteSwitches final : public Wireable, public ISoundManager {
public:
    void clearAll() override {}
    void playSound(std::string_view, double, int, bool) override {}
    void pauseSound(std::string_view) override {}
    void stopSound(std::string_view) override {}
    void playAllSounds(bool) override {}
    void pauseAllSounds(bool) override {}
    void stopAllSounds(bool) override {}
    void muteAllSounds() override { effectsMuted = true; }
    void unmuteAllSounds() override { effectsMuted = false; }
    void muteMusic() override { musicMuted = true; }
    void unmuteMusic() override { musicMuted = false; }
    void holdMusic(bool) override {}
    bool isSoundPaused(std::string_view) override { return true; }
    bool isSoundPausedByAll(std::string_view) override { return false; }
    bool isMusicMuted() const override { return musicMuted; }
    bool areAllSoundsMuted() const override { return effectsMuted; }
    void fadeSound(std::string_view, double, double, bool) override {}
    bool isSoundPlaying(std::string_view) override { return false; }

    bool effectsMuted = false;
    bool musicMuted = false;
};

/// The match's dialogs as the game screen shows them, on a wired screen of the case's size: the atlases the game
/// screen loads, at the screen's density, the run-time captions drawn at its scale, the banner particles, the
/// main popup queue on the stage, the players of the match context, the sound switches and the avatar loader,
/// whose pictures the tests put in the memory cache. Outcomes a popup raises on itself are counted.
class MatchDialogRig : public ViewRig {
protected:
    explicit MatchDialogRig(const DialogScreen& screen = TABLET_SCREEN)
        : ViewRig(screen.width, screen.height, screen.dpi), _screen(screen) {}

    static void TearDownTestSuite() { drawnCaptions().clear(); }

    void SetUp() override {
        ViewRig::SetUp();
        _savedScale = TextsFactory::scaleFactor();
        TextsFactory().setScaleFactor(environment->scaleFactor());
        for (const char* name :
             {"permanent-assets", "countdown-popup", "end-game-popup", "settings-assets", "cards-and-commons"}) {
            assets.atlases[name] = atlasOfTheScreen(name);
            assets.present.insert(name);
        }
        const Captions& drawn = captionsOf(_screen);
        assets.atlases["texts-assets"] = drawn.texts;
        assets.atlases["texts-extended-assets"] = drawn.extended;
        assets.present.insert({"texts-assets", "texts-extended-assets"});
        auto bubbles = std::make_shared<pugi::xml_document>();
        const auto folder = AppFolders::programFolder() / "assets" / "textures/en" / environment->density();
        EXPECT_TRUE(bubbles->load_file((folder / "notification-bubbles.pex").c_str()));
        assets.xmls["notification-bubbles"] = bubbles;
    }
    void TearDown() override {
        ViewRig::TearDown();
        for (const auto& address : cachedPictures) CacheUtil::remove(address);
        TextsFactory().setScaleFactor(_savedScale);
    }
    void wire() override {
        container.add(app);
        container.add<IViewLayers>(layers);
        container.add("PopupManager", popups);
        container.add("MatchManager", match);
        container.add("SoundManager", sounds);
        container.add<WallClock>(wallClock);
        container.add(transport);
        container.add("RemoteAvatarManager", avatars);
        container.add(random);
    }

    /// A player whose picture is the built face `face` ("bot-avatar-1"), put in the memory cache under its address.
    std::shared_ptr<UserAvatar> player(const std::string& name, const std::string& face, int level = 7) {
        const std::string address = "http://faces.test/" + face + ".png";
        if (!CacheUtil::readPicture(address)) {
            std::ifstream file(AppFolders::programFolder() / "assets" / "pictures" / (face + ".png"), std::ios::binary);
            auto decoded = ImageCodec::decode(std::vector<std::uint8_t>{std::istreambuf_iterator<char>(file), {}});
            EXPECT_TRUE(decoded) << face;
            // Kept as the avatar loader keeps pictures: cut to a circle as wide as the picture, touching its top.
            if (decoded) {
                const double radius = decoded->width() / 2.0;
                auto round = std::make_shared<Bitmap>(BitmapOps::circleMask(*decoded, radius, radius, radius));
                CacheUtil::write(address, Texture::fromGpu(GpuTexture::fromBitmap(std::move(round))));
            }
            cachedPictures.push_back(address);
        }
        auto avatar = std::make_shared<UserAvatar>();
        const nlohmann::json record{{"uid", name},
                                    {"name", name},
                                    {"avatar", address},
                                    {"stats", {{"exp", {{"level", level}}}, {"sl", {{"wins", 3}, {"losses", 2}}}}}};
        avatar->init(std::make_shared<const nlohmann::json>(record), random);
        return avatar;
    }

    /// Puts a popup in the middle of the screen, as its queue does, and counts its outcomes.
    template <class P>
    std::shared_ptr<P> place(const std::shared_ptr<IPopup>& made) {
        auto popup = std::dynamic_pointer_cast<P>(made);
        EXPECT_TRUE(popup);
        popup->setPosition(static_cast<float>(screenWidth) / 2, static_cast<float>(screenHeight) / 2);
        popup->listen(watcher, PlatformEvent::POPUP_CONFIRMED, [this] { heard.emplace_back("confirmed"); });
        popup->listen(watcher, PlatformEvent::POPUP_DECLINED, [this] { heard.emplace_back("declined"); });
        stage->addChild(popup);
        return popup;
    }
    /// A touch that begins and ends on the middle of `target`, on the stage.
    void tap(DisplayObject& target) {
        const Rect bounds = target.bounds(stage.get());
        const Point middle{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
        stage->processTouch(0, TouchPhase::Began, middle, frames.elapsed());
        stage->processTouch(0, TouchPhase::Ended, middle, frames.elapsed());
    }
    /// The felt of a table under the views, for the pictures; dimmed as the popup queue dims it.
    void table(bool dimmed = true) {
        stage->addChild(std::make_shared<Quad>(static_cast<float>(screenWidth), static_cast<float>(screenHeight), 0x1F5A3A));
        if (!dimmed) return;
        auto dim = std::make_shared<Quad>(static_cast<float>(screenWidth), static_cast<float>(screenHeight), 0x000000);
        dim->setAlpha(0.5f);
        stage->addChild(dim);
    }
    /// The picture's name for this screen.
    std::string shot(const std::string& what) const { return what + "-" + _screen.name; }

    NativeApp app;
    StageLayers layers{*stage};
    MobilePopupManager popups;
    FakeMatchPlayers match;
    MuteSwitches sounds;
    ManualWallClock wallClock;
    HttpClient transport;
    RemoteAvatarManager avatars;
    Random random{11};
    Owner watcher;
    std::vector<std::string> heard;
    std::vector<std::string> cachedPictures;

private:
    using Captions = CaptionAtlases;
    /// Drawing every caption is slow: each screen's set is drawn once, as the game draws it, and shared.
    static std::map<std::string, Captions>& drawnCaptions() {
        static std::map<std::string, Captions> drawn;
        return drawn;
    }
    static const Captions& captionsOf(const DialogScreen& screen) {
        auto& drawn = drawnCaptions();
        auto found = drawn.find(screen.name);
        if (found != drawn.end()) return found->second;
        return drawn[screen.name] = drawCaptions(screen.width, screen.height, screen.dpi);
    }

    DialogScreen _screen;
    double _savedScale = 0;
};

/// The same on a screen given by the test's parameter.
class MatchDialogPictures : public MatchDialogRig, public ::testing::WithParamInterface<DialogScreen> {
protected:
    MatchDialogPictures() : MatchDialogRig(GetParam()) {}
};

inline std::string screenName(const ::testing::TestParamInfo<DialogScreen>& info) { return info.param.name; }

}  // namespace rez::test
