/*
 * Checks that Arabic presentation forms turn back into their base letters, and that a layout made
 * from such forms looks like one made from the letters. The first test passes UTF-8 pairs straight
 * to arabicBaseLetters. The second lays out a wrongly shaped name and its plain letters, then
 * compares their widths and their drawn pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/drawing/ShapeRasterizer.hpp"
#include "engine/drawing/TextLayout.hpp"
#include "engine/text/ArabicForms.hpp"
#include "engine/text/Utf8.hpp"
#include "support/Faces.hpp"

namespace rez {
namespace {

std::string utf8(std::u32string_view codes) { return encodeUtf8(codes); }

// Letters keep the order of their forms, and a lam-alef ligature opens into two: FEFB gives 0644
// 0627. The unassigned FEFD and broken bytes come through unchanged, even right after a converted
// form.
TEST(ArabicForms, PresentationFormsGoBackToTheirLetters) {
    const std::pair<std::string, std::string> cases[] = {
        {utf8(U"\uFE90\uFE98\uFEDB"), utf8(U"\u0628\u062A\u0643")},
        {utf8(U"\uFE80\uFE8E\uFEF2\uFEF4"), utf8(U"\u0621\u0627\u064A\u064A")},
        {utf8(U"\uFEFB\uFEF5"), utf8(U"\u0644\u0627\u0644\u0622")},
        {utf8(U"\uFB50\uFB51"), utf8(U"\u0671\u0671")},
        {utf8(U"Sam \u0628 \uFF01 \uFEFD"), utf8(U"Sam \u0628 \uFF01 \uFEFD")},
        {"broken \xEF\xBA", "broken \xEF\xBA"},
        {"\xEF\xBA\x90\xFF", utf8(U"\u0628") + "\xFF"},
    };
    for (const auto& [shaped, letters] : cases) EXPECT_EQ(arabicBaseLetters(shaped), letters) << shaped;
}

TEST(ArabicForms, AShapedNameIsLaidOutLikeItsLetters) {
    test::registerFaces();
    TextFormat format;
    format.font = "arial";
    format.size = 24;
    // A name received in reading order but shaped as if it were in display order: its forms join
    // the wrong neighbours (meem final, hah medial, meem initial, dal).
    const std::string misshaped = utf8(U"\uFEE2\uFEA4\uFEE3\u062F");
    const TextLayout letters(utf8(U"\u0645\u062D\u0645\u062F"), format);
    const TextLayout shaped(misshaped, format);
    // text() still returns the forms as they were given.
    EXPECT_EQ(shaped.text(), misshaped);
    EXPECT_EQ(shaped.bounds().width, letters.bounds().width);

    const auto draw = [](const TextLayout& layout) {
        Shape shape;
        // The caller owns the layout, so the shared pointer gets a deleter that does nothing.
        shape.drawText(std::shared_ptr<const TextLayout>(&layout, [](const TextLayout*) {}), {0, 0}, Fill::solid(0xFFFFFF));
        return ShapeRasterizer::rasterize(shape, layout.bounds());
    };
    const Bitmap a = draw(letters);
    const Bitmap b = draw(shaped);
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    int inked = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            ASSERT_EQ(a.pixel(x, y).a, b.pixel(x, y).a) << x << "," << y;
            inked += a.pixel(x, y).a > 64 ? 1 : 0;
        }
    }
    // Two blank pictures would match as well, so some ink is required.
    EXPECT_GT(inked, 0);
}

}  // namespace
}  // namespace rez
