#include "platform/vo/assets/AssetVO.hpp"

#include <nlohmann/json.hpp>

#include <regex>

#include "platform/vo/assets/AssetsConst.hpp"

namespace rez {

namespace {

// One plain name and one extension, right after a "/" and right before the query: the only file names taken.
const std::regex& fileNamePattern() {
    static const std::regex pattern(R"(/([A-Za-z0-9_\-]+\.[A-Za-z0-9]{3,4})\?)");
    return pattern;
}

const std::regex& versionPattern() {
    static const std::regex pattern(R"(\d{1,3}\.\d{1,3}\.\d{1,3})");
    return pattern;
}

const std::regex& hashPattern() {
    static const std::regex pattern("h=([a-z0-9]*)");
    return pattern;
}

std::string join(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (std::string_view part : parts) {
        if (!joined.empty()) joined += AssetsConst::FOLDER_DELIMITER;
        joined += part;
    }
    return joined;
}

std::uint64_t digitsAsNumber(std::string_view version) {
    std::uint64_t number = 0;
    for (char c : version) {
        if (c >= '0' && c <= '9') number = number * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return number;
}

}  // namespace

AssetVO::AssetVO(const nlohmann::json& rawObject, std::string density) : _density(std::move(density)) {
    if (rawObject.is_null()) throw AssetConfigError("AssetVO rawObject is null");
    _rawText = rawObject.dump();
    const auto member = [&rawObject](const char* name) -> const std::string* {
        if (!rawObject.is_object()) return nullptr;
        const auto found = rawObject.find(name);
        return found != rawObject.end() && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
    };
    if (const std::string* upd = member("upd")) _upd = *upd;
    const std::string* url = member("url");
    if (url == nullptr) throw AssetConfigError("AssetVO no url for " + _rawText);
    const std::string* loadingType = member("lt");
    if (loadingType == nullptr) throw AssetConfigError("AssetVO no loadingType for " + _rawText);
    _url = *url;
    _loadingType = *loadingType;

    const std::string unreadable = "can't pars Url for " + _rawText;
    std::smatch found;
    if (!std::regex_search(_url, found, fileNamePattern())) throw AssetConfigError(unreadable);
    const std::string fileName = found[1].str();
    if (_url.find(AssetsConst::SOUNDS_EXT) != std::string::npos) {
        _path = join({AssetsConst::SOUNDS_FOLDER, fileName});
    } else if (_url.find(AssetsConst::SPREAD_EXT) != std::string::npos) {
        _path = join({AssetsConst::SPREADS_FOLDER, fileName});
    } else {
        // Art lives under the device's own density whatever folder the host keeps it in, and the language is "en".
        if (_url.find("en") == std::string::npos) throw AssetConfigError(unreadable);
        _path = join({AssetsConst::TEXTURE_FOLDER, "en", _density, fileName});
    }
    if (std::regex_search(_url, found, versionPattern())) {
        _versionString = found[0].str();
        _versionNumber = digitsAsNumber(_versionString);
    }
    if (std::regex_search(_url, found, hashPattern())) _hash = found[1].str();
    std::string_view token(_url);
    token = token.substr(token.rfind('/') + 1);
    token = token.substr(0, token.find('?'));
    _token = std::string(token.substr(0, token.find('.')));
}

bool AssetVO::isRemote() const { return _loadingType == AssetsConst::ASSET_TYPE_REMOTE; }

}  // namespace rez
