#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace rez {

/// An asset configuration that cannot be read; the message says where it went wrong.
class AssetConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One file of the asset configuration: its address, and what follows from it, the place of its copy on the
/// device, the token it is asked for by, its version and its hash.
///
/// The file name is taken only when it is a plain name of letters, digits, "_" and "-" with one extension, so
/// a name from the server never leads out of the asset folders.
class AssetVO {
public:
    /// Reads an element of the configuration's "urls" for the device's density; throws an `AssetConfigError`.
    AssetVO(const nlohmann::json& rawObject, std::string density);

    const std::string& token() const { return _token; }
    /// Relative to the storage folder or the app folder.
    const std::string& path() const { return _path; }
    const std::string& loadingType() const { return _loadingType; }
    bool isRemote() const;
    const std::string& upd() const { return _upd; }
    const std::string& versionString() const { return _versionString; }
    /// The version's digits read as one number ("1.37.335" is 137335); 0 without a version.
    std::uint64_t versionNumber() const { return _versionNumber; }
    const std::string& url() const { return _url; }
    const std::string& hash() const { return _hash; }
    /// The element as JSON text, for messages.
    const std::string& rawText() const { return _rawText; }
    const std::string& density() const { return _density; }

private:
    std::string _token;
    std::string _path;
    std::string _loadingType;
    std::string _upd;
    std::string _versionString;
    std::uint64_t _versionNumber = 0;
    std::string _url;
    std::string _hash;
    std::string _rawText;
    std::string _density;
};

}  // namespace rez
