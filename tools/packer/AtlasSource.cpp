/*
 * Reads an atlas folder into a list of named SVG texts plus its settings. Each file is handled
 * according to its name: a plain SVG becomes one region, while a family file fills one template
 * several times, once per region it lists. Both ways end in `addRegion`, which keeps names unique
 * across the whole folder. Every region carries an origin text, so that later errors can say where
 * it came from. Anything unexpected throws `PackError`, and no partly read source is returned.
 */
#include "AtlasSource.hpp"

#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <algorithm>

#include "FileNames.hpp"
#include "PackError.hpp"
#include "engine/storage/FileIo.hpp"

namespace rez::pack {

namespace {

constexpr std::string_view SVG_SUFFIX = ".svg";
constexpr std::string_view TEMPLATE_SUFFIX = ".svg.in";
constexpr std::string_view FAMILY_SUFFIX = ".family.json";
constexpr std::string_view SETTINGS_FILE = "atlas.json";

std::string readText(const std::filesystem::path& file) {
    std::optional<std::string> text = FileIo::read(file);
    if (!text) throw PackError(fmt::format("{}: cannot be read", file.string()));
    // The text sits inside the optional, so it has to be moved out explicitly to avoid a copy.
    return std::move(*text);
}

nlohmann::json readJson(const std::filesystem::path& file) {
    // With exceptions turned off, a syntax error yields a discarded value. That is not an object
    // either, so the check below covers both broken JSON and a wrong top-level type.
    nlohmann::json json = nlohmann::json::parse(readText(file), nullptr, false);
    if (!json.is_object()) throw PackError(fmt::format("{}: not a JSON object", file.string()));
    return json;
}

// Makes a value fit for element text and for attributes in either kind of quotes. Each input
// character is handled once, so the ampersands of the entities written here are not escaped again.
std::string escapeXml(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

AtlasSource AtlasSource::read(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder)) throw PackError(fmt::format("{}: no such folder", folder.string()));
    AtlasSource source;
    source._name = folder.filename().string();
    FileNames::requireBaseName(source._name, "atlas name");
    std::vector<std::filesystem::path> files;
    // Hidden files are passed over here, because any other unknown name, a subfolder's included,
    // is an error further down.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (!entry.path().filename().string().starts_with('.')) files.push_back(entry.path());
    // Fixes the order of reading, and with it which fault is reported first and which origin a
    // duplicate message names first.
    std::ranges::sort(files);
    for (const std::filesystem::path& file : files) {
        const std::string fileName = file.filename().string();
        if (fileName == SETTINGS_FILE) {
            source.readSettings(file);
        } else if (fileName.ends_with(FAMILY_SUFFIX)) {
            source.readFamily(file);
        } else if (fileName.ends_with(TEMPLATE_SUFFIX)) {
            continue;  // read by the family that names it
        } else if (fileName.ends_with(SVG_SUFFIX)) {
            // The region takes the file name without its suffix: "coin.svg" gives "coin".
            const std::string name = fileName.substr(0, fileName.size() - SVG_SUFFIX.size());
            FileNames::requireBaseName(name, fmt::format("region name of {}", file.string()));
            source.addRegion({name, readText(file), file.string()});
        } else {
            throw PackError(
                fmt::format("{}: not a source of an atlas (.svg, .svg.in, .family.json or atlas.json)", file.string()));
        }
    }
    if (source._regions.empty()) throw PackError(fmt::format("{}: the atlas has no regions", folder.string()));
    // Regions from plain files and from families are mixed by name. Names are unique, so the order
    // is fully determined and does not depend on which file made a region.
    std::ranges::sort(source._regions, {}, &Region::name);
    return source;
}

// Settings that the file leaves out keep their defaults. Unknown keys are refused, so a misspelt
// one does not pass unnoticed.
void AtlasSource::readSettings(const std::filesystem::path& file) {
    const nlohmann::json json = readJson(file);
    try {
        for (const auto& [key, value] : json.items()) {
            if (key == "format") {
                _settings.format = value.get<std::string>();
                if (_settings.format != "png" && _settings.format != "jpg") {
                    throw PackError(fmt::format("{}: \"format\" is \"png\" or \"jpg\"", file.string()));
                }
            } else if (key == "embedded") {
                _settings.embedded = value.get<bool>();
            } else if (key == "separate") {
                _settings.separate = value.get<bool>();
            } else if (key == "padding") {
                _settings.padding = value.get<int>();
            } else if (key == "extrude") {
                _settings.extrude = value.get<int>();
            } else {
                throw PackError(fmt::format("{}: unknown setting \"{}\"", file.string(), key));
            }
        }
    } catch (const nlohmann::json::exception&) {
        // Reached when `get` meets a value it cannot convert, such as a text for "padding".
        throw PackError(fmt::format("{}: a setting has the wrong type", file.string()));
    }
    // Checked after the loop, because the two keys may come in either order and either may be left
    // at its default. Padding 2 with extrude 2 passes; extrude 3 does not.
    if (_settings.padding < 0 || _settings.extrude < 0 || _settings.extrude > _settings.padding) {
        throw PackError(fmt::format("{}: \"extrude\" must lie between 0 and \"padding\"", file.string()));
    }
}

// Makes one region for each entry of "regions", filling the shared template with that entry's
// values.
void AtlasSource::readFamily(const std::filesystem::path& file) {
    const nlohmann::json family = readJson(file);
    // A missing member becomes null, which fails the type check below just as a member of the
    // wrong type does.
    const nlohmann::json templateName = family.value("template", nlohmann::json());
    const nlohmann::json regions = family.value("regions", nlohmann::json());
    if (!templateName.is_string() || !regions.is_object()) {
        throw PackError(fmt::format("{}: a family has a \"template\" text and a \"regions\" object", file.string()));
    }
    // The template lies beside the family: a bare file name, never a path.
    const std::string templateFile = templateName.get<std::string>();
    // The suffix test has to come first: it guarantees that the name is long enough for the
    // subtraction that cuts the suffix off.
    if (!templateFile.ends_with(TEMPLATE_SUFFIX) || templateFile.find('/') != std::string::npos ||
        !FileNames::isBaseName(templateFile.substr(0, templateFile.size() - TEMPLATE_SUFFIX.size()))) {
        throw PackError(fmt::format("{}: the template \"{}\" is not a .svg.in file of this folder", file.string(), templateFile));
    }
    const std::filesystem::path templatePath = file.parent_path() / templateFile;
    // Read once and expanded anew for every region; `expand` leaves it unchanged.
    const std::string text = readText(templatePath);
    for (const auto& [name, values] : regions.items()) {
        FileNames::requireBaseName(name, fmt::format("region name in {}", file.string()));
        if (!values.is_object()) throw PackError(fmt::format("{}: the values of \"{}\" are not an object", file.string(), name));
        // Names the template, the region and the family file together, since a fault in the filled
        // text may stem from any of them.
        const std::string origin = fmt::format("{} (region \"{}\" of {})", templatePath.string(), name, file.filename().string());
        addRegion({name, expand(text, values, origin), origin});
    }
}

// Compares against all regions so far, so a plain file "coin.svg" and a family entry "coin" clash
// too. The stored origin lets the message name both makers.
void AtlasSource::addRegion(Region region) {
    for (const Region& known : _regions) {
        if (known.name == region.name) {
            throw PackError(
                fmt::format("region \"{}\" is made twice: by {} and by {}", region.name, known.origin, region.origin));
        }
    }
    _regions.push_back(std::move(region));
}

// Replaces each placeholder in a single pass from left to right. With size 12, "w={{ size }}px"
// opens at 2 and closes at 10; "w=" is copied, then "12", and the search goes on at 12, leaving
// "px" for the end. Inserted values go straight to the output and are not searched, so braces
// inside a value stay as they are.
std::string AtlasSource::expand(const std::string& text, const nlohmann::json& values, const std::string& origin) {
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = text.find("{{", at);
        if (open == std::string::npos) break;
        const std::size_t close = text.find("}}", open + 2);
        // In a format string a doubled brace prints as one, so the four here show up as two in the
        // message.
        if (close == std::string::npos) throw PackError(fmt::format("{}: a \"{{{{\" is never closed", origin));
        std::string key = text.substr(open + 2, close - open - 2);
        // Removes every space, inner ones too: "{{ a b }}" looks up "ab".
        std::erase(key, ' ');
        const auto value = values.find(key);
        if (value == values.end()) throw PackError(fmt::format("{}: no value for \"{{{{{}}}}}\"", origin, key));
        out.append(text, at, open - at);
        if (value->is_string()) {
            out += escapeXml(value->get<std::string>());
        } else if (value->is_number()) {
            // Numbers appear as JSON writes them, 12 as 12 and 1.5 as 1.5, and need no escaping.
            out += value->dump();
        } else {
            throw PackError(fmt::format("{}: the value of \"{}\" is neither a text nor a number", origin, key));
        }
        at = close + 2;
    }
    // Copies what follows the last placeholder, or the whole text when there is none.
    out.append(text, at);
    return out;
}

}  // namespace rez::pack
