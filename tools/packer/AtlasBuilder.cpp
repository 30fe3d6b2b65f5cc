/*
 * Turns an atlas folder into pictures, either packed together with an XML description or written
 * one by one. The constructor does all the reading: it loads the shared SVG definitions and makes
 * one picture per region, in the order of the source's regions. The writing methods are const and
 * rely on that order, using one index for a region, its picture and its place in the packed
 * layout. Faults surface as `PackError`, and each file is encoded in memory before it is written.
 */
#include "AtlasBuilder.hpp"

#include <pugixml.hpp>

#include <fmt/format.h>
#include <algorithm>
#include <set>

#include "FileNames.hpp"
#include "PackError.hpp"
#include "engine/drawing/AtlasPacker.hpp"
#include "engine/image/ImageCodec.hpp"
#include "engine/storage/FileIo.hpp"

namespace rez::pack {

namespace {

constexpr int MAX_ATLAS_SIZE = 4096;
constexpr int JPEG_QUALITY = 90;

// Loads the folder's SVG files and checks them as one set, since all of them are offered to every
// region. The documents are held by pointer, so their addresses stay the same while the vector
// grows or is moved.
std::vector<std::unique_ptr<pugi::xml_document>> readShared(const std::filesystem::path& folder) {
    std::vector<std::unique_ptr<pugi::xml_document>> documents;
    if (!std::filesystem::is_directory(folder)) throw PackError(fmt::format("{}: no such folder", folder.string()));
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the order of the definitions, and the file
    // blamed for a duplicate, the same on every machine.
    std::ranges::sort(files);
    // Shared by all files, so an id used in two different files is caught as well as one repeated
    // within a file.
    std::set<std::string> ids;
    for (const std::filesystem::path& file : files) {
        auto document = std::make_unique<pugi::xml_document>();
        const pugi::xml_parse_result parsed = document->load_file(file.c_str());
        if (!parsed) {
            throw PackError(
                fmt::format("{}: not readable SVG: {} at offset {}", file.string(), parsed.description(), parsed.offset));
        }
        if (std::string_view(document->document_element().name()) != "svg") {
            throw PackError(fmt::format("{}: the root element is not <svg>", file.string()));
        }
        if (!document->document_element().child("defs")) {
            throw PackError(fmt::format("{}: shared definitions stand inside a <defs>", file.string()));
        }
        // Looks at the direct children of each top-level `defs`; a child without an id passes, as
        // nothing can clash with it.
        for (const pugi::xml_node& defs : document->document_element().children("defs"))
            for (const pugi::xml_node& definition : defs.children())
                if (const pugi::xml_attribute id = definition.attribute("id"); id && !ids.insert(id.value()).second)
                    throw PackError(
                        fmt::format("{}: the id \"{}\" is defined twice in the shared definitions", file.string(), id.value()));
        documents.push_back(std::move(document));
    }
    return documents;
}

}  // namespace

// The source is read before the shared folder, following the order in which the members are
// declared, so a fault in the atlas itself is reported first.
AtlasBuilder::AtlasBuilder(const std::filesystem::path& sourceFolder, const std::filesystem::path& sharedFolder)
    : _source(AtlasSource::read(sourceFolder)), _shared(readShared(sharedFolder)) {
    std::vector<const pugi::xml_document*> shared;
    for (const auto& document : _shared) shared.push_back(document.get());
    for (const AtlasSource::Region& region : _source.regions()) {
        SvgPicture picture(region.svg, region.origin);
        picture.addDefinitions(shared);
        _pictures.push_back(std::move(picture));
    }
}

// Defined where pugixml is included, because destroying the owned documents needs their complete
// type.
AtlasBuilder::~AtlasBuilder() = default;

namespace {

// Maps a scale to the name of its output folder. Callers ask for it first, so an unsupported scale
// throws before anything is drawn.
std::string densityOf(double scale) {
    const std::optional<std::string> density = FileNames::densityOfScale(scale);
    if (!density) throw PackError(fmt::format("scale {} is none of 0.5 (mdpi), 1 (hdpi) and 2 (xhdpi)", scale));
    return *density;
}

std::vector<std::uint8_t> encode(const Bitmap& pixels, const std::string& format) {
    // Everything but "jpg" becomes PNG; the settings reader admits no third format.
    return format == "jpg" ? ImageCodec::encodeJpeg(pixels, JPEG_QUALITY) : ImageCodec::encodePng(pixels);
}

}  // namespace

void AtlasBuilder::write(const std::filesystem::path& outFolder, double scale) const {
    const std::string density = densityOf(scale);
    const AtlasSource::Settings& settings = _source.settings();
    // An atlas marked as separate is refused here; its regions go through `writeTexture`, which
    // does not look at the mark.
    if (settings.separate) {
        throw PackError(fmt::format("\"{}\" keeps its regions apart: each is drawn as a texture of its own", _source.name()));
    }
    AtlasPacker packer(AtlasPacker::Options{settings.padding, settings.extrude, MAX_ATLAS_SIZE, 1});
    // Regions are added in index order, which is what lets the loop below read `placements[i]` as
    // the place of region i.
    for (std::size_t i = 0; i < _pictures.size(); ++i) packer.add(_source.regions()[i].name, _pictures[i].render(scale));
    std::optional<AtlasPacker::Layout> layout = packer.layout();
    if (!layout) {
        throw PackError(fmt::format("atlas \"{}\" does not fit {} x {} pixels at {}", _source.name(), MAX_ATLAS_SIZE,
                                    MAX_ATLAS_SIZE, density));
    }

    // The same name goes into the description's imagePath and onto the written file, so that the
    // one leads to the other.
    const std::string pictureName = _source.name() + "." + settings.format;
    std::string xml = fmt::format("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"{}\">\n", pictureName);
    for (std::size_t i = 0; i < _pictures.size(); ++i) {
        const Rect& placed = layout->placements[i];
        // The position is in whole pixels, but the size may be fractional: a region 33 design
        // pixels wide is reported as 16.5 at scale 0.5.
        xml += fmt::format("    <SubTexture name=\"{}\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\"/>\n",
                           _source.regions()[i].name, static_cast<int>(placed.x), static_cast<int>(placed.y),
                           _pictures[i].designWidth() * scale, _pictures[i].designHeight() * scale);
    }
    xml += "</TextureAtlas>\n";

    const std::vector<std::uint8_t> picture = encode(layout->pixels, settings.format);
    const std::filesystem::path folder = outFolder / density;
    // The picture goes first, and a failure there skips the description, so no new description is
    // written for a picture that could not be stored.
    if (!FileIo::writeAtomic(folder / pictureName, picture) || !FileIo::writeAtomic(folder / (_source.name() + ".xml"), xml)) {
        throw PackError(fmt::format("{}: cannot write atlas \"{}\"", folder.string(), _source.name()));
    }
}

void AtlasBuilder::writePictures(const std::filesystem::path& outFolder, double scale) const {
    // Any positive scale will do here, since no density folder is involved.
    if (scale <= 0) throw PackError(fmt::format("scale {} draws nothing", scale));
    for (std::size_t i = 0; i < _pictures.size(); ++i) {
        const std::filesystem::path file = outFolder / (_source.regions()[i].name + ".png");
        // Always PNG, whatever format the settings name. The first failure stops the loop and
        // leaves the pictures already written in place.
        if (!FileIo::writeAtomic(file, ImageCodec::encodePng(_pictures[i].render(scale)))) {
            throw PackError(fmt::format("{}: cannot write the picture", file.string()));
        }
    }
}

void AtlasBuilder::writeTexture(const std::filesystem::path& outFolder, const std::string& region, double scale) const {
    const std::string density = densityOf(scale);
    const auto& regions = _source.regions();
    const auto found = std::ranges::find(regions, region, &AtlasSource::Region::name);
    if (found == regions.end()) throw PackError(fmt::format("\"{}\" has no region \"{}\"", _source.name(), region));
    const std::string format = _source.settings().format;
    const std::filesystem::path file = outFolder / density / (region + "." + format);
    // The position found among the regions is also the index of the picture.
    const Bitmap pixels = _pictures[static_cast<std::size_t>(found - regions.begin())].render(scale);
    if (!FileIo::writeAtomic(file, encode(pixels, format))) {
        throw PackError(fmt::format("{}: cannot write the texture", file.string()));
    }
}

}  // namespace rez::pack
