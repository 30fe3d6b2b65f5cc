/*
 * Follows the count of living textures through making, releasing and dropping, where each texture
 * may be counted off only once.
 */
#include "engine/render/GpuTexture.hpp"

#include <gtest/gtest.h>

#include "engine/image/Bitmap.hpp"

namespace rez::test {
namespace {

TEST(GpuTextureTest, TheAliveCountFollowsMakingReleasingAndDropping) {
    // The count is shared by the whole process, so the test compares against its starting value
    // and not against zero.
    const std::size_t before = GpuTexture::aliveCount();
    auto picture = GpuTexture::fromBitmap(std::make_shared<Bitmap>(2, 2));
    auto target = GpuTexture::renderTarget(4, 4);
    EXPECT_EQ(GpuTexture::aliveCount(), before + 2);
    picture->release();
    picture->release();
    EXPECT_EQ(GpuTexture::aliveCount(), before + 1) << "a texture released twice counts off once";
    picture.reset();
    EXPECT_EQ(GpuTexture::aliveCount(), before + 1) << "and not again when it goes";
    target.reset();
    EXPECT_EQ(GpuTexture::aliveCount(), before) << "dropped unreleased";
}

}  // namespace
}  // namespace rez::test
