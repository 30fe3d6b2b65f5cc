#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rez {

/// Plain values by key, kept in one file that every change replaces whole. Subclasses choose
/// how the file's bytes carry the values.
///
/// A file that cannot be read back is logged and set aside under a new name, never overwritten,
/// and the store starts empty. A change that cannot be made durable is undone, so the store
/// always holds what its file holds.
class KeyValueStore {
public:
    explicit KeyValueStore(std::filesystem::path file);
    virtual ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Loads the file; a missing file is an empty store. False when the store cannot be used at all.
    bool open();
    bool isOpen() const { return _open; }
    const std::filesystem::path& file() const { return _file; }

    /// The value under the key; none for a key never written or a store that is not open.
    std::optional<nlohmann::json> read(std::string_view key) const;
    bool has(std::string_view key) const;
    /// Stores the value and makes it durable at once: true once it is on the disk.
    bool write(std::string_view key, const nlohmann::json& value);
    /// Forgets the key, durably.
    bool remove(std::string_view key);

protected:
    /// Runs before the file is read: the place to fetch or make a key.
    virtual bool prepare() { return true; }
    virtual std::optional<std::string> encode(const std::string& json) const = 0;
    /// The JSON text that the file's bytes carry; none when they are not this store's.
    virtual std::optional<std::string> decode(const std::string& bytes) const = 0;
    virtual unsigned fileMode() const;
    virtual std::string_view kind() const = 0;

private:
    bool persist();

    std::filesystem::path _file;
    std::unique_ptr<nlohmann::json> _values;
    bool _open = false;
};

}  // namespace rez
