#pragma once

#include "engine/storage/KeyValueStore.hpp"

namespace rez {

/// Small settings that survive a restart, kept as a readable JSON file.
class SettingsStore final : public KeyValueStore {
public:
    using KeyValueStore::KeyValueStore;

protected:
    std::optional<std::string> encode(const std::string& json) const override { return json; }
    std::optional<std::string> decode(const std::string& bytes) const override { return bytes; }
    std::string_view kind() const override { return "settings store"; }
};

}  // namespace rez
