#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace rez {

/// The one memory cache of the process: decoded pictures, their textures and user records, kept for the whole run.
///
/// A value is read back as the type it was written with; asking for another type finds nothing, so two
/// callers that disagree on a key cannot misread each other's value.
class CacheUtil final {
public:
    CacheUtil() = delete;

    /// Stores the value under the key, replacing any earlier one; a null value stores none.
    template <class T>
    static void write(std::string_view key, std::shared_ptr<T> value) {
        put(key, typeid(T), std::shared_ptr<const void>(std::move(value)));
    }

    /// The value under the key when it was written as a `T`; null otherwise.
    template <class T>
    static std::shared_ptr<T> read(std::string_view key) {
        return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(get(key, typeid(T))));
    }

    /// True when a value other than none is stored under the key, whatever its type.
    static bool has(std::string_view key);
    static void remove(std::string_view key);

private:
    static void put(std::string_view key, std::type_index type, std::shared_ptr<const void> value);
    static std::shared_ptr<const void> get(std::string_view key, std::type_index type);
};

}  // namespace rez
