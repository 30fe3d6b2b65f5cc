// Draws every drawing facility into one picture, build/test/showcase/drawing.png, to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/controls/TextField.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/drawing/AtlasPacker.hpp"
#include "engine/drawing/BitmapOps.hpp"
#include "engine/drawing/ShapeRasterizer.hpp"
#include "engine/image/ImageCodec.hpp"
#include "engine/render/GpuTexture.hpp"
#include "support/Faces.hpp"
#include "support/GlTest.hpp"

namespace rez::test {
namespace {

constexpr float CANVAS_WIDTH = 960;
constexpr float CANVAS_HEIGHT = 890;
// Each stop list used with these three colours has three entries too. In {130, 130, 151} the first
// two colours share a stop, which gives a hard edge about halfway (130 of 255), followed by a
// short blend into the third.
const std::vector<Rgb> GOLD{0xFFF880, 0xFBAF2A, 0xFFB972};

TextFormat face(const char* font, float size, bool bold = false, bool italic = false, TextAlign align = TextAlign::Left,
                float wrap = 0) {
    TextFormat f;
    f.font = font;
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    f.align = align;
    f.wrapWidth = wrap;
    return f;
}

std::shared_ptr<const TextLayout> words(std::string_view text, const TextFormat& format) {
    return std::make_shared<const TextLayout>(text, format);
}

// Collects drawings in one root shape while the draw methods run, then lets the test rasterize
// that tree once. The faces are registered before anything is laid out, since the texts name their
// fonts by alias. Positions are fixed canvas pixels, so a section that grows must also move the
// captions and headings below it. GPU output and scaled bitmaps are pasted onto the finished
// canvas instead of joining the tree.
class Showcase : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        registerFaces();
    }

    Shape& place(std::shared_ptr<Shape> shape, float x, float y) {
        shape->setPosition(x, y);
        return root.addChild(std::move(shape));
    }

    void caption(std::string_view text, float x, float y) {
        auto shape = std::make_shared<Shape>("caption");
        shape->drawText(words(text, face("arial", 12)), {0, 0}, Fill::solid(0xE8C6FF, 0.85f));
        place(shape, x, y);
    }

    void heading(std::string_view text, float y) {
        auto shape = std::make_shared<Shape>("heading");
        shape->drawText(words(text, face("secondary", 18, true)), {0, 0}, Fill::solid(0xF6C23C));
        shape->drawLine({0, 26}, {CANVAS_WIDTH - 40, 26}, Stroke{1, 0xF6C23C, 0.35f});
        place(shape, 20, y);
    }

    // A text in the gold look: a solid back layer with a soft shadow, and a gradient front layer on top.
    static std::shared_ptr<Shape> goldText(std::string_view text, float size) {
        auto group = std::make_shared<Shape>("gold");
        // Both layers draw this one layout, so their glyphs coincide exactly before the back is
        // shifted.
        const auto layout = words(text, face("primary", size, true));
        auto back = std::make_shared<Shape>("back");
        back->drawText(layout, {0, 0}, Fill::solid(0xA8453A));
        back->setFilters({DropShadowFilter{4, 90, 0x742557, 1, 5, 9, 1, 1, false}});
        back->setPosition(0, 2);
        auto front = std::make_shared<Shape>("front");
        front->drawText(layout, {0, 0}, Fill::linear(GOLD, {}, {130, 130, 151}, 90));
        front->setFilters({GlowFilter{0xA165A4, 0.5f, 3, 3, 2, 1}, DropShadowFilter{1, 90, 0xD70000, 1, 0, 0, 1, 1, false}});
        group->addChild(back);
        group->addChild(front);
        return group;
    }

    // The celebration look: two glowing halo layers under the gold layers, and two glows on the whole.
    static std::shared_ptr<Shape> celebration(std::string_view text, float size) {
        auto group = std::make_shared<Shape>("celebration");
        const auto layout = words(text, face("primary", size, true));
        // The halos sit at 0 and 3 because the front stays at 0 and the back is moved to 3: each
        // gold layer gets a halo directly behind it.
        for (float down : {0.0f, 3.0f}) {
            auto halo = std::make_shared<Shape>("halo");
            halo->drawText(layout, {0, 0}, Fill::solid(0xFFF000));
            halo->setFilters({GlowFilter{0x763981, 1, 13, 13, 30, 1}});
            halo->setPosition(0, down);
            group->addChild(halo);
        }
        auto back = std::make_shared<Shape>("back");
        back->drawText(layout, {0, 0}, Fill::solid(0xA8453A));
        back->setFilters({DropShadowFilter{4, 90, 0x742557, 1, 5, 9, 1, 1, false}});
        back->setPosition(0, 3);
        group->addChild(back);
        // The front is a gradient rectangle cut to the glyphs by a text mask.
        auto front = std::make_shared<Shape>("front");
        front->drawRect(layout->bounds(), Fill::linear(GOLD, {}, {170, 170, 190}, 90));
        auto glyphs = std::make_shared<Shape>();
        // Black is enough here, since the mask contributes its coverage and not its colour.
        glyphs->drawText(layout, {0, 0}, Fill::solid(0));
        front->setMask(glyphs);
        front->setFilters({GlowFilter{0xA165A4, 0.5f, 3, 3, 2, 1}, DropShadowFilter{1, 90, 0xD70000, 1, 0, 0, 1, 1, false}});
        group->addChild(front);
        // These act on the group as a whole, so the outline and the wide glow follow the merged
        // silhouette of all four layers, not each layer in turn.
        group->setFilters({GlowFilter{0xFFFFFB, 1, 2, 2, 10, 1}, GlowFilter{0xFBF6C6, 1, 40, 40, 2, 1}});
        return group;
    }

    // Six cells start 160 apart, from x 20 to 820. Drawings are at most 140 wide and 90 high,
    // which leaves a gap of 20 between cells and puts the captions at 146, six below the bottom
    // edge at 140.
    void drawShapes() {
        heading("Shapes and fills", 10);
        auto panel = std::make_shared<Shape>("panel");
        panel->drawRoundRect({0, 0, 140, 90}, Fill::linear({0xA565E0, 0x6A2FA8}, {}, {}, 90), 24);
        panel->drawRoundRect({3, 3, 134, 4}, Fill::solid(0xFFFFFF, 0.35f), 4);
        auto badge = std::make_shared<Shape>("badge");
        badge->drawEllipse({0, 0, 36, 36}, Fill::radial({0xFFF3B0, 0xF6C23C, 0xA8650E}, {}, {0, 150, 255}));
        badge->setPosition(94, 44);
        panel->addChild(badge);
        place(panel, 20, 50);
        caption("nested shapes, linear 90", 20, 146);

        auto ellipse = std::make_shared<Shape>("ellipse");
        ellipse->drawEllipse({0, 0, 140, 90}, Fill::radial({0xB4F06A, 0x5DB82A, 0x27650F}, {}, {0, 140, 255}, 30));
        place(ellipse, 180, 50);
        caption("ellipse, radial", 180, 146);

        auto steps = std::make_shared<Shape>("steps");
        // Each colour is listed twice, at the start and end of its band (0 to 85, 85 to 170, 170
        // to 255). Equal stops at 85 and 170 leave no room for a blend, hence the sharp borders.
        steps->drawRoundRect(
            {0, 0, 140, 90},
            Fill::linear({0xD1232A, 0xD1232A, 0xFFFDF6, 0xFFFDF6, 0x1E1A24, 0x1E1A24}, {}, {0, 85, 85, 170, 170, 255}, 45), 16);
        place(steps, 340, 50);
        caption("hard steps at 45 degrees", 340, 146);

        auto fade = std::make_shared<Shape>("fade");
        fade->drawRect({0, 0, 140, 90}, Fill::solid(0x2E1054));
        auto glow = std::make_shared<Shape>("ellipse glow");
        glow->drawRect({0, 0, 140, 90}, Fill::radial({0xFFF3B0, 0xFFF3B0}, {0.9f, 0}));
        fade->addChild(glow);
        place(fade, 500, 50);
        caption("radial alpha to 0, padded", 500, 146);

        auto lines = std::make_shared<Shape>("lines");
        for (int i = 0; i < 6; ++i)
            lines->drawLine({10.0f + i * 24, 80}, {30.0f + i * 18, 10}, Stroke{1.0f + i, i % 2 ? 0xF58A1Fu : 0x8FC7FFu, 1});
        place(lines, 660, 50);
        caption("lines", 660, 146);

        auto masked = std::make_shared<Shape>("masked");
        masked->drawRect({0, 0, 120, 90}, Fill::linear({0x3B73D1, 0x8FC7FF, 0x3B73D1}, {}, {}, 0));
        for (int i = 0; i < 6; ++i) masked->drawRect({0, i * 16.0f, 120, 8}, Fill::solid(0x1B3678, 0.6f));
        // The mask is the union of both drawings: a circle from x 15 to 105 and a band across the
        // full 120, which sticks out 15 on either side. The stripes are cut along with the
        // gradient.
        auto cut = std::make_shared<Shape>();
        cut->drawEllipse({15, 0, 90, 90}, Fill::solid(0));
        cut->drawRoundRect({0, 30, 120, 30}, Fill::solid(0), 30);
        masked->setMask(cut);
        place(masked, 820, 50);
        caption("shape mask", 820, 146);
    }

    void drawFilters() {
        heading("Filters", 170);
        // A fresh shape is needed for each sample, because filters are set on the shape itself and
        // adding one shape twice would move it instead of copying it.
        const auto tile = [](const char* name) {
            auto shape = std::make_shared<Shape>(name);
            shape->drawRoundRect({0, 0, 90, 70}, Fill::linear({0xFFD27A, 0xF58A1F}, {}, {}, 90), 20);
            return shape;
        };
        struct Sample {
            const char* name;
            std::vector<BitmapFilter> filters;
        };
        // The last value of a DropShadowFilter chooses the inner shadow. The final row combines
        // three filters on a single shape: an inner highlight at -90 degrees, a glow and an outer
        // shadow.
        const Sample samples[] = {
            {"outer glow", {GlowFilter{0x8FC7FF, 1, 16, 16, 2, 2}}},
            {"glow, strength 30", {GlowFilter{0xD1232A, 1, 8, 8, 30, 1}}},
            {"drop shadow", {DropShadowFilter{8, 45, 0x000000, 0.7f, 8, 8, 1, 2, false}}},
            {"inner shadow", {DropShadowFilter{5, 90, 0x9F3406, 1, 6, 6, 1, 2, true}}},
            {"stacked: all three",
             {DropShadowFilter{4, -90, 0xFFFFFF, 0.9f, 3, 3, 1, 1, true}, GlowFilter{0x27650F, 1, 6, 6, 4, 1},
              DropShadowFilter{6, 90, 0x000000, 0.6f, 6, 10, 1, 2, false}}},
        };
        float x = 40;
        for (const Sample& sample : samples) {
            auto shape = tile(sample.name);
            shape->setFilters(sample.filters);
            place(shape, x, 220);
            caption(sample.name, x, 306);
            x += 180;
        }
    }

    void drawTexts() {
        heading("Texts", 330);
        place(goldText("You won!", 54), 20, 370);
        caption("gold: back layer with shadow, gradient front with glow", 20, 440);
        place(celebration("Winner!", 60), 420, 366);
        caption("celebration: halos, text mask, stacked glows", 420, 440);

        auto plain = std::make_shared<Shape>("plain");
        plain->drawText(words("BETTER LUCK NEXT TIME", face("primary", 20, true)), {0, 0},
                        Fill::linear({0xFFC63C, 0xFF8A3C}, {}, {}, 90));
        plain->setFilters(
            {DropShadowFilter{2, 90, 0xFFE26E, 1, 1, 1, 1, 1, true}, DropShadowFilter{4, 90, 0x0A0202, 0.5f, 4, 4, 1, 1, false}});
        place(plain, 700, 376);
        caption("inner shadow, then shadow", 700, 410);

        struct Family {
            const char* text;
            TextFormat format;
        };
        // The last two rows try glyph coverage: Cyrillic in the primary face, and card suits that
        // it lacks and the fallback supplies. The text doubles as the shape's name.
        const Family families[] = {
            {"Primary regular", face("primary", 20)},
            {"Primary bold", face("primary", 20, true)},
            {"Primary italic", face("primary", 20, false, true)},
            {"Secondary: K Q J 10", face("secondary", 20, true)},
            {"Arial fallback", face("arial", 20)},
            {"Иван Петрович", face("primary", 20, true)},
            {"Suits from the fallback: \u2660 \u2665 \u2666 \u2663", face("primary", 20, true)},
        };
        float y = 466;
        for (const Family& family : families) {
            auto shape = std::make_shared<Shape>(family.text);
            shape->drawText(words(family.text, family.format), {0, 0}, Fill::solid(0xFFFFFF));
            place(shape, 20, y);
            y += 28;
        }

        const char* paragraph = "Could not connect to Rezavovov Tindel. Please check your internet connection and try again.";
        float x = 360;
        for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
            auto box = std::make_shared<Shape>("wrapped");
            // The backing extends 6 beyond the 170 wrap width on both sides: 170 + 12 = 182. With
            // a step of 196 that leaves 14 between boxes.
            box->drawRoundRect({-6, -6, 182, 122}, Fill::solid(0x000000, 0.25f), 12);
            box->drawText(words(paragraph, face("primary", 16, true, false, align, 170)), {0, 0},
                          Fill::linear({0xFFFFFF, 0xC9ABDD}, {}, {}, 90));
            box->setFilters({DropShadowFilter{2, 90, 0x1B0845, 0.6f, 2, 2, 1, 1, false}});
            place(box, x, 472);
            x += 196;
        }
        caption("wrapped at 170 pixels: left, centre, right", 360, 600);
    }

    // Draws display objects into a render target and reads them back.
    Bitmap renderOffscreen(DisplayObject& object, int width, int height) {
        renderer->beginFrame(WIDTH, HEIGHT, 0);
        auto target = GpuTexture::renderTarget(width, height);
        renderer->pushRenderTarget(*target, true);
        object.renderTree(*renderer, RenderState{});
        // Pixels have to be read while the target is still pushed; after the pop, the renderer
        // would no longer be reading from it.
        Bitmap pixels = renderer->readPixels(0, 0, width, height);
        renderer->popRenderTarget();
        renderer->endFrame();
        return pixels;
    }

    Bitmap drawOnGpu(const PackedAtlas& atlas) {
        auto scene = std::make_shared<Container>();
        auto background = std::make_shared<Quad>(460, 120, 0x43210D);
        scene->addChild(background);
        float x = 10;
        // Regions are laid out left to right with 10 between them. The tile is picked by name, so
        // it doesn't matter where the packer listed it.
        for (const auto& entry : atlas.entries()) {
            auto image = std::make_shared<Image>(entry.texture);
            image->setPosition(x, 10);
            if (entry.name == "tile") image->setScale(1.5f);  // a fractional scale, smoothed: no seams
            scene->addChild(image);
            x += image->width() + 10;
        }
        // The frame joins the scene before the field so that it is drawn behind the text. The
        // field is returned for further settings, which still take effect because the scene isn't
        // rendered until the end of the function.
        const auto field = [&](const char* text, float bx, float by, float w, float h, TextFormat format) {
            auto f = std::make_shared<TextField>(w, h, text, format);
            f->setPosition(bx, by);
            auto frame = std::make_shared<Quad>(w, h, 0x8A4F24);
            frame->setPosition(bx, by);
            scene->addChild(frame);
            scene->addChild(f);
            return f;
        };
        field("Left, top", 10, 70, 100, 40, face("primary", 14, true));
        auto centred = field("Centre", 120, 70, 100, 40, face("primary", 16, true, false, TextAlign::Center));
        centred->setVerticalAlign(VerticalAlign::Center);
        centred->setColor(0xF6C23C);
        auto right = field("Right, bottom", 230, 70, 100, 40, face("secondary", 14, true, false, TextAlign::Right));
        right->setVerticalAlign(VerticalAlign::Bottom);
        right->setColor(0xB4F06A);
        auto shrunk = field("Shrunk to fit its box", 340, 70, 110, 40, face("primary", 30, true));
        shrunk->setAutoScale(true);
        shrunk->setVerticalAlign(VerticalAlign::Center);
        shrunk->setColor(0x8FC7FF);
        return renderOffscreen(*scene, 460, 120);
    }

    static void paste(Bitmap& onto, const Bitmap& picture, int left, int top) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const int tx = left + x, ty = top + y;
                if (tx < 0 || ty < 0 || tx >= onto.width() || ty >= onto.height()) continue;
                const auto s = picture.pixel(x, y);
                const auto d = onto.pixel(tx, ty);
                // Source-over for premultiplied pixels: the source is added as it is and the
                // destination is weighted by what the source alpha leaves. With a source of 128,
                // alpha 128 and a destination of 255 this gives 128 + 255 * 127 / 255 = 255. The
                // sum fits a byte as long as no source channel exceeds its alpha. Multiplying
                // first matters, as (255 - s.a) / 255 alone would be 0 for any alpha above 0.
                const auto over = [&](int a, int b) { return static_cast<std::uint8_t>(a + b * (255 - s.a) / 255); };
                onto.setPixel(tx, ty, {over(s.r, d.r), over(s.g, d.g), over(s.b, d.b), over(s.a, d.a)});
            }
    }

    Shape root{"showcase"};
};

// The shape tree is completed and rasterized first, including the heading for the last row.
// Everything else in that row is then made as a bitmap and pasted, because changes to root no
// longer reach the canvas.
TEST_F(Showcase, EveryDrawingFacilityInOnePicture) {
    root.drawRect({0, 0, CANVAS_WIDTH, CANVAS_HEIGHT}, Fill::radial({0x4A1F80, 0x2E1054, 0x1A0830}, {}, {0, 160, 255}));
    drawShapes();
    drawFilters();
    drawTexts();
    heading("Pictures: an atlas packed at run time, a circle crop, scaling, text fields on the GPU", 680);
    // The explicit rectangle fixes the bitmap at 960 by 890 with its origin at the canvas corner,
    // so shape coordinates and paste offsets agree.
    Bitmap canvas = ShapeRasterizer::rasterize(root, {0, 0, CANVAS_WIDTH, CANVAS_HEIGHT});

    // The atlas: pictures drawn from shapes, packed together, shown through GPU regions.
    AtlasPacker packer;
    packer.add("gold", ShapeRasterizer::rasterize(*goldText("Gold", 30)));
    auto tile = std::make_shared<Shape>("tile");
    tile->drawRoundRect({0, 0, 30, 30}, Fill::linear({0x5DB82A, 0x27650F}, {}, {}, 90), 8);
    packer.add("tile", ShapeRasterizer::rasterize(*tile));
    auto coin = std::make_shared<Shape>("coin");
    coin->drawEllipse({0, 0, 40, 40}, Fill::radial({0xFFF3B0, 0xF6C23C, 0xA8650E}, {}, {0, 120, 255}));
    packer.add("coin", ShapeRasterizer::rasterize(*coin));
    const auto atlas = packer.pack();
    // A failed pack has to stop here, since the result is dereferenced next.
    ASSERT_TRUE(atlas);
    paste(canvas, drawOnGpu(*atlas), 20, 720);

    // A picture to crop and scale: stripes under a gradient.
    Shape photoShape;
    photoShape.drawRect({0, 0, 48, 32}, Fill::linear({0xD1232A, 0xF6C23C, 0x3B73D1}, {}, {}, 0));
    for (int i = 0; i < 4; ++i) photoShape.drawRect({0, i * 8.0f, 48, 4}, Fill::solid(0xFFFFFF, 0.4f));
    const Bitmap photo = ShapeRasterizer::rasterize(photoShape, {0, 0, 48, 32});
    // Scaling comes before the crop so that the circle's edge is cut at the final size and isn't
    // enlarged with the picture.
    paste(canvas, BitmapOps::circleCrop(BitmapOps::scale(photo, 2.5f, true)), 500, 720);
    paste(canvas, BitmapOps::scale(photo, 2, false), 600, 720);
    paste(canvas, BitmapOps::scale(photo, 2, true), 710, 720);
    paste(canvas, BitmapOps::scale(photo, 0.5f, true), 820, 720);

    // Root is already rasterized, so these captions get a shape of their own. It is rendered at
    // canvas size and pasted at 0, 0; its transparent pixels leave the picture beneath unchanged.
    Shape captions;
    const auto note = [&](const char* text, float x) {
        captions.drawText(words(text, face("arial", 12)), {x, 850}, Fill::solid(0xE8C6FF, 0.85f));
    };
    note("atlas regions and text fields, read back from GL", 20);
    note("circle crop", 500);
    note("2x sharp", 600);
    note("2x smooth", 710);
    note("0.5x", 820);
    paste(canvas, ShapeRasterizer::rasterize(captions, {0, 0, CANVAS_WIDTH, CANVAS_HEIGHT}), 0, 0);

    // On Linux this link names the running executable. Going up from the binary's folder to its
    // parent makes the output land beside that folder, whatever the working directory is.
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "showcase";
    std::filesystem::create_directories(folder);
    const auto png = ImageCodec::encodePng(canvas);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before its path is printed. Binary mode keeps the PNG bytes unaltered.
    std::ofstream(folder / "drawing.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    EXPECT_FALSE(png.empty());
    std::cout << "showcase: " << (folder / "drawing.png").string() << "\n";
}

}  // namespace
}  // namespace rez::test
