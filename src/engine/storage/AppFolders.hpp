#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace rez {

/// The game's two folders: the read-only app folder that ships with the program, and the
/// storage folder where it keeps its files between runs.
class AppFolders {
public:
    AppFolders(std::filesystem::path appFolder, std::filesystem::path storageFolder)
        : _appFolder(std::move(appFolder)), _storageFolder(std::move(storageFolder)) {}

    /// $XDG_DATA_HOME/rezavovov, or ~/.local/share/rezavovov when that is not set.
    static std::filesystem::path defaultStorageFolder();
    /// The folder of the running program, where the files that ship with it lie; "." when the system cannot tell.
    static std::filesystem::path programFolder();

    const std::filesystem::path& appFolder() const { return _appFolder; }
    const std::filesystem::path& storageFolder() const { return _storageFolder; }

    /// A file inside a folder by its relative path; none for a path that is absolute or climbs
    /// out with "..", since file names may come from outside data.
    std::optional<std::filesystem::path> inApp(std::string_view relative) const { return inside(_appFolder, relative); }
    std::optional<std::filesystem::path> inStorage(std::string_view relative) const { return inside(_storageFolder, relative); }

    static std::optional<std::filesystem::path> inside(const std::filesystem::path& folder, std::string_view relative);

private:
    std::filesystem::path _appFolder;
    std::filesystem::path _storageFolder;
};

}  // namespace rez
