/*
 * Parses a small inline XML description over a blank 64 x 64 bitmap and checks the atlas that
 * results. makeAtlas supplies the atlas for the geometry, lookup and disposal cases, with the
 * texture scale as its one variable; the wrong-document case calls the parser directly. Log sinks
 * are set through static calls and so outlast a test, which is why the cases that replace one put
 * nullptr back.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EngineLog.hpp"
#include "engine/render/GpuTexture.hpp"

namespace rez {
namespace {

// The walk regions stand in reverse name order, so a lookup that kept document order would show.
// Their x values 0, 8 and 16 tell them apart afterwards.
constexpr const char* ATLAS_XML = R"(<TextureAtlas imagePath="cards.png">
  <SubTexture name="walk_10" x="0" y="0" width="8" height="8"/>
  <SubTexture name="walk_02" x="8" y="0" width="8" height="8"/>
  <SubTexture name="walk_01" x="16" y="0" width="8" height="8"/>
  <SubTexture name="card-back" x="32" y="16" width="20" height="30" frameX="-2" frameY="-4" frameWidth="24" frameHeight="40"/>
</TextureAtlas>)";

std::shared_ptr<TextureAtlas> makeAtlas(float scale) {
    pugi::xml_document xml;
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this
    // function has to return one.
    EXPECT_TRUE(xml.load_string(ATLAS_XML));
    auto texture = Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<Bitmap>(64, 64)), scale);
    return TextureAtlas::fromXml(texture, xml, "cards");
}

TEST(TextureAtlas, RegionsAreInStagePixelsAtTheTextureScale) {
    auto atlas = makeAtlas(2.0f);
    ASSERT_TRUE(atlas);
    auto back = atlas->texture("card-back");
    ASSERT_TRUE(back);
    // 20 x 30 picture pixels trimmed out of 24 x 40: at two pixels to the stage pixel it reports the frame's 12 x 20.
    EXPECT_FLOAT_EQ(back->width(), 12);
    EXPECT_FLOAT_EQ(back->height(), 20);
    EXPECT_EQ(back->pixelRegion(), (Rect{32, 16, 20, 30}));
    ASSERT_TRUE(back->frame());
    // The frame is divided by the scale as well: -2, -4, 24, 40 over 2 gives -1, -2, 12, 20, while
    // pixelRegion stays in picture pixels.
    EXPECT_EQ(*back->frame(), (Rect{-1, -2, 12, 20}));
    EXPECT_FLOAT_EQ(back->scale(), 2.0f);
    // The region starts at 32 of the bitmap's 64 pixels.
    EXPECT_FLOAT_EQ(back->uv().u0, 0.5f);

    auto walk = atlas->texture("walk_02");
    EXPECT_FALSE(walk->frame());
    EXPECT_FLOAT_EQ(walk->width(), 4);
}

TEST(TextureAtlas, PrefixLookupsComeInNameOrder) {
    auto atlas = makeAtlas(1.0f);
    EXPECT_EQ(atlas->names("walk_"), (std::vector<std::string>{"walk_01", "walk_02", "walk_10"}));
    const auto frames = atlas->textures("walk_");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0]->pixelRegion().x, 16);
    EXPECT_EQ(frames[2]->pixelRegion().x, 0);
    EXPECT_TRUE(atlas->textures("nothing").empty());
    EXPECT_EQ(atlas->names().size(), 4u);
}

TEST(TextureAtlas, AMissingRegionIsAnErrorLineAndNone) {
    auto atlas = makeAtlas(1.0f);
    std::vector<std::string> errors;
    EngineLog::setSink([&](LogLevel level, std::string_view, std::string_view message) {
        if (level == LogLevel::Error) errors.emplace_back(message);
    });
    EXPECT_FALSE(atlas->find("card-front"));
    EXPECT_TRUE(errors.empty()) << "probing is quiet";
    EXPECT_FALSE(atlas->texture("card-front"));
    // The sink refers to the local errors vector, so it is removed before a failing ASSERT below
    // could leave the test early.
    EngineLog::setSink(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("card-front"), std::string::npos);
    EXPECT_NE(errors[0].find("cards"), std::string::npos);
}

TEST(TextureAtlas, OtherDocumentsAreNotAtlases) {
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string("<particleEmitterConfig/>"));
    EngineLog::setSink([](LogLevel, std::string_view, std::string_view) {});
    EXPECT_FALSE(TextureAtlas::fromXml(Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<Bitmap>(4, 4))), xml));
    EngineLog::setSink(nullptr);
}

TEST(TextureAtlas, DisposingReleasesTheTextureOfEveryRegion) {
    auto atlas = makeAtlas(1.0f);
    // Taken before the disposal and held across it, so the region itself can be asked afterwards.
    auto region = atlas->texture("walk_01");
    atlas->dispose();
    atlas->dispose();
    EXPECT_TRUE(region->released());
}

}  // namespace
}  // namespace rez
