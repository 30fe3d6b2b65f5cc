#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vo/assets/AssetVO.hpp"

namespace rez {

/// The asset configuration of one density: every downloadable file with its address and hash, as the back end
/// sends it, the app ships it and the device stores it. An "unchanged" reply reads as a record without entries.
///
/// A record never changes once read; a document that fails to read gives no record at all.
class AssetConfigVO {
public:
    /// Reads the document's text for the device's density; throws an `AssetConfigError`.
    AssetConfigVO(std::string rawData, std::string density);

    const std::string& rawData() const { return _rawData; }
    const std::string& density() const { return _density; }
    /// False for a reply that says nothing changed, true for every full document.
    bool isChanged() const { return _isChanged; }
    /// The document's "h"; none for an unchanged reply or a null "h".
    const std::optional<std::string>& hash() const { return _hash; }
    const std::string& version() const { return _version; }

    /// The entries in document order.
    const std::vector<AssetVO>& assets() const { return _assets; }
    /// Local paths and URLs in document order, duplicates kept.
    const std::vector<std::string>& getAssetsPaths() const { return _paths; }
    const std::vector<std::string>& getAssetsUrls() const { return _urls; }
    /// The entry of the first URL, in document order, that occurs inside `url`, so that an address with the
    /// host in front finds its entry; none, with a log line, when there is none.
    const AssetVO* getAssetByUrl(std::string_view url) const;
    /// The entry of that local path (the later of two); none, with a log line, when there is none.
    const AssetVO* getAssetByPath(std::string_view path) const;

    std::shared_ptr<const AssetConfigVO> clone() const;

private:
    void readEntries(const nlohmann::json& document);

    std::string _rawData;
    std::string _density;
    bool _isChanged = false;
    std::optional<std::string> _hash;
    std::string _version;
    std::vector<AssetVO> _assets;
    std::vector<std::string> _paths;
    std::vector<std::string> _urls;
    std::map<std::string, std::size_t, std::less<>> _byPath;
};

}  // namespace rez
