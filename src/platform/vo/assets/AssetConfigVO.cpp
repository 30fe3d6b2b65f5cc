/*
 * Parses a configuration text once, in the constructor, into entries that two lookups then serve.
 * The checks run in a fixed order: the document itself, the unchanged flag, the hash, the data,
 * then the list of URLs. The entries, their paths and their URLs share one index, and the path map
 * refers to them by that index.
 */
#include "platform/vo/assets/AssetConfigVO.hpp"

#include <nlohmann/json.hpp>

#include <utility>

#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

ILogger& logger() {
    static const std::shared_ptr<ILogger> instance = Logging::getLogger<AssetConfigVO>();
    return *instance;
}

// The back end may write the flag as a number, a text or a truth value.
bool isUnchangedFlag(const nlohmann::json& c) {
    if (c.is_boolean()) return c.get<bool>();
    if (c.is_number()) return c.get<double>() == 1;
    if (c.is_string()) return c.get<std::string>() == "1";
    return false;
}

// Null, false, 0 and an empty text count as no document; an empty object or list does not, and
// fails later for want of "h".
bool isFalse(const nlohmann::json& value) {
    if (value.is_null()) return true;
    if (value.is_boolean()) return !value.get<bool>();
    if (value.is_number()) return value.get<double>() == 0;
    if (value.is_string()) return value.get_ptr<const std::string*>()->empty();
    return false;
}

std::string textOf(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

}  // namespace

AssetConfigVO::AssetConfigVO(std::string rawData, std::string density)
    : _rawData(std::move(rawData)), _density(std::move(density)) {
    if (_rawData.empty()) throw AssetConfigError("AssetConfigVO input rawData is null");
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(_rawData);
    } catch (const nlohmann::json::exception& error) {
        throw AssetConfigError(error.what());
    }
    if (isFalse(document)) throw AssetConfigError("AssetConfigVO cant parse json from input data");
    // Leaves before "h" and "d" are asked for, so an unchanged reply keeps an empty version, not
    // "0".
    if (document.is_object() && document.contains("c") && isUnchangedFlag(document["c"])) return;
    if (!document.is_object() || !document.contains("h")) {
        throw AssetConfigError("AssetConfigVO no 'h' in assetConfigObject  " + _rawData);
    }
    if (!document["h"].is_null()) _hash = textOf(document["h"]);
    if (!document.contains("d")) throw AssetConfigError("AssetConfigVO no 'd' property in assetConfigObject " + _rawData);
    const nlohmann::json& d = document["d"];
    if (d.is_null()) throw AssetConfigError("AssetConfigVO property 'd' is NULL assetConfigObject " + _rawData);
    _isChanged = true;
    _version = d.is_object() && d.contains("version") && !d["version"].is_null() ? textOf(d["version"]) : "0";
    readEntries(d);
}

void AssetConfigVO::readEntries(const nlohmann::json& d) {
    if (!d.is_object() || !d.contains("urls")) throw AssetConfigError("AssetConfigVO no 'urls' in assetConfigObject " + _rawData);
    const nlohmann::json& urls = d["urls"];
    if (urls.is_null()) throw AssetConfigError("AssetConfigVO 'urls' is NULL in assetConfigObject " + _rawData);
    if (!urls.is_array()) throw AssetConfigError("AssetConfigVO no 'urls' in assetConfigObject " + _rawData);
    _assets.reserve(urls.size());
    for (const nlohmann::json& element : urls) {
        // A bad element throws out of the constructor, so one unreadable entry rejects the whole
        // document.
        AssetVO& asset = _assets.emplace_back(element, _density);
        _paths.push_back(asset.path());
        _urls.push_back(asset.url());
        // An index, unlike a pointer, stays right when the record is copied; a repeated path moves
        // to the later entry.
        _byPath.insert_or_assign(asset.path(), _assets.size() - 1);
    }
}

const AssetVO* AssetConfigVO::getAssetByUrl(std::string_view url) const {
    for (std::size_t i = 0; i < _urls.size(); ++i) {
        if (url.find(_urls[i]) != std::string_view::npos) return &_assets[i];
    }
    logger().info("no asset for url {}", url);
    return nullptr;
}

const AssetVO* AssetConfigVO::getAssetByPath(std::string_view path) const {
    const auto found = _byPath.find(path);
    if (found != _byPath.end()) return &_assets[found->second];
    logger().info("no asset for path {}", path);
    return nullptr;
}

// Parses the kept text again rather than copying the members, so a clone costs as much as a fresh
// read.
std::shared_ptr<const AssetConfigVO> AssetConfigVO::clone() const { return std::make_shared<AssetConfigVO>(_rawData, _density); }

}  // namespace rez
