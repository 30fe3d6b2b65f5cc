#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rez {

/// The one store of small settings that survive a restart (sound switches, prompts shown, tutorial
/// progress), read and written by key from anywhere. Values keep their types: flags, numbers, texts,
/// lists and records.
///
/// The store is opened anew by every call, so nothing is cached between them. A store file that cannot
/// be read is logged and set aside, never overwritten, and the store starts empty; a write that cannot
/// be made durable is logged and leaves the file as it was.
class SharedObjectUtil {
public:
    SharedObjectUtil() = delete;

    /// The store's name, set once at start-up before any use; a store without a name cannot be opened.
    static inline std::string name;
    /// The folder of the store: the game sets its storage folder at start; none means the default storage folder.
    static inline std::optional<std::filesystem::path> localPath;

    /// The value under the key; none for a key never written or a store that cannot be opened.
    static std::optional<nlohmann::json> read(std::string_view propName);
    /// Stores the value under the key, replacing any earlier one, and flushes it to the disk at once:
    /// true once it is there, false when it was not stored.
    static bool write(std::string_view propName, const nlohmann::json& value);

    /// The store's file.
    static std::filesystem::path file();
};

}  // namespace rez
