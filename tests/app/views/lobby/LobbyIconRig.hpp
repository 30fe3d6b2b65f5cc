#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "app/models/vo/LocationData.hpp"
#include "app/models/vo/LocationIconDataVO.hpp"
#include "app/views/common/collections/CollectionRig.hpp"
#include "app/views/lobby/LocationIcon.hpp"
#include "engine/assets/TextureAtlas.hpp"

namespace rez::test {

/// The collection rig with what a lobby's location icons draw: the built location, unlock and lobby atlases, the
/// badge's font and the bubbles' preset; locations and carousel entries made to order.
class LobbyIconRig : public CollectionRig {
protected:
    void SetUp() override {
        CollectionRig::SetUp();
        for (const char* name : {"locations-assets", "location-unlock-animation"}) {
            assets.atlases[name] = shippedAtlas(name);
            assets.present.insert(name);
        }
        assets.fonts["end-game-font"] = shippedFont("end-game-font");
        assets.xmls["notification-bubbles"] = shippedPreset("notification-bubbles");
    }

    struct Place {
        int id = 1;
        std::string token = "egypt";
        std::string type = "multi";
        int fee = 100;
        int prize = 180;
        int level = 1;
    };
    /// A location of the one-against-one lobby, sized as the carousel sizes its items, locked unless `unlocked`.
    std::shared_ptr<LocationData> location(const Place& place, bool unlocked = true) {
        const nlohmann::json entry = {{"id", place.id},
                                      {"name", place.token},
                                      {"type", place.type},
                                      {"level", place.level},
                                      {"attributes",
                                       {{"token", place.token},
                                        {"icon", "locations-assets"},
                                        {"background", place.token + "-background"},
                                        {"entrance_fee", place.fee},
                                        {"prize", place.prize}}}};
        auto made = std::make_shared<LocationData>(&entry);
        const auto closed = assets.atlases.at("locations-assets")->texture(made->symbolID());
        made->init(closed->width(), closed->height());
        if (unlocked) made->unlock();
        return made;
    }
    /// The same location after a level-up that raised its fee and prize.
    void upgrade(LocationData& shown, int fee, int prize) {
        Place raised{shown.id(), shown.token(), shown.type(), fee, prize, shown.level()};
        shown.upgradeLocation(*location(raised));
    }
    static std::shared_ptr<LocationIconDataVO> entry(std::shared_ptr<LocationData> shown, bool upgraded = false,
                                                     bool unlockPending = false) {
        return std::make_shared<LocationIconDataVO>(std::move(shown), upgraded, unlockPending);
    }
    /// An icon on the stage showing `shown`, standing where its whole body can be touched.
    std::shared_ptr<LocationIcon> icon(const std::shared_ptr<LocationIconDataVO>& shown) {
        const auto size = assets.atlases.at("locations-assets")->texture("egypt-icon");
        auto made = std::make_shared<LocationIcon>("lobby", size->width(), size->height());
        stage->addChild(made);
        made->setData(shown, 1);
        made->setPosition(screenWidth / 2.0f, screenHeight * 0.62f);
        return made;
    }
};

}  // namespace rez::test
