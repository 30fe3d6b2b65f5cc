#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/controllers/PlayerStateFakes.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/ViewRig.hpp"
#include "app/views/game/cards/CardsFactory.hpp"
#include "app/views/game/cards/OneSidedCard.hpp"
#include "platform/events/AssetsEvent.hpp"
#include "rules/Card.hpp"

namespace rez::test {

/// A layout card as a spread lays it out.
inline rules::Card layoutCard(int id, rules::CardType type, std::optional<std::string> value, bool faceDown = false,
                              std::vector<int> blockedBy = {}) {
    rules::Card card;
    card.id = id;
    card.type = type;
    card.value = std::move(value);
    card.faceDown = faceDown;
    card.blockedBy = std::move(blockedBy);
    return card;
}
/// A card of the spread's draw pile, as the spread names it.
inline rules::Card drawPileCard(int id, std::string value) {
    rules::Card card;
    card.id = id;
    card.value = std::move(value);
    card.drawPileEntry = true;
    card.typeless = true;
    return card;
}

/// Card views on a wired screen of the given size, with the card atlas the build made at that screen's density,
/// the cards factory, and a match context whose location names the back. `loadGameScreen` is the game screen's
/// assets coming in.
class CardsRig : public ViewRig {
protected:
    explicit CardsRig(int width = 1920, int height = 1080) : ViewRig(width, height) {}

    void SetUp() override {
        ViewRig::SetUp();
        atlas = atlasOfTheScreen("cards-and-commons");
        assets.atlases["cards-and-commons"] = atlas;
        assets.present.insert("cards-and-commons");
        selectLocation("egypt");
    }
    void wire() override {
        container.add("MatchManager", match);
        container.add("CardsFactory", factory);
    }

    /// The card atlas as the asset store holds it on this screen: its density, scaled to stage pixels.
    std::shared_ptr<TextureAtlas> atlasOfTheScreen(const std::string& name) const {
        const auto folder = AppFolders::programFolder() / "assets" / "textures/en" / environment->density();
        pugi::xml_document xml;
        EXPECT_TRUE(xml.load_file((folder / (name + ".xml")).c_str())) << name;
        std::ifstream file(folder / (name + ".png"), std::ios::binary);
        auto picture = ImageCodec::decode(std::vector<std::uint8_t>{std::istreambuf_iterator<char>(file), {}});
        EXPECT_TRUE(picture) << name;
        if (!picture) return nullptr;
        auto texture = Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<Bitmap>(std::move(*picture))),
                                        static_cast<float>(environment->assetsScaleFactor()));
        return TextureAtlas::fromXml(texture, xml, name);
    }

    void selectLocation(const char* token) {
        const nlohmann::json entry = locationEntry(1, "multi", 0, token);
        match.select(std::make_shared<LocationData>(&entry));
        container.bindings().deliverPending();
    }
    void loadGameScreen() { events.dispatch(AssetsEvent::GAME_SCREEN_ASSETS_LOADED); }

    /// The atlas's own picture of that name, which the views share.
    std::shared_ptr<Texture> textureOf(std::string_view name) const { return atlas->find(name); }

    double sf() const { return environment->scaleFactor(); }

    FakeMatch match;
    CardsFactory factory;
    std::shared_ptr<TextureAtlas> atlas;
};

}  // namespace rez::test
