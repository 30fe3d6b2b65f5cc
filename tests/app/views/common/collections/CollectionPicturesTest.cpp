#include "app/views/common/UiFactory.hpp"
#include "app/views/common/collections/CollectionIconSmall.hpp"
#include "app/views/common/collections/CollectionRewardIcon.hpp"
#include "app/views/common/collections/CollectionStarsHolder.hpp"

#include "app/views/common/collections/CollectionRig.hpp"
#include "engine/app/NativeApp.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/display/Quad.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez::test {
namespace {

/// The collection's pieces laid out as the album after a match shows them, with the captions drawn.
class CollectionPicturesTest : public CollectionRig {
protected:
    void wire() override {
        CollectionRig::wire();
        container.add(app);
        container.add("TextsFactory", texts);
    }

    NativeApp app;
    TextsFactory texts;
};

// The album's page of 24 slots, 9 collected, with its stars (full, half, empty, empty), the won item's tile
// with its caption on the left, and the lobby's smaller stars below: build/test/showcase/collection-pieces.png.
TEST_F(CollectionPicturesTest, Picture) {
    texts.generateAtlases();
    const double sf = 2;
    stage->addChild(std::make_shared<Quad>(1920, 1080, 0x241040));

    // The album: its panel and dark inner page, as the album lays them out.
    const float top = static_cast<float>(540 - 210 * sf);
    auto panel = UiFactory::createPurplePopupBkg(permanent(), 620, 420, sf);
    panel->setPosition(1100, 540);
    stage->addChild(panel);
    TextureUtil drawing(std::string("album"), &assets);
    const double pageWidth = 0.87 * 620 * sf, gridHeight = 0.6 * 420 * sf, pageHeight = 420 * sf;
    auto page =
        std::make_shared<Image>(drawing.createTexture(pageWidth, gridHeight, {0x2A0E4C, 0x3C1668}, 24 * sf, 90, {0.9f, 0.9f}));
    page->setPivot(page->width() / 2, page->height() / 2);
    page->setPosition(1100, static_cast<float>(540 + 0.07 * pageHeight));
    stage->addChild(page);

    const float pageLeft = static_cast<float>(1100 - pageWidth / 2);
    auto shown = location(24, 9);
    for (std::size_t i = 0; i < shown->collection().size(); ++i) {
        auto slot = std::make_shared<CollectionIconSmall>("album", shown->collection()[i]);
        const double column = static_cast<double>(i % 8), row = static_cast<double>(i / 8);
        slot->setPosition(static_cast<float>(pageLeft + column * pageWidth / 8 + 35 * sf),
                          static_cast<float>(top + row * gridHeight / 3 + 0.37 * pageHeight));
        stage->addChild(slot);
    }
    auto stars = std::make_shared<CollectionStarsHolder>("album", shown);
    stage->addChild(stars);
    const Rect row = stars->bounds(stage.get());
    stars->setPosition(1100 - row.width / 2 - (row.x - stars->x()), static_cast<float>(top + 0.21 * pageHeight) - row.height / 2);

    auto won = std::make_shared<CollectionRewardIcon>("album", item(6, true), true);
    won->setPosition(192, 540);
    stage->addChild(won);

    auto lobby = std::make_shared<CollectionStarsHolder>("lobby", location(6, 4), true);
    lobby->setPosition(960, 1000);
    stage->addChild(lobby);
    advance(1.5);
    picture("collection-pieces");
}

}  // namespace
}  // namespace rez::test
