/*
 * Checks the JSON document that lists built assets for one density, with a URL, a content hash and
 * a load type for each file. The fixture lays out a small asset tree in a temporary folder, and
 * the tests change files in it and ask for the document again, which is computed from the tree at
 * each call. Hashes and load types are compared by file, and faults must surface as PackError.
 * Manifest::write puts the documents in the "cnfs" folder of the same root.
 */
#include <gtest/gtest.h>

#include <regex>

#include "Manifest.hpp"
#include "PackError.hpp"
#include "packer/PackerFixture.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {
namespace {

// This value is repeated in the URL pattern and in the literal URLs below, so they have to change
// together. It needs its three parts: the last test shows that "1.37" is refused.
constexpr const char* VERSION = "1.37.335";

/// A built asset folder of a few files, each a few bytes.
class ManifestTest : public ::testing::Test {
protected:
    // The text of cards.png names its density, so its content hash differs between densities.
    // Sounds and spreads lie outside the density folders, yet are listed in the document of a
    // density too.
    ManifestTest() {
        for (const char* density : {"mdpi", "hdpi", "xhdpi"}) {
            writeText(root / "textures/en" / density / "cards.png", std::string("png of ") + density);
            writeText(root / "textures/en" / density / "cards.xml", "<TextureAtlas/>");
            writeText(root / "textures/en" / density / "lobby-background.jpg", "jpg");
        }
        writeText(root / "sounds/draw_card.mp3", "mp3");
        writeText(root / "spreads/tutorial-1.json", "{}");
    }

    nlohmann::json configuration(const std::string& density = "xhdpi", const pack::Manifest::Settings& settings = {}) {
        return pack::Manifest::configuration(root.path(), VERSION, density, settings);
    }
    // Maps each URL without its query to the file's hash. The query holds the hash itself, so
    // ".../cards.png?h=..." must be cut to ".../cards.png" for the same file to keep its key when
    // its content changes.
    static std::map<std::string, std::string> hashes(const nlohmann::json& document) {
        std::map<std::string, std::string> byUrl;
        for (const nlohmann::json& entry : document["d"]["urls"]) {
            const std::string url = entry["url"];
            byUrl[url.substr(0, url.find('?'))] = entry["upd"];
        }
        return byUrl;
    }

    // GoogleTest makes a new fixture object for each test, so each one starts with a folder of its
    // own and files added by one test do not reach another.
    TempFolder root;
};

TEST_F(ManifestTest, ListsEveryFileOfTheDensityInTheFormTheClientReads) {
    // The inner braces are the first setting, a list of names without their ending. The file named
    // there is expected as "remote" below, the others as "embedded".
    const nlohmann::json document = configuration("xhdpi", {{"lobby-background"}});
    EXPECT_TRUE(std::regex_match(document["h"].get<std::string>(), std::regex("[0-9a-f]{8}")));
    EXPECT_EQ(document["d"]["version"], VERSION);
    std::map<std::string, std::string> types;
    for (const nlohmann::json& entry : document["d"]["urls"]) {
        const std::string url = entry["url"];
        std::smatch parts;
        // The first group is the file name, with exactly one dot before an ending of three or four
        // characters; the second is the hash of twelve hex digits. It is an ASSERT because both
        // groups are used next.
        ASSERT_TRUE(std::regex_match(url, parts,
                                     std::regex(R"(/fl/assets/1\.37\.335/en/tablet/xhdpi/([\w-]+\.\w{3,4})\?h=([0-9a-f]{12}))")))
            << url;
        // The hash is given twice, in the query and as a field, and the two must agree.
        EXPECT_EQ(entry["upd"], parts[2].str());
        types[parts[1]] = entry["lt"];
    }
    const std::map<std::string, std::string> expected = {{"cards.png", "embedded"},
                                                         {"cards.xml", "embedded"},
                                                         {"lobby-background.jpg", "remote"},
                                                         {"draw_card.mp3", "embedded"},
                                                         {"tutorial-1.json", "embedded"}};
    // Comparing whole maps catches a missing file, an extra one and a wrong load type at once.
    EXPECT_EQ(types, expected);
}

TEST_F(ManifestTest, HashesChangeWithContentAndOnlyWithContent) {
    const nlohmann::json before = configuration();
    // Written again with the same bytes: nothing changes.
    writeText(root / "textures/en/xhdpi/cards.png", "png of xhdpi");
    // The whole document is compared, so a time of writing must not find its way into it.
    EXPECT_EQ(configuration(), before);

    writeText(root / "textures/en/xhdpi/cards.png", "png of xhdpi, redrawn");
    const nlohmann::json after = configuration();
    EXPECT_NE(after["h"], before["h"]);
    std::map<std::string, std::string> changed = hashes(after), unchanged = hashes(before);
    const std::string redrawn = "/fl/assets/1.37.335/en/tablet/xhdpi/cards.png";
    EXPECT_NE(changed[redrawn], unchanged[redrawn]);
    // With the redrawn file taken out of both maps, the rest must be equal: new content in one
    // file leaves the hashes of the others alone.
    changed.erase(redrawn);
    unchanged.erase(redrawn);
    EXPECT_EQ(changed, unchanged);

    // A file that moves from kept to fetched at each use changes the set as well.
    EXPECT_NE(configuration("xhdpi", {{"cards"}})["h"], after["h"]);
}

TEST_F(ManifestTest, WritesOneConfigurationADensity) {
    pack::Manifest::write(root.path(), VERSION, {});
    for (const char* density : {"mdpi", "hdpi", "xhdpi"}) {
        const nlohmann::json written =
            nlohmann::json::parse(readText(root / "cnfs" / (std::string(density) + "_AssetsConfig.json")));
        // The expected document comes from the direct call with the same density, so a file
        // written under the wrong name would differ in its URLs.
        EXPECT_EQ(written, configuration(density)) << density;
    }
}

TEST_F(ManifestTest, ListsOnlyWhatTheBuildMadeWhenToldWhatThatIs) {
    // Left behind by a source that is gone.
    writeText(root / "textures/en/xhdpi/old-popup.png", "stale");
    // One path is absolute and the other relative to the root, and both forms must be matched to
    // their file. With old-popup.png left out, two entries remain.
    writeText(root / "built.txt", (root / "textures/en/xhdpi/cards.png").string() + "\ntextures/en/xhdpi/cards.xml\n");
    pack::Manifest::Settings settings;
    settings.builtFiles = pack::Manifest::readBuiltFiles(root / "built.txt", root.path());
    std::map<std::string, std::string> listed = hashes(configuration("xhdpi", settings));
    EXPECT_EQ(listed.size(), 2U);
    EXPECT_TRUE(listed.contains("/fl/assets/1.37.335/en/tablet/xhdpi/cards.xml"));

    // The set holds paths relative to the root. A file that was announced but is not on disk must
    // be an error, not an entry that is silently dropped.
    settings.builtFiles->insert("sounds/never-made.mp3");
    EXPECT_THROW(pack::Manifest::write(root.path(), VERSION, settings), pack::PackError);
}

TEST_F(ManifestTest, RefusesWhatTheClientCouldNotFetchOrPlace) {
    struct Case {
        const char* what;
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"two dots", "textures/en/xhdpi/cards.old.png", "not one the client can fetch"},
        {"a blank", "textures/en/xhdpi/my cards.png", "not one the client can fetch"},
        {"an ending posted as JSON", "sounds/draw_card.ogg", "not one the client can fetch"},
        {"a sound among textures", "textures/en/xhdpi/click.mp3", "does not belong in this folder"},
        {"a layout among sounds", "sounds/layout.json", "does not belong in this folder"},
    };
    // Each case adds one bad file to the valid tree and takes it away at the end, so the next case
    // meets only its own fault.
    for (const Case& scenario : cases) {
        SCOPED_TRACE(scenario.what);
        writeText(root / scenario.file, "x");
        try {
            configuration();
            ADD_FAILURE() << "no error";
        } catch (const pack::PackError& error) {
            EXPECT_NE(std::string(error.what()).find(scenario.message), std::string::npos) << error.what();
        }
        std::filesystem::remove(root / scenario.file);
    }
    EXPECT_THROW(pack::Manifest::configuration(root.path(), "1.37", "xhdpi", {}), pack::PackError);
    // The misspelt name matches no file of the tree. It must be refused, or the intended picture
    // would quietly stay "embedded".
    EXPECT_THROW(pack::Manifest::write(root.path(), VERSION, {{"lobby-backgrund"}}), pack::PackError);
    EXPECT_FALSE(std::filesystem::exists(root / "cnfs")) << "nothing is written when the settings are wrong";
}

}  // namespace
}  // namespace rez::test
