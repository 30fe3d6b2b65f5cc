/*
 * Takes pictures of the connection notice, the practice offer and the redirect dialog for three
 * screen sizes. The fixture adds real atlases, drawn captions and a coloured backdrop to the
 * supervision rig, and the one test then raises the popups in turn by their events. It asserts
 * only that a popup is up before each picture; the look itself is not compared.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/controllers/SupervisionRig.hpp"
#include "app/views/ScreenShapes.hpp"

namespace rez::test {
namespace {

/// The supervision's popups over a dimmed lobby, on a tablet and a phone, with the built atlases of the screen's
/// density and the captions drawn for its scale.
class NoNetworkPopupsPictureTest : public SupervisionRig, public ::testing::WithParamInterface<ScreenSize> {
protected:
    NoNetworkPopupsPictureTest() : SupervisionRig(GetParam().width, GetParam().height) {}

    void SetUp() override {
        SupervisionRig::SetUp();
        // The text scale is set before the captions are drawn. It is held in an optional so that
        // it lasts until TearDown, which releases it after the rig's own teardown.
        _textScale.emplace(environment->scaleFactor());
        assets.atlases["texts-assets"] = drawCaptions(screenWidth, screenHeight, 96).texts;
        assets.atlases["permanent-assets"] = atlasOfTheScreen("permanent-assets", "textures/en");
        // The atlas is loaded from the files named "no-network-popup" but stored under the key
        // that the notice's options name as their atlas.
        assets.atlases["no-network-popup-token"] = atlasOfTheScreen("no-network-popup", "embedded");
        backdrop();
    }
    void TearDown() override {
        SupervisionRig::TearDown();
        _textScale.reset();
    }

    std::shared_ptr<TextureAtlas> atlasOfTheScreen(const std::string& name, const std::string& kind) const {
        const auto folder = AppFolders::programFolder() / "assets" / kind / environment->density();
        pugi::xml_document xml;
        // The checks are EXPECT and not ASSERT because googletest's fatal assertions need a
        // function that returns void. A picture that cannot be decoded therefore needs the
        // explicit return below.
        EXPECT_TRUE(xml.load_file((folder / (name + ".xml")).c_str())) << name;
        std::ifstream file(folder / (name + ".png"), std::ios::binary);
        auto picture = ImageCodec::decode(std::vector<std::uint8_t>{std::istreambuf_iterator<char>(file), {}});
        EXPECT_TRUE(picture) << name;
        if (!picture) return nullptr;
        auto texture = Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<Bitmap>(std::move(*picture))),
                                        static_cast<float>(environment->assetsScaleFactor()));
        return TextureAtlas::fromXml(texture, xml, name);
    }
    /// A lobby-coloured screen under the queue's dim layer.
    void backdrop() {
        auto lobby = std::make_shared<Quad>(static_cast<float>(screenWidth), static_cast<float>(screenHeight), 0x5A2D91);
        // Index 0 puts the lobby beneath everything already on the stage.
        stage->addChildAt(lobby, 0);
    }
    std::string shot(const std::string& name) const { return name + "-" + sizeName(GetParam()); }

private:
    std::optional<ScopedTextScale> _textScale;
};

// Into build/test/showcase/: connection-error-notice-*, practice-offer-*, redirect-dialog-*.
TEST_P(NoNetworkPopupsPictureTest, Picture) {
    events.dispatch(PlatformEvent::ASSETS_LOADING_FAILED);
    ASSERT_EQ(shown(), &GenericPopup::CLASS);
    advance(0.3);
    picture(shot("connection-error-notice"));

    events.dispatch(AppEvent::SHOW_SUGGEST_PRACTICE_MOD);
    ASSERT_NE(popups.popup(), nullptr);
    advance(0.3);
    picture(shot("practice-offer"));

    // The overdue start brings up the dialog on the game screen, so that screen is shown first.
    show(GAME_SCREEN);
    events.dispatch(PlatformEvent::MATCH_START_FAILED_BY_TIMEOUT);
    ASSERT_EQ(shown(), &GenericPopup::CLASS);
    advance(0.3);
    picture(shot("redirect-dialog"));
}

INSTANTIATE_TEST_SUITE_P(Screens, NoNetworkPopupsPictureTest,
                         ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{1024, 768}, ScreenSize{1136, 640}), screenSizeName);

}  // namespace
}  // namespace rez::test
