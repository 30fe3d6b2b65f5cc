/*
 * Turns a built asset folder into one JSON document per density, listing each file with an
 * address, a load type and a content hash. Files are gathered from the density's texture folder
 * and the two shared folders, checked, hashed and sorted, so equal input gives equal documents.
 * The settings decide which tokens are remote and, when a build list is set, which files count at
 * all. Writing starts only after the documents for all densities have been made and the remote
 * tokens matched, so an error found by those checks leaves the existing documents untouched.
 */
#include "Manifest.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <regex>
#include <sstream>

#include "FileNames.hpp"
#include "PackError.hpp"
#include "engine/codec/Digest.hpp"
#include "engine/storage/FileIo.hpp"

namespace rez::pack {

namespace {

constexpr std::array<const char*, 3> DENSITIES{"mdpi", "hdpi", "xhdpi"};
constexpr const char* DEVICE_CLASS = "tablet";  // the server rewrites it to the asking device's
// Both lengths count hexadecimal digits kept from the start of an MD5: 12 digits are 48 bits, 8
// digits are 32.
constexpr std::size_t FILE_HASH_LENGTH = 12;
constexpr std::size_t CONFIGURATION_HASH_LENGTH = 8;

struct Shipped {
    std::string fileName;
    std::string hash;
};

// The client picks a file's folder from ".mp3" or ".json" in its address: each folder holds only its own kind.
enum class Folder { Textures, Sounds, Spreads };

bool belongsIn(Folder folder, const std::string& fileName) {
    const bool sound = fileName.ends_with(".mp3"), spread = fileName.ends_with(".json");
    switch (folder) {
        case Folder::Sounds: return sound;
        case Folder::Spreads: return spread;
        case Folder::Textures: return !sound && !spread;
    }
    // Reached only by a value outside the enumeration, since the switch returns for each named
    // one.
    return false;
}

// Lists the regular files directly inside one folder, without descending into subfolders. A folder
// that does not exist counts as empty, so an asset set may do without sounds or spreads.
std::vector<Shipped> shippedFiles(const std::filesystem::path& root, const std::filesystem::path& relative, Folder kind,
                                  const std::optional<std::set<std::string>>& built) {
    std::vector<Shipped> files;
    const std::filesystem::path folder = root / relative;
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string fileName = entry.path().filename().string();
        // Tested before the name checks, so a leftover file with a bad name is skipped instead of
        // stopping the run. The key has forward slashes on every platform, as readBuiltFiles
        // stores it, for example "sounds/win.mp3".
        if (built && !built->contains((relative / fileName).generic_string())) continue;
        if (!FileNames::isShippedName(fileName)) {
            throw PackError(
                fmt::format("{}: the name is not one the client can fetch (letters, digits, \"_\", \"-\", one dot "
                            "and a known extension)",
                            entry.path().string()));
        }
        if (!belongsIn(kind, fileName))
            throw PackError(fmt::format("{}: this kind of file does not belong in this folder", entry.path().string()));
        const std::optional<std::string> bytes = FileIo::read(entry.path());
        if (!bytes) throw PackError(fmt::format("{}: cannot be read", entry.path().string()));
        files.push_back({fileName, Digest::md5Hex(std::string_view(*bytes)).substr(0, FILE_HASH_LENGTH)});
    }
    // Directory iteration comes in no fixed order; sorting keeps the documents the same from run
    // to run.
    std::ranges::sort(files, {}, &Shipped::fileName);
    return files;
}

// Files that differ only in their ending share a token: "ui.png" and "ui.xml" both give "ui", so
// one remote token covers a picture and its description.
std::string tokenOf(const std::string& fileName) { return fileName.substr(0, fileName.find('.')); }

}  // namespace

Manifest::Settings Manifest::readSettings(const std::filesystem::path& file) {
    const std::optional<std::string> text = FileIo::read(file);
    // Parsing without exceptions yields a discarded value for bad JSON. That value, the null of an
    // unreadable file and valid JSON of another kind all fail the object test below.
    const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_object()) throw PackError(fmt::format("{}: not a readable JSON object", file.string()));
    Settings settings;
    // A missing "remote" means that no token is remote. The build list is not read here and stays
    // unset.
    const nlohmann::json remote = json.value("remote", nlohmann::json::array());
    if (!remote.is_array()) throw PackError(fmt::format("{}: \"remote\" is a list of tokens", file.string()));
    for (const nlohmann::json& token : remote) {
        if (!token.is_string() || !FileNames::isBaseName(token.get<std::string>())) {
            throw PackError(fmt::format("{}: \"remote\" holds {}, which is no token", file.string(), token.dump()));
        }
        settings.remoteTokens.insert(token.get<std::string>());
    }
    return settings;
}

nlohmann::json Manifest::configuration(const std::filesystem::path& root, const std::string& version, const std::string& density,
                                       const Settings& settings) {
    // The client reads the version back as the first three dotted groups of one to three digits in an address.
    static const std::regex VERSION(R"(\d{1,3}\.\d{1,3}\.\d{1,3})");
    if (!std::regex_match(version, VERSION))
        throw PackError(fmt::format("assets version \"{}\" is not of the form 1.2.3", version));
    if (!FileNames::scaleOfDensity(density)) throw PackError(fmt::format("\"{}\" is not a density", density));

    std::vector<Shipped> files =
        shippedFiles(root, std::filesystem::path("textures") / "en" / density, Folder::Textures, settings.builtFiles);
    for (Folder kind : {Folder::Sounds, Folder::Spreads}) {
        std::vector<Shipped> more = shippedFiles(root, kind == Folder::Sounds ? "sounds" : "spreads", kind, settings.builtFiles);
        files.insert(files.end(), more.begin(), more.end());
    }

    nlohmann::json urls = nlohmann::json::array();
    for (const Shipped& file : files) {
        // Decided per token, not per file name. For version 1.2.3 and density hdpi, "coin.png"
        // gets the address "/fl/assets/1.2.3/en/tablet/hdpi/coin.png" followed by its hash as a
        // query.
        const bool remote = settings.remoteTokens.contains(tokenOf(file.fileName));
        urls.push_back(
            {{"lt", remote ? "remote" : "embedded"},
             {"url", fmt::format("/fl/assets/{}/en/{}/{}/{}?h={}", version, DEVICE_CLASS, density, file.fileName, file.hash)},
             {"upd", file.hash}});
    }
    // The whole set's hash follows every entry but not the device class, which the server changes per request.
    std::vector<std::string> lines;
    for (const nlohmann::json& entry : urls) {
        const std::string url = entry["url"];
        // Cuts the file name out between the last slash and the question mark; the checked names
        // and the hexadecimal hash can contain neither.
        const std::size_t name = url.rfind('/') + 1;
        lines.push_back(fmt::format("{} {} {}", url.substr(name, url.find('?') - name), entry["lt"].get<std::string>(),
                                    entry["upd"].get<std::string>()));
    }
    // Sorted again across all folders, so the hash does not depend on the order in which the
    // folders were gathered. The hashed text is the version on one line, then name, load type and
    // file hash on a line for each entry.
    std::ranges::sort(lines);
    std::string summary = version + "\n";
    for (const std::string& line : lines) summary += line + "\n";
    return {{"h", Digest::md5Hex(std::string_view(summary)).substr(0, CONFIGURATION_HASH_LENGTH)},
            {"d", {{"version", version}, {"urls", std::move(urls)}}}};
}

std::set<std::string> Manifest::readBuiltFiles(const std::filesystem::path& list, const std::filesystem::path& root) {
    const std::optional<std::string> text = FileIo::read(list);
    if (!text) throw PackError(fmt::format("{}: cannot be read", list.string()));
    std::set<std::string> files;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        const std::filesystem::path path(line);
        // Works on the path text alone, without touching the disk: "/out/assets/sounds/win.mp3"
        // below the root "/out/assets" becomes "sounds/win.mp3". An absolute line therefore needs
        // an absolute root.
        files.insert((path.is_absolute() ? path.lexically_relative(root) : path).generic_string());
    }
    return files;
}

void Manifest::write(const std::filesystem::path& root, const std::string& version, const Settings& settings) {
    // Checked first, because shippedFiles walks what is on disk and would not notice a listed file
    // that is absent.
    if (settings.builtFiles) {
        for (const std::string& file : *settings.builtFiles) {
            if (!std::filesystem::is_regular_file(root / file))
                throw PackError(fmt::format("{}: the build did not make it", (root / file).string()));
        }
    }
    std::vector<std::pair<std::filesystem::path, nlohmann::json>> documents;
    // Starts with every remote token and loses each one that some density's document uses; a token
    // found in a single density is enough.
    std::set<std::string> unseen = settings.remoteTokens;
    for (const char* density : DENSITIES) {
        nlohmann::json document = configuration(root, version, density, settings);
        for (const nlohmann::json& entry : document["d"]["urls"]) {
            if (entry["lt"] != "remote") continue;
            const std::string url = entry["url"];
            // The last part of the address still carries its query, but tokenOf cuts at the first
            // dot, which comes before it.
            unseen.erase(tokenOf(url.substr(url.rfind('/') + 1)));
        }
        documents.emplace_back(root / "cnfs" / fmt::format("{}_AssetsConfig.json", density), std::move(document));
    }
    // A remote token that matches nothing is a misspelt name: the file it meant would be kept on the device.
    if (!unseen.empty()) throw PackError(fmt::format("the remote token \"{}\" names no built file", *unseen.begin()));
    for (const auto& [file, document] : documents) {
        if (!FileIo::writeAtomic(file, document.dump(2) + "\n"))
            throw PackError(fmt::format("{}: cannot be written", file.string()));
    }
}

}  // namespace rez::pack
