#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/views/ViewRig.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "platform/utils/common/ScreenBkgUtil.hpp"

// Each location's table background as the table shows it, scaled to cover the screen, with a faint outline of
// where the cards lie (within 360 x 90 design pixels of the centre, a card 78 x 117) and of the draw deck at the
// bottom centre. The cards are light: under them the scene must be dark, darker than the screen as a whole, and calm.

namespace rez::test {
namespace {

const char* const BACKGROUNDS[] = {
    "egypt-background",    "greek-background",      "botticelli-background",  "monet-background",
    "van-gogh-background", "sphinx-cup-background", "olympus-cup-background", "practice-background",
};

constexpr float CARD_WIDTH = 78, CARD_HEIGHT = 117;
constexpr float LAYOUT_HALF_WIDTH = 360, LAYOUT_HALF_HEIGHT = 90;
// About two and a half cards, as the pile beside the deck spreads.
constexpr float DECK_WIDTH = 2.5f * CARD_WIDTH, DECK_HEIGHT = CARD_HEIGHT + 8;

struct Area {
    float x, y, width, height;
};

struct Lightness {
    double mean = 0;
    double spread = 0;  // standard deviation
};

Lightness lightnessOf(const Bitmap& drawn, const Area& area) {
    double sum = 0, squares = 0;
    int count = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); y += 2) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); x += 2) {
            const Bitmap::Pixel pixel = drawn.pixel(x, y);
            const double value = 0.2126 * pixel.r + 0.7152 * pixel.g + 0.0722 * pixel.b;
            sum += value;
            squares += value * value;
            ++count;
        }
    }
    const double mean = sum / count;
    return {mean, std::sqrt(std::max(0.0, squares / count - mean * mean))};
}

class TableBackgroundPicture : public ViewRig {
protected:
    TableBackgroundPicture() = default;
    TableBackgroundPicture(int width, int height) : ViewRig(width, height) {}

    float sf() const { return static_cast<float>(screenWidth) / 960.0f; }
    Area cardArea() const {
        const float halfWidth = (LAYOUT_HALF_WIDTH + CARD_WIDTH / 2) * sf(),
                    halfHeight = (LAYOUT_HALF_HEIGHT + CARD_HEIGHT / 2) * sf();
        return {screenWidth / 2.0f - halfWidth, screenHeight / 2.0f - halfHeight, 2 * halfWidth, 2 * halfHeight};
    }
    Area deckArea() const {
        return {(screenWidth - DECK_WIDTH * sf()) / 2, screenHeight - DECK_HEIGHT * sf(), DECK_WIDTH * sf(), DECK_HEIGHT * sf()};
    }
    void outline(const Area& area) {
        const float line = std::max(1.0f, sf());
        for (const Area& edge :
             {Area{area.x, area.y, area.width, line}, Area{area.x, area.y + area.height - line, area.width, line},
              Area{area.x, area.y, line, area.height}, Area{area.x + area.width - line, area.y, line, area.height}}) {
            auto quad = std::make_shared<Quad>(edge.width, edge.height, 0xFFFFFF);
            quad->setPosition(edge.x, edge.y);
            quad->setAlpha(0.35f);
            stage->addChild(quad);
        }
    }

    void showEach(const std::string& size) {
        for (const char* token : BACKGROUNDS) {
            SCOPED_TRACE(token);
            stage->removeChildren(true);
            const auto texture = shippedTexture(token, "jpg", textureScale());
            ASSERT_TRUE(texture);
            const auto background = ScreenBkgUtil::prepareGpuBkg(texture, screenWidth, screenHeight, "tablet");
            // It covers the screen without being enlarged beyond the art's own pixels.
            EXPECT_LE(background->scaleX(), 1.0f + 1e-4f);
            const Rect shown = background->bounds(stage.get());
            EXPECT_TRUE(shown.x <= 0.5f && shown.y <= 0.5f && shown.x + shown.width >= screenWidth - 0.5f &&
                        shown.y + shown.height >= screenHeight - 0.5f);
            stage->addChild(background);
            const Bitmap bare = drawStage();
            ASSERT_GT(bare.width(), 0) << "no GL context";
            const Lightness underCards = lightnessOf(bare, cardArea());
            const Lightness whole = lightnessOf(bare, {0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
            EXPECT_LT(underCards.mean, MAX_LIGHTNESS_UNDER_CARDS) << "dark where the cards lie";
            // A 4:3 screen also shows the scene's top and bottom rows, dark framing that wide screens cut away.
            if (screenWidth * 3 > screenHeight * 4) {
                EXPECT_LT(underCards.mean, whole.mean) << "darker where the cards lie";
            }
            EXPECT_LT(underCards.spread, MAX_SPREAD_UNDER_CARDS) << "calm where the cards lie";

            outline(cardArea());
            outline(deckArea());
            picture("table-background-" + std::string(token) + "-" + size);
        }
    }

    // Of the 0 to 255 of lightness: the light cards stand out, and a sky and a horizon may show between the top cards,
    // no bright object may.
    static constexpr double MAX_LIGHTNESS_UNDER_CARDS = 90;
    static constexpr double MAX_SPREAD_UNDER_CARDS = 40;
};

class TableBackgroundPicturePhone : public TableBackgroundPicture {
protected:
    TableBackgroundPicturePhone() : TableBackgroundPicture(1136, 640) {}
};

// A 4:3 tablet shows the whole scene.
class TableBackgroundPictureSquare : public TableBackgroundPicture {
protected:
    TableBackgroundPictureSquare() : TableBackgroundPicture(1024, 768) {}
};

TEST_F(TableBackgroundPicture, Picture) { showEach("1920x1080"); }

TEST_F(TableBackgroundPicturePhone, Picture) { showEach("1136x640"); }

TEST_F(TableBackgroundPictureSquare, Picture) { showEach("1024x768"); }

}  // namespace
}  // namespace rez::test
