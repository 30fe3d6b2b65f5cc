/*
 * Bakes small JSON recipes into a temporary folder and checks the .fnt and .png files that come
 * out against each other, not against stored pictures. The fixture writes a recipe, runs the baker
 * and parses both files into one value, so that a test can hold the numbers of the description
 * against the pixels they point at. Other tests bake one recipe at two scales or twice at the same
 * scale, or feed in broken recipes and look at the error's words. The last test runs the baker as
 * a separate process and checks its exit status and error stream.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "engine/image/ImageCodec.hpp"
#include "engine/storage/FileIo.hpp"
#include "fontbake/FontBaker.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {
namespace {

namespace fs = std::filesystem;
using fontbake::BakeError;
using fontbake::FaceCatalogue;
using fontbake::FontBaker;

// Two letters that the face kerns, a space, a digit and an accented letter that reaches above the capitals.
constexpr const char* SMALL_RECIPE = R"({
  "face": "primary", "weight": "bold", "size": 20, "glyphs": "AV 1É",
  "fill": {"colors": ["#FFF3B0", "#F6C23C"], "angle": 90},
  "outline": {"color": "#2E1054", "width": 2},
  "shadow": {"color": "#000000", "alpha": 0.5, "distance": 2, "blur": 2}
})";

// A rectangle in the picture, the offset from the pen to it and the step to the next pen position,
// in pixels of the baked picture. bake() fills the members by position, so their order must match
// the list there.
struct Char {
    int x, y, width, height, xOffset, yOffset, xAdvance;
};

/// What a baked font's files say, read back the way a loader reads them.
struct Baked {
    // A pugixml document cannot be copied, so a Baked can only be moved; bake() can still return
    // one by value.
    pugi::xml_document fnt;
    Bitmap picture;
    // Keyed by code point: an id written twice would collapse into one entry, so the size of the
    // map counts distinct characters.
    std::map<char32_t, Char> chars;
    std::map<std::pair<char32_t, char32_t>, int> kernings;

    // A missing node or attribute reads as 0, because pugixml hands out empty handles instead of
    // failing.
    int attribute(const char* node, const char* name) const { return fnt.child("font").child(node).attribute(name).as_int(); }
};

class FontBakerTest : public ::testing::Test {
protected:
    // The file's stem becomes the name of the font: bake() looks for the output under it, and the
    // "bad name!" case is refused for it.
    fs::path writeRecipe(const std::string& name, std::string_view json) {
        const fs::path path = folder / (name + ".json");
        EXPECT_TRUE(FileIo::writeAtomic(path, json));
        return path;
    }

    // Uses EXPECT throughout, as gtest's ASSERT macros only work in functions that return void.
    // After a failed read the result is still returned, with the picture or the maps left empty.
    Baked bake(const fs::path& recipe, float scale, const fs::path& out) {
        FontBaker().bake(recipe, out, scale);
        Baked baked;
        const std::string name = recipe.stem().string();
        EXPECT_TRUE(baked.fnt.load_file((out / (name + ".fnt")).c_str()));
        const auto bytes = FileIo::read(out / (name + ".png"));
        EXPECT_TRUE(bytes);
        if (bytes) {
            auto decoded = ImageCodec::decode({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
            EXPECT_TRUE(decoded);
            if (decoded) baked.picture = std::move(*decoded);
        }
        const pugi::xml_node root = baked.fnt.child("font");
        for (pugi::xml_node c : root.child("chars").children("char")) {
            baked.chars[c.attribute("id").as_uint()] = {c.attribute("x").as_int(),       c.attribute("y").as_int(),
                                                        c.attribute("width").as_int(),   c.attribute("height").as_int(),
                                                        c.attribute("xoffset").as_int(), c.attribute("yoffset").as_int(),
                                                        c.attribute("xadvance").as_int()};
        }
        // The pair is ordered: an entry for A then V says nothing about V then A.
        for (pugi::xml_node k : root.child("kernings").children("kerning"))
            baked.kernings[{k.attribute("first").as_uint(), k.attribute("second").as_uint()}] = k.attribute("amount").as_int();
        return baked;
    }

    TempFolder folder;
};

// The rectangle is half-open, so x1 and y1 lie just outside it, and an empty one has no ink.
// Nothing is clipped here: the caller must keep the rectangle within the bitmap.
bool anyInk(const Bitmap& bitmap, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (bitmap.pixel(x, y).a != 0) return true;
    return false;
}

TEST_F(FontBakerTest, DescribesEveryCharacterInPixelsOfItsPicture) {
    const Baked font = bake(writeRecipe("small", SMALL_RECIPE), 2, folder.path());
    EXPECT_EQ(font.fnt.child("font").child("pages").child("page").attribute("file").as_string(), std::string("small.png"));
    EXPECT_EQ(font.attribute("info", "size"), 40) << "20 design pixels at 2 pixels each";
    EXPECT_EQ(font.attribute("common", "scaleW"), font.picture.width());
    EXPECT_EQ(font.attribute("common", "scaleH"), font.picture.height());
    const int lineHeight = font.attribute("common", "lineHeight"), base = font.attribute("common", "base");
    EXPECT_GT(base, lineHeight / 2);
    EXPECT_LT(base, lineHeight);

    // Stops the test on a wrong set, since the at() calls below would throw for a missing
    // character.
    ASSERT_EQ(font.chars.size(), 5u);
    for (char32_t id : {U'A', U'V', U' ', U'1', U'É'}) ASSERT_TRUE(font.chars.contains(id)) << static_cast<unsigned>(id);
    const Char& space = font.chars.at(U' ');
    EXPECT_EQ(space.width * space.height, 0) << "a space shows nothing";
    EXPECT_GT(space.xAdvance, 0);

    for (const auto& [id, c] : font.chars) {
        if (c.width == 0) continue;
        SCOPED_TRACE(static_cast<unsigned>(id));
        // These two must be ASSERTs: the pixel reads that follow rely on the rectangle lying
        // within the picture.
        ASSERT_LE(c.x + c.width, font.picture.width());
        ASSERT_LE(c.y + c.height, font.picture.height());
        // Cropped to what it paints: ink on every edge of its rectangle, none in the gap around it.
        EXPECT_TRUE(anyInk(font.picture, c.x, c.y, c.x + c.width, c.y + 1));
        EXPECT_TRUE(anyInk(font.picture, c.x, c.y + c.height - 1, c.x + c.width, c.y + c.height));
        EXPECT_TRUE(anyInk(font.picture, c.x, c.y, c.x + 1, c.y + c.height));
        EXPECT_TRUE(anyInk(font.picture, c.x + c.width - 1, c.y, c.x + c.width, c.y + c.height));
        // Looks at the two columns left of the rectangle, cut off at the picture's edge: at x = 1
        // only column 0 is read, and at x = 0 the strip is empty and passes.
        EXPECT_FALSE(anyInk(font.picture, std::max(0, c.x - 2), c.y, c.x, c.y + c.height));
        // The rim and the shadow reach beyond the letter's advance box, below the baseline and left of the pen.
        EXPECT_LT(c.xOffset, 0);
        // Offsets count downwards from the top of the line, as does the base. With a base of 30, a
        // rectangle at offset 8 must be at least 23 high to reach below it.
        EXPECT_GT(c.yOffset + c.height, base);
        for (const auto& [other, d] : font.chars) {
            // Two rectangles are apart if one ends before the other begins on either axis.
            // Touching is allowed: x = 0 with width 10 and x = 10 count as apart.
            const bool apart = other == id || d.width == 0 || c.x + c.width <= d.x || d.x + d.width <= c.x ||
                               c.y + c.height <= d.y || d.y + d.height <= c.y;
            EXPECT_TRUE(apart) << "overlaps " << static_cast<unsigned>(other);
        }
    }
    EXPECT_LT(font.chars.at(U'É').yOffset, font.chars.at(U'A').yOffset) << "the accent stands above the capital";
    ASSERT_TRUE(font.kernings.contains({U'A', U'V'}));
    EXPECT_LT(font.kernings.at({U'A', U'V'}), 0);
    EXPECT_FALSE(font.kernings.contains({U'1', U'É'}));
}

TEST_F(FontBakerTest, NumbersGrowWithTheScaleSoThatTheyMeanTheSameDesignPixels) {
    const fs::path recipe = writeRecipe("small", SMALL_RECIPE);
    const Baked once = bake(recipe, 1, folder / "hdpi");
    const Baked twice = bake(recipe, 2, folder / "xhdpi");
    EXPECT_EQ(once.attribute("info", "size"), 20);
    // Whole pixels cannot double exactly: a true height of 24.4 rounds to 24 at scale 1 and 48.8
    // to 49 at scale 2, one away from 2 * 24.
    EXPECT_NEAR(twice.attribute("common", "lineHeight"), 2 * once.attribute("common", "lineHeight"), 1);
    for (char32_t id : {U'A', U'V', U'1', U'É'}) {
        SCOPED_TRACE(static_cast<unsigned>(id));
        const Char& a = once.chars.at(id);
        const Char& b = twice.chars.at(id);
        EXPECT_NEAR(b.xAdvance, 2 * a.xAdvance, 1);
        // Wider tolerance than for the advance, as a cropped box has two edges that can each fall
        // differently on the pixel grid.
        EXPECT_NEAR(b.width, 2 * a.width, 3);
        EXPECT_NEAR(b.height, 2 * a.height, 3);
        EXPECT_NEAR(b.yOffset, 2 * a.yOffset, 3);
    }
    EXPECT_NEAR(twice.kernings.at({U'A', U'V'}), 2 * once.kernings.at({U'A', U'V'}), 1);
}

// Uses a new baker and another folder for each bake, so neither state left in the object nor the
// output path may show in the bytes.
TEST_F(FontBakerTest, TheSameRecipeGivesTheSameBytes) {
    const fs::path recipe = writeRecipe("small", SMALL_RECIPE);
    FontBaker().bake(recipe, folder / "one", 2);
    FontBaker().bake(recipe, folder / "two", 2);
    for (const char* file : {"small.fnt", "small.png"})
        EXPECT_EQ(FileIo::read(folder / "one" / file), FileIo::read(folder / "two" / file)) << file;
}

TEST_F(FontBakerTest, RefusesWhatItCannotBakeAndSaysWhy) {
    // The name serves as the recipe's file name as well as the trace; json is the whole file and
    // says is a part of the expected message.
    struct Case {
        const char* name;
        std::string json;
        const char* says;
    };
    // Has no braces, so that a case can add one faulty member to an otherwise valid recipe.
    const std::string good = R"("face": "primary", "size": 20, "glyphs": "AB")";
    // The "lacking" case also fixes the order of the message: the recipe has U+6F22 before U+5B57,
    // but the error must list them by ascending code point.
    const std::vector<Case> cases{
        {"not-json", "{\"face\": ", "is not JSON"},
        {"no-face", R"({"size": 20, "glyphs": "AB"})", "\"face\" is missing"},
        {"unknown-face", R"({"face": "fancy", "size": 20, "glyphs": "AB"})", "there is no face \"fancy\""},
        {"unknown-weight", R"({"face": "secondary", "weight": "black", "size": 20, "glyphs": "AB"})", "of weight black"},
        {"empty-set", R"({"face": "primary", "size": 20, "glyphs": ""})", "glyph set is empty"},
        {"lacking", R"({"face": "primary", "size": 20, "glyphs": "A漢字"})", "has no glyph for U+5B57 \"字\", U+6F22 \"漢\""},
        {"control", "{" + good + R"(, "ranges": ["U+0000-U+0041"]})", "U+0000 is a control character"},
        {"backwards", "{" + good + R"(, "ranges": ["U+0050-U+0041"]})", "must run upwards"},
        {"misspelt", "{" + good + R"(, "colour": "#FFFFFF"})", "unknown member \"colour\""},
        {"bad-colour", "{" + good + R"(, "fill": "#FFF"})", "\"#FFF\" is not a colour"},
        {"tiny", R"({"face": "primary", "size": 0, "glyphs": "AB"})", "\"size\" must lie between"},
        {"bad name!", "{" + good + "}", "is not a font name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path recipe = writeRecipe(c.name, c.json);
        try {
            FontBaker().bake(recipe, folder / "out", 2);
            ADD_FAILURE() << "baked";
        } catch (const BakeError& error) {
            // Only a BakeError counts as a refusal; an exception of another type leaves the test
            // body and gtest reports it as a failure.
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
        EXPECT_FALSE(fs::exists(folder / "out" / (std::string(c.name) + ".png"))) << "nothing is left behind";
    }
    try {
        // The catalogue is pointed at the test's own folder, where no face file was put. The
        // recipe names no weight, yet the message must say bold, which pins bold as the default.
        FontBaker(FaceCatalogue(folder.path())).bake(writeRecipe("elsewhere", "{" + good + "}"), folder / "out", 2);
        ADD_FAILURE() << "baked without its face file";
    } catch (const BakeError& error) {
        EXPECT_NE(std::string(error.what()).find("Lato-Bold.ttf of \"primary\" bold is missing"), std::string::npos)
            << error.what();
    }
}

// The program as the build runs it: its status and its words are what a failed build shows.
int run(const std::string& arguments, std::string& errors, const fs::path& errorFile) {
    // The shell splits the string at spaces, which is how one argument carries recipe, folder and
    // scale. The redirection truncates the file, so each call sees only its own errors.
    const std::string command = std::string(REZ_FONTBAKE_PROGRAM) + " " + arguments + " 2>" + errorFile.string();
    const int status = std::system(command.c_str());
    errors = FileIo::read(errorFile).value_or("");
    // An exit status exists only if the program ended by itself; one killed by a signal gives -1,
    // which no real status can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FontBakerTest, TheProgramExitsNonZeroWithOneClearLineOnFailure) {
    std::string errors;
    const fs::path good = writeRecipe("good", SMALL_RECIPE);
    EXPECT_EQ(run(good.string() + " " + (folder / "out").string() + " 2", errors, folder / "errors.txt"), 0) << errors;
    EXPECT_TRUE(fs::exists(folder / "out" / "good.fnt"));
    EXPECT_TRUE(fs::exists(folder / "out" / "good.png"));
    EXPECT_EQ(errors, "");

    const fs::path bad = writeRecipe("bad", R"({"face": "primary", "size": 20, "glyphs": "A漢"})");
    EXPECT_EQ(run(bad.string() + " " + (folder / "out").string() + " 2", errors, folder / "errors.txt"), 1);
    // Compares the whole stream, so an extra line or a missing line end fails too.
    EXPECT_EQ(errors, "rezavovov-fontbake: " + bad.string() + ": the face Lato-Bold.ttf has no glyph for U+6F22 \"漢\"\n");

    EXPECT_NE(run(good.string(), errors, folder / "errors.txt"), 0) << "the folder and the scale are missing";
}

}  // namespace
}  // namespace rez::test
