/*
 * Draws location icons in several of the lobby's looks and saves pictures of them for the eye, so
 * no test here compares a value. Each icon goes through placed(), which has the rig build it, sets
 * its x and tells it how close it is to the middle slot. The backdrop has to go on the stage
 * first, since later children are drawn over earlier ones.
 */
#include "app/views/lobby/LobbyIconRig.hpp"
#include "app/views/lobby/LocationIcon.hpp"
#include "engine/display/Quad.hpp"

namespace rez::test {
namespace {

/// The icons as the lobby shows them, in every look, drawn for the eye: build/test/showcase/location-icon-*.png.
class LocationIconPictureTest : public LobbyIconRig {
protected:
    void SetUp() override {
        LobbyIconRig::SetUp();
        backdrop();
    }
    void backdrop() {
        stage->addChild(std::make_shared<Quad>(static_cast<float>(screenWidth), static_cast<float>(screenHeight), 0x2E1054));
    }
    std::shared_ptr<LocationIcon> placed(const std::shared_ptr<LocationIconDataVO>& shown, float x, double closeness) {
        auto made = icon(shown);
        made->setX(x);
        made->update(closeness);
        return made;
    }
    Owner caller;
};

TEST_F(LocationIconPictureTest, ACarouselOfLockedPendingAndOpenLocations) {
    placed(entry(location({.id = 4, .token = "monet", .level = 11}, false)), 380, 0);
    placed(entry(location({.id = 2, .token = "greek"}), false, true), 960, 1);
    auto upgraded = location({.id = 5, .token = "van-gogh", .fee = 4000, .prize = 7500});
    placed(entry(upgraded), 1540, 0);
    picture("location-icon-carousel");

    // Clearing the stage takes the backdrop away with the icons, so it is added again before the
    // second row.
    stage->removeChildren(true);
    backdrop();
    placed(entry(location({.id = 6, .token = "sphinx-cup", .type = "tournament"})), 500, 1);
    placed(entry(location({.id = 7, .token = "olympus-cup", .type = "tournament", .fee = 1000, .prize = 6000}, false)), 1420, 1);
    picture("location-icon-tournament");
}

TEST_F(LocationIconPictureTest, TheTwoLevelUpAnimationsHalfway) {
    auto unlocking = placed(entry(location({.id = 3, .token = "botticelli"}), false, true), 500, 1);
    auto raised = location({.id = 1, .token = "egypt", .fee = 100, .prize = 180});
    upgrade(*raised, 250, 450);
    auto upgrading = placed(entry(raised, true), 1420, 1);
    unlocking->playUnlockAnimation(caller, [] {});
    upgrading->playUpgradeAnimation(caller, [] {});
    // Both animations start at the same moment, so the two steps catch them 0.5 s and 1.0 s in.
    advance(0.5);
    picture("location-icon-animations-early");
    advance(0.5);
    picture("location-icon-animations-late");
}

}  // namespace
}  // namespace rez::test
