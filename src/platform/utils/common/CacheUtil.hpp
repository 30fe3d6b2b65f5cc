#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace rez {

class Texture;

/// The one memory cache of the process: decoded pictures, their textures and user records, kept for the whole run.
///
/// A value is read back as the type it was written with; asking for another type finds nothing, so two
/// callers that disagree on a key cannot misread each other's value.
///
/// A picture is kept as the `Texture` made from its decoded pixels. Such a texture keeps its pixels to be
/// rebuilt after a lost graphics context, so the one entry gives both the pixels and a texture to share.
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

    /// The picture under the key; null when there is none. A picture whose texture a user has released shows
    /// nothing and has lost its pixels: it is removed, so that it is loaded again.
    static std::shared_ptr<Texture> readPicture(std::string_view key);

private:
    static void put(std::string_view key, std::type_index type, std::shared_ptr<const void> value);
    static std::shared_ptr<const void> get(std::string_view key, std::type_index type);
};

}  // namespace rez
