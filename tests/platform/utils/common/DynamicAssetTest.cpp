/*
 * Checks what a DynamicAsset gives up when disposed, and that its key outlives that.
 */
#include "platform/utils/common/DynamicAsset.hpp"

#include <gtest/gtest.h>

#include "engine/display/Texture.hpp"
#include "engine/render/GpuTexture.hpp"
#include "support/GlTest.hpp"

namespace rez::test {
namespace {

TEST(DynamicAssetTest, DisposingARegionFreesThePictureItWasCutFromAndASecondDisposeChangesNothing) {
    auto bitmap = solidBitmap(32, 16, {255, 255, 255, 255});
    auto whole = Texture::fromGpu(GpuTexture::fromBitmap(bitmap));
    auto region = Texture::region(whole, {8, 0, 8, 8});
    DynamicAsset record(bitmap, region, "Viewtoken: popup glow");

    // Drops the record's bitmap and texture. The local pointers keep both textures alive, so their
    // released state can still be read afterwards.
    record.dispose();
    EXPECT_TRUE(record.disposed());
    EXPECT_FALSE(record.bitmapData());
    EXPECT_FALSE(record.texture());
    EXPECT_TRUE(whole->released()) << "a region owns nothing, so the larger texture goes in its place";
    EXPECT_TRUE(region->released());

    // By now the record holds neither picture nor texture, so a repeated call must cope with both
    // being empty.
    record.dispose();
    EXPECT_TRUE(record.disposed());
    EXPECT_EQ(record.key(), "Viewtoken: popup glow");
}

}  // namespace
}  // namespace rez::test
