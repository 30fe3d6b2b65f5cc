/*
 * Checks that an asset store notices a replaced GL context at its next poll and that its textures
 * can still be drawn.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.hpp"
#include "engine/display/Image.hpp"
#include "support/GlTest.hpp"

namespace rez::test {
namespace {

using AssetStoreRestoreTest = GlTest;

TEST_F(AssetStoreRestoreTest, ANewContextIsReportedOnceAndTheTexturesDrawAgain) {
    AssetStore store;
    Owner listener;
    int restored = 0;
    store.listen(listener, AssetStoreEvent::TEXTURES_RESTORED, [&] { ++restored; });
    store.addTexture("green", Texture::fromGpu(GpuTexture::fromBitmap(solidBitmap(8, 8, {0, 255, 0, 255}))));
    auto image = std::make_shared<Image>(store.getTexture("green"));
    image->setScale(8);
    stage->addChild(image);
    store.poll();
    EXPECT_EQ(restored, 0);

    window().recreateContext();
    renderer = std::make_unique<Renderer>();
    store.poll();
    // The second poll sees the same context and must not report again.
    store.poll();
    EXPECT_EQ(restored, 1);
    // Eight pixels scaled by 8 cover 64, so point 30, 30 lies inside the image.
    EXPECT_EQ(renderStage().pixel(30, 30).g, 255);
}

}  // namespace
}  // namespace rez::test
