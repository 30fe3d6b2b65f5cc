/*
 * Works out the default folders from the environment and the running program, and joins relative
 * names to a folder after checking them as text, without touching the disk.
 */
#include "engine/storage/AppFolders.hpp"

#include <cstdlib>

#include "engine/core/EngineLog.hpp"

namespace rez {

namespace {
constexpr const char* FOLDER_NAME = "rezavovov";
}

std::filesystem::path AppFolders::defaultStorageFolder() {
    // The data-home variable only counts when it is an absolute path.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return std::filesystem::path(dataHome) / FOLDER_NAME;
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, since it would otherwise give a path relative to the working
    // directory.
    if (home != nullptr && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / FOLDER_NAME;
    return std::filesystem::path(".") / FOLDER_NAME;
}

std::filesystem::path AppFolders::programFolder() {
    std::error_code error;
    // The error code keeps a failed read from throwing.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path(".") : program.parent_path();
}

std::optional<std::filesystem::path> AppFolders::inside(const std::filesystem::path& folder, std::string_view relative) {
    const std::filesystem::path path(relative);
    // Joining an absolute path with "/" would replace the folder altogether.
    if (relative.empty() || path.is_absolute()) {
        EngineLog::warn("AppFolders", "refusing file name \"{}\": not a relative path", relative);
        return std::nullopt;
    }
    for (const auto& part : path) {
        // Whole parts are compared, so "a..b" passes while "a/../b" is refused although it would
        // stay inside.
        if (part == "..") {
            EngineLog::warn("AppFolders", "refusing file name \"{}\": it leaves its folder", relative);
            return std::nullopt;
        }
    }
    return folder / path;
}

}  // namespace rez
