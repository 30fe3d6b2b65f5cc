#pragma once

#include <array>
#include <cstdint>

#include "engine/storage/KeyValueStore.hpp"

namespace rez {

/// Values that must not be readable or changeable outside the game, such as the saved player
/// state. The file is sealed with AES-256-GCM under a fresh nonce on every write; the key lives
/// in a file of its own beside it, readable by the owner only, made on first use.
///
/// A file that was changed, or sealed under another key, is refused like a damaged one.
class EncryptedStore final : public KeyValueStore {
public:
    /// The key file is the store's file with ".key" appended.
    explicit EncryptedStore(std::filesystem::path file);
    ~EncryptedStore() override;

    const std::filesystem::path& keyFile() const { return _keyFile; }

protected:
    bool prepare() override;
    std::optional<std::string> encode(const std::string& json) const override;
    std::optional<std::string> decode(const std::string& bytes) const override;
    unsigned fileMode() const override;
    std::string_view kind() const override { return "encrypted store"; }

private:
    std::filesystem::path _keyFile;
    std::array<std::uint8_t, 32> _key{};
};

}  // namespace rez
