#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "app/models/vo/CollectionItem.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/common/widgets/AvatarRig.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Quad.hpp"
#include "engine/text/BitmapFont.hpp"
#include "platform/managers/web/IGameMode.hpp"
#include "platform/managers/web/ILiveMatchSession.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/IMatchSession.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez::test {

/// The match context as the table's widgets read it: the selected location and both players' profiles, and what a
/// live match sets and clears in it.
class TableMatch final : public Wireable, public IMatchContext, public IMatchSession, public IGameMode, public ILiveMatchSession {
public:
    const std::string& gameMode() const override { return mode; }
    void setSpreadID(std::optional<std::string>) override {}
    void announcePracticeModeReady() override {}
    const std::shared_ptr<UserAvatar>& opponentAvatar() const override { return opponent; }
    void setOpponentAvatar(std::shared_ptr<UserAvatar> avatar) override { opponent = std::move(avatar); }
    std::shared_ptr<LocationData> location() const override { return _location; }
    std::optional<std::vector<std::string>> opponentCollectionItems() const override { return std::nullopt; }
    std::string matchID() const override { return _matchId; }
    int userLevel() const override { return 1; }
    const std::optional<std::string>& matchingId() const override { return _matchingId; }
    const std::shared_ptr<UserAvatar>& userAvatar() const override { return own; }
    void selectPracticeLocation() override {}
    const std::optional<std::string>& userId() const override { return _userId; }
    void setMatchID(std::string id) override { _matchId = std::move(id); }
    const std::optional<std::string>& opponentId() const override { return _opponentId; }
    bool isUserCanBuyGame() override { return true; }
    void clear(bool clearLocation) override {
        clears.push_back(clearLocation);
        _matchingId.reset();
        _opponentId.reset();
        _matchId = "practice_mode";
    }

    std::string mode = "multi";
    std::shared_ptr<UserAvatar> own = std::make_shared<UserAvatar>();
    std::shared_ptr<UserAvatar> opponent = std::make_shared<UserAvatar>();
    std::vector<bool> clears;

    void select(std::shared_ptr<LocationData> location) {
        _location = std::move(location);
        _bindings->announce(this, &IMatchContext::location);
    }
    void setMatchingId(std::optional<std::string> id) { _matchingId = std::move(id); }
    void setOpponentId(std::optional<std::string> id) { _opponentId = std::move(id); }

private:
    std::shared_ptr<LocationData> _location;
    std::string _matchId = "m-1";
    std::optional<std::string> _matchingId;
    std::optional<std::string> _opponentId;
    std::optional<std::string> _userId;
    Inject<BindingRegistry> _bindings{this};
};

/// The table's widgets as the game screen holds them, on a screen of the fixture's size: the built
/// "cards-and-commons" and "permanent-assets" atlases at the screen's scale, the two bitmap fonts of the table, the
/// particle presets, the Egyptian collection's icons, a seeded random source and players' pictures on loopback.
class TableRig : public AvatarRig {
protected:
    TableRig() = default;
    TableRig(int width, int height) : AvatarRig(width, height) {}

    void SetUp() override {
        AvatarRig::SetUp();
        const float scale = textureScale();
        assets.atlases["permanent-assets"] = shippedAtlas("permanent-assets", "textures/en", scale);
        assets.atlases["cards-and-commons"] = shippedAtlas("cards-and-commons", "textures/en", scale);
        assets.atlases["collections-egypt-small"] = shippedAtlas("collections-egypt-small", "textures/en", scale);
        for (const char* name : {"cards-and-commons", "collections-egypt-small"}) assets.present.insert(name);
        for (const char* font : {"price-font", "brown-game-info-font"}) assets.fonts[font] = shippedFont(font, scale);
        for (const char* preset : {"notification-bubbles", "result-stars"}) assets.xmls[preset] = shippedPreset(preset);
    }
    void wire() override {
        AvatarRig::wire();
        container.add(random);
        container.add("MatchManager", match);
    }

    static std::shared_ptr<const pugi::xml_document> shippedPreset(const std::string& name) {
        auto document = std::make_shared<pugi::xml_document>();
        const auto file = AppFolders::programFolder() / "assets" / "textures" / "en" / "xhdpi" / (name + ".pex");
        EXPECT_TRUE(document->load_file(file.c_str())) << name;
        return document;
    }
    const TextureAtlas& table() const { return *assets.atlases.at("cards-and-commons"); }
    /// Design pixels on this screen.
    float px(double design) const { return static_cast<float>(design * environment->scaleFactor()); }

    /// A location whose streak wins an item after `streakLength` plays.
    static std::shared_ptr<LocationData> location(int streakLength) {
        const nlohmann::json entry = {{"id", 1},
                                      {"type", "multi"},
                                      {"strk_len", streakLength},
                                      {"attributes", {{"token", "egypt"}, {"icon", "locations-assets"}}}};
        return std::make_shared<LocationData>(&entry);
    }
    static std::shared_ptr<CollectionItem> item(int number) {
        return std::make_shared<CollectionItem>(
            nlohmann::json{{"id", "egypt-" + std::to_string(number)}, {"image_token", "egypt-item-" + std::to_string(number)}},
            "egypt");
    }
    std::shared_ptr<UserAvatar> player(const std::string& path, int level) const {
        auto avatar = std::make_shared<UserAvatar>();
        avatar->setAvatar(url(path));
        avatar->setLevel(level);
        return avatar;
    }

    /// A touch that begins and ends on the middle of `target`.
    void tap(const DisplayObject& target) {
        const Rect bounds = target.bounds(stage.get());
        tapAt({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
    }
    void tapAt(Point point) {
        stage->processTouch(0, TouchPhase::Began, point, frames.elapsed());
        stage->processTouch(0, TouchPhase::Ended, point, frames.elapsed());
    }
    /// A dark table to look at the widgets on, with the room's purple in the middle.
    void tableCloth() {
        auto cloth = std::make_shared<Quad>(static_cast<float>(screenWidth), static_cast<float>(screenHeight), 0x2A1048);
        cloth->setTouchable(false);
        stage->addChild(cloth);
    }

    Random random{7};
    TableMatch match;
    /// Owns the test's own listeners.
    Owner watcher;
};

}  // namespace rez::test
