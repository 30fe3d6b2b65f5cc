/*
 * Holds a JSON object in memory and mirrors it to one file. Changes are refused until open() has
 * succeeded. Each change is made in memory first, then the whole object is dumped, encoded by the
 * subclass and written; if that fails, the change is rolled back.
 */
#include "engine/storage/KeyValueStore.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/EngineLog.hpp"
#include "engine/storage/FileIo.hpp"

namespace rez {

KeyValueStore::KeyValueStore(std::filesystem::path file)
    : _file(std::move(file)), _values(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

// Defined here because the header only declares the JSON type, and the unique_ptr needs it
// complete to delete it.
KeyValueStore::~KeyValueStore() = default;

unsigned KeyValueStore::fileMode() const { return FileIo::DEFAULT_MODE; }

bool KeyValueStore::open() {
    *_values = nlohmann::json::object();
    _open = false;
    if (!prepare()) return false;
    _open = true;
    auto bytes = FileIo::read(_file);
    if (!bytes) return true;
    std::optional<std::string> text = decode(*bytes);
    if (text) {
        // With exceptions turned off, bad text gives a discarded value, which is not an object.
        // Valid JSON of another shape, such as [1], is turned down by the same test.
        nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
        if (parsed.is_object()) {
            *_values = std::move(parsed);
            return true;
        }
    }
    const auto aside = FileIo::setAside(_file);
    EngineLog::error("KeyValueStore", "{} {} is unreadable; starting empty, the old file kept as {}", kind(), _file.string(),
                     aside ? aside->string() : std::string("(could not be moved)"));
    // A damaged file that cannot be moved away would be overwritten by the next write.
    if (!aside) _open = false;
    return _open;
}

std::optional<nlohmann::json> KeyValueStore::read(std::string_view key) const {
    auto it = _values->find(key);
    if (it == _values->end()) return std::nullopt;
    return *it;
}

bool KeyValueStore::has(std::string_view key) const { return _values->contains(key); }

bool KeyValueStore::write(std::string_view key, const nlohmann::json& value) {
    if (!_open) return false;
    const std::string name(key);
    // Copied before the assignment, as the rollback needs the old value, or the knowledge that
    // there was none.
    std::optional<nlohmann::json> before = read(key);
    (*_values)[name] = value;
    if (persist()) return true;
    if (before) {
        (*_values)[name] = std::move(*before);
    } else {
        _values->erase(name);
    }
    return false;
}

bool KeyValueStore::remove(std::string_view key) {
    if (!_open) return false;
    std::optional<nlohmann::json> before = read(key);
    // An absent key needs no change, so the file is not rewritten.
    if (!before) return true;
    _values->erase(std::string(key));
    if (persist()) return true;
    (*_values)[std::string(key)] = std::move(*before);
    return false;
}

bool KeyValueStore::persist() {
    // Strings that are not valid UTF-8 get replacement characters; the default handler would throw
    // instead.
    std::optional<std::string> bytes = encode(_values->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return bytes && FileIo::writeAtomic(_file, *bytes, fileMode());
}

}  // namespace rez
