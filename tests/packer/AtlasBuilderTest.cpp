/*
 * Builds atlases, loose pictures and single textures into temporary folders, then reads the files
 * back through pugixml and the image decoder, so the output on disk is judged and not the
 * builder's state. Some tests use the fixture tree; others first write a small source folder of
 * their own. A builder gets its source and shared folders at construction, where faulty sources
 * already throw PackError, and the scale comes later with the write call. The two reading helpers
 * record a failure and return an empty value, so the calling test goes on to its own checks.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <map>

#include "AtlasBuilder.hpp"
#include "PackError.hpp"
#include "engine/image/ImageCodec.hpp"
#include "packer/PackerFixture.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {
namespace {

// x and y are whole because they address pixels of the atlas picture. Width and height are doubles
// because a region may report a fraction: a design width of 7 at scale 0.5 is 3.5.
struct Region {
    int x, y;
    double width, height;
};

// A failed load is recorded but does not stop the helper: pugixml then hands out empty nodes, the
// loop does not run and the caller gets an empty map. Callers must check the size before they look
// up a name.
std::map<std::string, Region> readRegions(const std::filesystem::path& xmlFile) {
    pugi::xml_document xml;
    EXPECT_TRUE(xml.load_file(xmlFile.c_str())) << xmlFile;
    std::map<std::string, Region> regions;
    for (const pugi::xml_node& sub : xml.child("TextureAtlas").children("SubTexture")) {
        // Assignment by name means that two entries with the same name would leave one region, the
        // last. The size check of the caller then sees too few.
        regions[sub.attribute("name").as_string()] = {sub.attribute("x").as_int(), sub.attribute("y").as_int(),
                                                      sub.attribute("width").as_double(), sub.attribute("height").as_double()};
    }
    return regions;
}

Bitmap readPicture(const std::filesystem::path& file) {
    const std::string bytes = readText(file);
    // The decoder is handed a pointer and a length into the string, so the bytes stay in a named
    // variable until the call is over.
    std::optional<Bitmap> picture = ImageCodec::decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    EXPECT_TRUE(picture) << file;
    // An empty Bitmap replaces a picture that did not decode, so the test fails on its own
    // expectations instead of throwing on an empty optional.
    return picture.value_or(Bitmap());
}

TEST(AtlasBuilderTest, RegionsKeepTheirDesignSizeAtEveryDensityAndTheirEdgesAreRepeated) {
    TempFolder out;
    const pack::AtlasBuilder builder(packerFixtures() / "sample", packerFixtures() / "shared");
    struct Density {
        const char* name;
        double scale;
    };
    // The scale alone picks the output folder: 0.5 goes to mdpi, 1 to hdpi and 2 to xhdpi. One
    // builder writes all three into the same root, so a wrong folder shows up as a file that
    // cannot be read back.
    for (const Density density : {Density{"mdpi", 0.5}, Density{"hdpi", 1}, Density{"xhdpi", 2}}) {
        SCOPED_TRACE(density.name);
        builder.write(out.path(), density.scale);
        const std::map<std::string, Region> regions = readRegions(out / density.name / "sample.xml");
        // The family's sizes come from its values; an odd size at half scale is reported as it is, not rounded.
        const std::map<std::string, std::pair<double, double>> designSizes = {
            {"square", {10, 6}}, {"bar-red", {7, 4}}, {"bar-blue", {12, 4}}};
        // Equal counts here, together with finding each expected name below, prove that there is
        // no extra region. It is an ASSERT because the pixel checks make no sense without the
        // regions.
        ASSERT_EQ(regions.size(), designSizes.size());
        const Bitmap picture = readPicture(out / density.name / "sample.png");
        for (const auto& [name, size] : designSizes) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(regions.contains(name));
            const Region& region = regions.at(name);
            // Exact comparison of doubles works because the scales are powers of two: 7 * 0.5 is
            // 3.5, which a double holds without rounding.
            EXPECT_EQ(region.width, size.first * density.scale);
            EXPECT_EQ(region.height, size.second * density.scale);
            // Two pixels of extrusion on each side repeat the edge; the third of padding stays clear.
            const Bitmap::Pixel inside = picture.pixel(region.x, region.y);
            // The corner pixel must show something first. If it were clear, the equalities below
            // could hold for a picture that is blank all over.
            EXPECT_GT(inside.a, 0);
            EXPECT_EQ(picture.pixel(region.x - 1, region.y), inside);
            // The diagonal step reaches the outermost extruded corner, so the edge has to be
            // repeated both to the left and upwards.
            EXPECT_EQ(picture.pixel(region.x - 2, region.y - 2), inside);
            EXPECT_EQ(picture.pixel(region.x - 3, region.y).a, 0);
        }
        // Shared colours reach each picture, and each family member gets its own.
        EXPECT_EQ(picture.pixel(regions.at("bar-red").x, regions.at("bar-red").y), (Bitmap::Pixel{255, 0, 0, 255}));
        EXPECT_EQ(picture.pixel(regions.at("bar-blue").x, regions.at("bar-blue").y), (Bitmap::Pixel{0, 0, 255, 255}));
    }
}

TEST(AtlasBuilderTest, HostedPicturesAreEachRegionOnItsOwnAtTheGivenScale) {
    TempFolder out;
    const pack::AtlasBuilder builder(packerFixtures() / "sample", packerFixtures() / "shared");
    builder.writePictures(out.path(), 2);
    // Sizes are the design sizes times 2, so square goes from 10 by 6 to 20 by 12. They are whole
    // numbers here because they are compared with the size of a decoded picture.
    const std::map<std::string, std::pair<int, int>> sizes = {{"square", {20, 12}}, {"bar-red", {14, 8}}, {"bar-blue", {24, 8}}};
    for (const auto& [name, size] : sizes) {
        SCOPED_TRACE(name);
        // These pictures lie directly in the output folder, named after their region, with no
        // density folder between.
        const Bitmap picture = readPicture(out / (name + ".png"));
        EXPECT_EQ(picture.width(), size.first);
        EXPECT_EQ(picture.height(), size.second);
    }
    // At scale 2 this picture is 24 by 8, so (12, 4) is its middle. Full blue there shows that the
    // shared colour reached a picture made outside the atlas as well.
    EXPECT_EQ(readPicture(out / "bar-blue.png").pixel(12, 4), (Bitmap::Pixel{0, 0, 255, 255})) << "drawn, not packed";
    EXPECT_FALSE(std::filesystem::exists(out / "sample.png"));
}

TEST(AtlasBuilderTest, SeparateRegionsAreTexturesOfTheirOwnInTheFolderFormatAndNoAtlas) {
    TempFolder folder, out;
    // With "separate" set, writeTexture is the call that works and write is refused, as the end of
    // this test checks. The "jpg" format decides the ending of the files.
    writeText(folder / "scenes" / "atlas.json", R"({"format": "jpg", "separate": true})");
    writeText(
        folder / "scenes" / "dusk.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="9"><rect width="12" height="9" fill="#204080"/></svg>)");
    writeText(
        folder / "scenes" / "scene.svg.in",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6"><rect width="8" height="6" fill="{{sky}}"/></svg>)");
    writeText(folder / "scenes" / "scenes.family.json",
              R"({"template": "scene.svg.in", "regions": {"noon": {"sky": "#F0C040"}}})");
    const pack::AtlasBuilder builder(folder / "scenes", packerFixtures() / "shared");
    // The same builder serves two scales and then another region. The 8 by 6 scene becomes 4 by 3
    // at 0.5 and 16 by 12 at 2, so a size kept from an earlier call would show.
    for (const double scale : {0.5, 2.0}) builder.writeTexture(out.path(), "noon", scale);
    builder.writeTexture(out.path(), "dusk", 2);

    const Bitmap noon = readPicture(out / "xhdpi" / "noon.jpg");
    EXPECT_EQ(noon.width(), 16);
    EXPECT_EQ(noon.height(), 12);
    EXPECT_EQ(readPicture(out / "mdpi" / "noon.jpg").width(), 4);
    const Bitmap dusk = readPicture(out / "xhdpi" / "dusk.jpg");
    EXPECT_EQ(dusk.width(), 24);
    // A JPEG keeps the colour only nearly, and every pixel opaque.
    const Bitmap::Pixel middle = dusk.pixel(12, 9);
    // The point (12, 9) is the centre of the 24 by 18 picture, far from the edges. Its fill is
    // #204080, so red should be near 0x20 and blue near 0x80, with six levels of leeway for the
    // compression.
    EXPECT_NEAR(middle.r, 0x20, 6);
    EXPECT_NEAR(middle.b, 0x80, 6);
    EXPECT_EQ(middle.a, 255);
    EXPECT_FALSE(std::filesystem::exists(out / "xhdpi" / "dusk.png"));
    EXPECT_FALSE(std::filesystem::exists(out / "xhdpi" / "scenes.xml")) << "no atlas description";

    // No picture and no family member is called "midnight", and an unknown region has to be an
    // error rather than a call that quietly writes nothing.
    EXPECT_THROW(builder.writeTexture(out.path(), "midnight", 2), pack::PackError);
    EXPECT_THROW(builder.write(out.path(), 2), pack::PackError) << "the regions stay apart";
}

// Two builders made from scratch write to two different folders, so an output path, a time of
// writing or an unstable order of regions would show as a difference. Both the picture and its
// description are compared byte for byte.
TEST(AtlasBuilderTest, TheSameSourcesGiveTheSameBytes) {
    TempFolder first, second;
    pack::AtlasBuilder(packerFixtures() / "sample", packerFixtures() / "shared").write(first.path(), 2);
    pack::AtlasBuilder(packerFixtures() / "sample", packerFixtures() / "shared").write(second.path(), 2);
    for (const char* file : {"xhdpi/sample.png", "xhdpi/sample.xml"}) {
        EXPECT_EQ(readText(first / file), readText(second / file)) << file;
    }
}

TEST(AtlasBuilderTest, AFaultInTheSourcesStopsTheBuildWithItsReason) {
    // A valid picture for the cases whose fault lies in a name, a setting or another file, so that
    // the SVG itself cannot be what is refused.
    const std::string square = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";
    // One faulty source folder: files maps a file name to its text, and message is a part of the
    // reason that the error must give.
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        const char* message;
    };
    const Case cases[] = {
        {"broken XML", {{"a.svg", "<svg width='4' height='4'><rect></svg>"}}, "not readable SVG"},
        {"not SVG", {{"a.svg", "<html width='4' height='4'/>"}}, "root element is not <svg>"},
        {"no height", {{"a.svg", "<svg width='4'/>"}}, "has no height"},
        {"a fraction", {{"a.svg", "<svg width='12.5' height='4'/>"}}, "not a whole number of design pixels"},
        {"another unit", {{"a.svg", "<svg width='4em' height='4'/>"}}, "not a size in design pixels"},
        {"nothing", {{"a.svg", "<svg width='0' height='4'/>"}}, "not a size in design pixels"},
        {"an unknown id", {{"a.svg", "<svg width='4' height='4'><rect fill='url(#gone)'/></svg>"}}, "\"#gone\""},
        {"an unknown use", {{"a.svg", "<svg width='4' height='4'><use href='#coin'/></svg>"}}, "\"#coin\""},
        {"a name with a blank", {{"close button.svg", square}}, "may hold only letters"},
        {"a name with a dot", {{"close.button.svg", square}}, "may hold only letters"},
        {"a stray file", {{"a.svg", square}, {"notes.txt", "x"}}, "not a source of an atlas"},
        {"no regions", {{"atlas.json", "{}"}}, "has no regions"},
        {"a bad format", {{"a.svg", square}, {"atlas.json", R"({"format": "webp"})"}}, "\"png\" or \"jpg\""},
        {"a misspelt setting", {{"a.svg", square}, {"atlas.json", R"({"paddding": 2})"}}, "unknown setting"},
        {"a missing key",
         {{"t.svg.in", "<svg width='{{w}}' height='{{h}}'/>"},
          {"f.family.json", R"({"template": "t.svg.in", "regions": {"r": {"w": 3}}})"}},
         "no value for \"{{h}}\""},
        {"a template outside",
         {{"f.family.json", R"({"template": "../t.svg.in", "regions": {"r": {}}})"}},
         "not a .svg.in file of this folder"},
        {"a member made twice",
         {{"r.svg", square}, {"t.svg.in", square}, {"f.family.json", R"({"template": "t.svg.in", "regions": {"r": {}}})"}},
         "made twice"},
    };
    for (const Case& scenario : cases) {
        SCOPED_TRACE(scenario.what);
        TempFolder folder;
        for (const auto& [name, text] : scenario.files) writeText(folder / "atlas" / name, text);
        // writeText makes a folder only on the way to a file, so this line keeps the folder
        // present even for a case that lists no files.
        std::filesystem::create_directories(folder / "atlas");
        try {
            // Construction alone has to throw, before any write call. An exception of another type
            // is not caught here, so it fails the test and the remaining cases do not run.
            pack::AtlasBuilder(folder / "atlas", packerFixtures() / "shared");
            ADD_FAILURE() << "no error";
        } catch (const pack::PackError& error) {
            // Only a part of the text is looked for, so the error may name the file or add detail
            // around it.
            EXPECT_NE(std::string(error.what()).find(scenario.message), std::string::npos) << error.what();
        }
    }
}

TEST(AtlasBuilderTest, TemplateValuesAreMadeSafeForXml) {
    // The blanks inside the braces are not part of the key: "{{ label }}" finds "label". Without
    // the escaping, the "&" and "<" of the value would be read as markup and break the expanded
    // SVG.
    const std::string expanded =
        pack::AtlasSource::expand("<text>{{ label }}</text>", nlohmann::json{{"label", "Fish & <Chips>"}}, "t");
    EXPECT_EQ(expanded, "<text>Fish &amp; &lt;Chips&gt;</text>");
}

}  // namespace
}  // namespace rez::test
