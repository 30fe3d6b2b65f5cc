#include "platform/vo/assets/AssetVO.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

#include "platform/vo/assets/AssetsConst.hpp"

namespace rez {

namespace {

// Read by hand rather than by pattern matching, so that an address of any length costs one pass and no recursion.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlnum(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isNameChar(char c) { return isAlnum(c) || c == '_' || c == '-'; }

// One plain name and one extension of three or four letters or digits, right after a "/" and right before the
// query: the only file names taken.
std::optional<std::string> fileNameOf(std::string_view url) {
    for (std::size_t slash = url.find('/'); slash != std::string_view::npos; slash = url.find('/', slash + 1)) {
        std::size_t at = slash + 1;
        while (at < url.size() && isNameChar(url[at])) ++at;
        if (at == slash + 1 || at >= url.size() || url[at] != '.') continue;
        const std::size_t extension = at + 1;
        std::size_t end = extension;
        while (end < url.size() && isAlnum(url[end])) ++end;
        const std::size_t length = end - extension;
        if (length >= 3 && length <= 4 && end < url.size() && url[end] == '?') {
            return std::string(url.substr(slash + 1, end - slash - 1));
        }
    }
    return std::nullopt;
}

// Digits at `at`, as many as fit in one to `most`; the longest first, as a version reads.
std::size_t digitsAt(std::string_view url, std::size_t at, std::size_t most) {
    std::size_t count = 0;
    while (count < most && at + count < url.size() && isDigit(url[at + count])) ++count;
    return count;
}

// The first group of three numbers of one to three digits each, joined by dots.
std::string versionOf(std::string_view url) {
    for (std::size_t start = 0; start < url.size(); ++start) {
        for (std::size_t first = digitsAt(url, start, 3); first > 0; --first) {
            std::size_t at = start + first;
            if (at >= url.size() || url[at] != '.') continue;
            for (std::size_t second = digitsAt(url, at + 1, 3); second > 0; --second) {
                const std::size_t dot = at + 1 + second;
                if (dot >= url.size() || url[dot] != '.') continue;
                const std::size_t third = digitsAt(url, dot + 1, 3);
                if (third > 0) return std::string(url.substr(start, dot + 1 + third - start));
            }
        }
    }
    return {};
}

// Lower-case letters and digits after the first "h=".
std::string hashOf(std::string_view url) {
    const std::size_t mark = url.find("h=");
    if (mark == std::string_view::npos) return {};
    std::size_t end = mark + 2;
    while (end < url.size() && ((url[end] >= 'a' && url[end] <= 'z') || isDigit(url[end]))) ++end;
    return std::string(url.substr(mark + 2, end - mark - 2));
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
    const std::optional<std::string> name = fileNameOf(_url);
    if (!name) throw AssetConfigError(unreadable);
    const std::string& fileName = *name;
    if (_url.find(AssetsConst::SOUNDS_EXT) != std::string::npos) {
        _path = join({AssetsConst::SOUNDS_FOLDER, fileName});
    } else if (_url.find(AssetsConst::SPREAD_EXT) != std::string::npos) {
        _path = join({AssetsConst::SPREADS_FOLDER, fileName});
    } else {
        // Art lives under the device's own density whatever folder the host keeps it in, and the language is "en".
        if (_url.find("en") == std::string::npos) throw AssetConfigError(unreadable);
        _path = join({AssetsConst::TEXTURE_FOLDER, "en", _density, fileName});
    }
    _versionString = versionOf(_url);
    _versionNumber = digitsAsNumber(_versionString);
    _hash = hashOf(_url);
    std::string_view token(_url);
    token = token.substr(token.rfind('/') + 1);
    token = token.substr(0, token.find('?'));
    _token = std::string(token.substr(0, token.find('.')));
}

bool AssetVO::isRemote() const { return _loadingType == AssetsConst::ASSET_TYPE_REMOTE; }

}  // namespace rez
