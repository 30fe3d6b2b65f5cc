/*
 * Supplies the collection tests with real atlases and presets read from the program's asset
 * folder, and with model objects built from small JSON entries. SetUp() fills the asset store on
 * top of the base rig, while the static helpers load a file or make a location or item on demand.
 * The loaders report a missing XML file as a non-fatal test failure, so a test goes on with an
 * empty document. Unlocking is done through the models' own calls, as the JSON holds no collected
 * state.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "app/models/vo/CollectionItem.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/ViewRig.hpp"
#include "engine/core/Random.hpp"
#include "engine/text/BitmapFont.hpp"

namespace rez::test {

/// The view rig with the built Egyptian collection atlases, the lobby's atlas, the sparkles' preset and a seeded random
/// source, and locations and items made to order; it reads other built atlases, fonts and presets by name.
class CollectionRig : public ViewRig {
protected:
    void wire() override { container.add(random); }
    void SetUp() override {
        // The base set-up comes first; the atlases below are added to what it leaves in the asset
        // store.
        ViewRig::SetUp();
        for (const char* name : {"collections-egypt-small", "collections-egypt-big", "lobby-assets", "end-game-sequence"}) {
            assets.atlases[name] = shippedAtlas(name);
            // The texture atlas and its name in `present` are entered as a pair; a test that adds
            // an atlas of its own may need both.
            assets.present.insert(name);
        }
        assets.xmls["result-stars"] = shippedPreset("result-stars");
    }

    static std::filesystem::path shippedFile(const std::string& name) {
        return AppFolders::programFolder() / "assets" / "textures" / "en" / "xhdpi" / name;
    }
    static std::shared_ptr<const pugi::xml_document> shippedPreset(const std::string& name) {
        auto document = std::make_shared<pugi::xml_document>();
        EXPECT_TRUE(document->load_file(shippedFile(name + ".pex").c_str())) << name;
        return document;
    }
    static std::shared_ptr<BitmapFont> shippedFont(const std::string& name) {
        pugi::xml_document xml;
        EXPECT_TRUE(xml.load_file(shippedFile(name + ".fnt").c_str())) << name;
        const auto page = shippedAtlasPicture(shippedFile(name + ".png"));
        // Without a page picture there is no font, and the caller gets null.
        return page ? BitmapFont::fromXml(page, xml, name) : nullptr;
    }
    static std::shared_ptr<Texture> shippedAtlasPicture(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        // The stream iterators copy the raw bytes, whitespace included. A file that cannot be
        // opened gives an empty vector, and a picture that cannot be decoded ends as null below.
        auto picture = ImageCodec::decode(std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), {}});
        if (!picture) return nullptr;
        return Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<Bitmap>(std::move(*picture))));
    }

    /// A location of `theme` with `items` items, the first `collected` of them collected, counted over `stars` stars.
    static std::shared_ptr<LocationData> location(int items, int collected, int stars = 4, const std::string& theme = "egypt") {
        nlohmann::json collection = nlohmann::json::array();
        // Numbers start at 1. Image tokens repeat after six, so item 7 shows picture (7 - 1) % 6 +
        // 1 = 1, while ids and orders stay unique.
        for (int i = 1; i <= items; ++i) {
            collection.push_back({{"id", theme + "-" + std::to_string(i)},
                                  {"image_token", theme + "-item-" + std::to_string((i - 1) % 6 + 1)},
                                  {"collect_order", i},
                                  {"display_order", i}});
        }
        const nlohmann::json entry = {{"id", 1},
                                      {"type", "multi"},
                                      {"attributes", {{"token", theme}, {"icon", "locations-assets"}}},
                                      {"collection", collection}};
        auto made = std::make_shared<LocationData>(&entry);
        // Bounded by both counts, so a `collected` above `items` does not index past the
        // collection; the progress passed on below is still the uncut figure.
        for (int i = 0; i < collected && i < items; ++i) made->collection()[static_cast<std::size_t>(i)]->unlock();
        made->updateCollectionProgress(collected);
        made->updateStarsTotal(stars);
        return made;
    }

    // `locationToken` changes the location the item belongs to, not its id or image token, which
    // stay Egyptian. That lets a test pair an item with a foreign atlas.
    static std::shared_ptr<CollectionItem> item(int number, bool collected, const std::string& locationToken = "egypt") {
        auto made = std::make_shared<CollectionItem>(
            nlohmann::json{{"id", "egypt-" + std::to_string(number)}, {"image_token", "egypt-item-" + std::to_string(number)}},
            locationToken);
        if (collected) made->unlock();
        return made;
    }

    // A fixed seed makes the random choices repeat from run to run.
    Random random{7};
};

}  // namespace rez::test
