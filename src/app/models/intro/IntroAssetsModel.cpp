/*
 * Cuts the splash pictures out of an atlas read from the app folder and stretches them to the
 * screen's scale. `build` does the whole job without touching the instance, so it can run on the
 * caller's thread or on one started by `readAhead`. It hands back scale, pictures and problems
 * together, and `init` alone moves them into the members and logs. Calling `readAhead` is optional
 * and helps only when it comes before `init`; the two share `_ahead` without a lock.
 */
#include "app/models/intro/IntroAssetsModel.hpp"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "engine/drawing/BitmapOps.hpp"
#include "engine/image/ImageCodec.hpp"
#include "engine/storage/AppFolders.hpp"
#include "engine/storage/FileIo.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

/// The densities the atlas is built at, with their art pixels to the design pixel, smallest first.
constexpr std::array<std::pair<std::string_view, double>, 3> DENSITIES{{{"mdpi", 0.5}, {"hdpi", 1}, {"xhdpi", 2}}};

/// The embedded atlas's regions, cut out, in design pixels of the splash at `artScale` pixels each.
struct EmbeddedArt {
    // The transparent comparison lets `build` look a region up by `string_view` without making a
    // string.
    std::map<std::string, Bitmap, std::less<>> regions;
    double artScale = 1;
};

std::pair<std::string_view, double> densityFor(double scale) {
    for (const auto& density : DENSITIES) {
        if (density.second >= scale) return density;
    }
    return DENSITIES.back();
}

// Needs both the picture and its description; if either is missing or unreadable, one problem is
// noted and nothing is returned.
std::optional<EmbeddedArt> readEmbedded(const AppFolders& folders, double scale, std::vector<std::string>& problems) {
    const auto [density, artScale] = densityFor(scale);
    const std::string base = fmt::format("{}/{}/{}", IntroAssetsModel::EMBEDDED_FOLDER, density, IntroAssetsModel::ATLAS_NAME);
    const auto picturePath = folders.inApp(base + ".png");
    const auto descriptionPath = folders.inApp(base + ".xml");
    const auto picture = picturePath ? FileIo::read(*picturePath) : std::nullopt;
    const auto description = descriptionPath ? FileIo::read(*descriptionPath) : std::nullopt;
    std::optional<Bitmap> atlas;
    if (picture) atlas = ImageCodec::decode(std::span(reinterpret_cast<const std::uint8_t*>(picture->data()), picture->size()));
    pugi::xml_document xml;
    if (!atlas || !description || !xml.load_buffer(description->data(), description->size())) {
        problems.push_back(fmt::format("the embedded splash pictures {} cannot be read", base));
        return std::nullopt;
    }
    EmbeddedArt art;
    art.artScale = artScale;
    for (const pugi::xml_node region : xml.child("TextureAtlas").children("SubTexture")) {
        // `emplace` keeps the first region when a name comes twice.
        art.regions.emplace(region.attribute("name").as_string(),
                            BitmapOps::crop(*atlas, region.attribute("x").as_int(), region.attribute("y").as_int(),
                                            region.attribute("width").as_int(), region.attribute("height").as_int()));
    }
    return art;
}

// Dividing by the art scale gives design pixels, multiplying by the splash scale gives screen
// pixels: 101 at art scale 2 and scale 1.5 is 75.75, so 75.
int scaledSide(double artPixels, double artScale, double scale) {
    return std::max(1, static_cast<int>(std::floor(artPixels / artScale * scale)));
}

}  // namespace

IntroAssetsModel& IntroAssetsModel::getInstance() {
    static IntroAssetsModel instance;
    return instance;
}

IntroAssetsModel::Built IntroAssetsModel::build(const Sizes& sizes, const AppFolders& folders) {
    Built built;
    // The smaller ratio keeps the whole design on the screen: 1920 x 1080 against 2048 x 1536
    // gives 0.9375 and 0.703, so 0.703.
    built.scale = std::min(sizes.stageWidth / sizes.assetWidth, sizes.stageHeight / sizes.assetHeight);
    const std::optional<EmbeddedArt> art = readEmbedded(folders, built.scale, built.problems);
    const auto blank = std::make_shared<const Bitmap>(1, 1);
    built.pictures.forEach([&](std::string_view name, std::shared_ptr<const Bitmap>& picture) {
        // Set before either early return, so that no picture is left null for the factories, which
        // read sizes without checking.
        picture = blank;
        if (!art) return;
        const auto region = art->regions.find(name);
        if (region == art->regions.end()) {
            built.problems.push_back(fmt::format("the embedded splash pictures have no {}", name));
            return;
        }
        const Bitmap& source = region->second;
        picture =
            std::make_shared<const Bitmap>(BitmapOps::stretch(source, scaledSide(source.width(), art->artScale, built.scale),
                                                              scaledSide(source.height(), art->artScale, built.scale), true));
    });
    built.read = art.has_value();
    return built;
}

void IntroAssetsModel::readAhead(double pStageWidth, double pStageHeight, double pAssetWidth, double pAssetHeight,
                                 const AppFolders& folders) {
    const Sizes sizes{pStageWidth, pStageHeight, pAssetWidth, pAssetHeight};
    // The task holds `folders` by reference, so it must outlive the task. Replacing an earlier
    // `_ahead` waits for that one's thread, as a future from `std::async` does when it is let go.
    _ahead = Ahead{sizes, &folders, std::async(std::launch::async, [sizes, &folders] { return build(sizes, folders); })};
}

bool IntroAssetsModel::init(double pStageWidth, double pStageHeight, double pAssetWidth, double pAssetHeight,
                            const AppFolders& folders) {
    const Sizes sizes{pStageWidth, pStageHeight, pAssetWidth, pAssetHeight};
    // Taken out of the member, so a result is used once at most. If the sizes or folders differ it
    // is dropped, but its thread is still waited for when `init` returns.
    std::optional<Ahead> ahead = std::exchange(_ahead, std::nullopt);
    Built built = ahead && ahead->sizes == sizes && ahead->folders == &folders ? ahead->pictures.get() : build(sizes, folders);
    _scale = built.scale;
    _pictures = std::move(built.pictures);
    // Told here, on the thread that asked, since the log is not written from others.
    for (const std::string& problem : built.problems) Logging::getLogger<IntroAssetsModel>()->error("{}", problem);
    return built.read;
}

}  // namespace rez
