#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "devserver/ApiReply.hpp"

namespace rez::devserver {

/// The asset server: answers "gas" from the shipped asset configuration of the asking density and hosts the
/// files it lists and the pictures the back end names, with the faults that tests switch on per file or for the
/// whole host.
class AssetHost {
public:
    /// Where the pictures are hosted on the server's address; a picture's address is this and its file name.
    static constexpr const char* PICTURES_PATH = "/fl/pictures/";

    /// One file's answer. A cut reply declares the whole length and ends after `cutAt` bytes; a delayed one is held
    /// back by the transport first.
    struct FileReply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        std::optional<std::size_t> cutAt;
        int delayMs = 0;
        std::string location;
    };

    /// The built asset folder (cnfs/, textures/, sounds/, spreads/). Without one, "gas" lists nothing.
    void serveFrom(std::filesystem::path folder) { _folder = std::move(folder); }

    /// "gas": the configuration of the envelope's density, with the device class folder set to the asker's, or
    /// {"c":1} when the envelope's "h" names it.
    ApiReply configuration(const nlohmann::json& envelope) const;
    /// GET /fl/assets/<version>/en/<deviceClass>/<density>/<name>: the file, or the fault switched on for it.
    FileReply file(const std::string& density, const std::string& name);
    /// GET /fl/pictures/<name>: a picture that "gia" or a user record names, from the folder's pictures/, with the
    /// same switches as the files.
    FileReply picture(const std::string& name);

    /// The text of the spread `id` as the host serves it ("spread_<id>.json"); none without such a file.
    std::optional<std::string> spreadDocument(const std::string& id) const;

    /// A name the host serves: letters, digits, "_" and "-", one dot and an extension of three or four letters or
    /// digits, so that no name leads outside its folder.
    static bool isFileName(const std::string& name);

    /// Runs an admin request meant for the host: {"asset": name, ...}, {"asset_host": 503} or {"force_update": ...}.
    /// False with a reason when it is malformed; `handled` tells whether the request was the host's at all.
    bool apply(const nlohmann::json& request, bool& handled, std::string& reason);
    void clear();

private:
    enum class Fault { Status, Cut, Delay, Redirect, NotAPicture };
    struct FileFault {
        Fault kind = Fault::Status;
        int status = 0;
        int delayMs = 0;
        int calls = 1;
    };

    /// The file at `path` (none: no such file), or the fault switched on for `name` or for the whole host.
    FileReply hosted(const std::optional<std::filesystem::path>& path, const std::string& name);
    bool applyChecked(const nlohmann::json& request, std::string& reason);
    std::optional<nlohmann::json> shipped(const std::string& density) const;
    bool forcesUpdate(const nlohmann::json& version) const;

    std::optional<std::filesystem::path> _folder;
    std::map<std::string, FileFault> _fileFaults;
    std::set<std::string> _changedHashes;
    std::set<std::string> _dropped;
    int _hostStatus = 0;
    int _hostCalls = 0;
    std::optional<nlohmann::json> _forcedUpdate;
};

}  // namespace rez::devserver
