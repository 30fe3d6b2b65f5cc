/*
 * Keeps shared values in one map for the whole process, each beside the type it was written as.
 * The templates in the header erase the type on the way into `put` and restore it after `get`,
 * which answers only when the types agree.
 */
#include "platform/utils/common/CacheUtil.hpp"

#include <map>
#include <utility>

#include "engine/display/Texture.hpp"

namespace rez {

namespace {

struct Entry {
    std::type_index type;
    std::shared_ptr<const void> value;
};

// Built on first use, so it is ready whenever the first call comes. `std::less<>` lets a
// `string_view` be looked up without making a string.
std::map<std::string, Entry, std::less<>>& entries() {
    static std::map<std::string, Entry, std::less<>> cache;
    return cache;
}

}  // namespace

void CacheUtil::put(std::string_view key, std::type_index type, std::shared_ptr<const void> value) {
    if (!value) {
        // Storing none leaves nothing behind for `has` to find.
        remove(key);
        return;
    }
    auto& cache = entries();
    const auto found = cache.find(key);
    if (found != cache.end()) {
        // The type is replaced along with the value, so a key may change its type.
        found->second = Entry{type, std::move(value)};
    } else {
        cache.emplace(std::string(key), Entry{type, std::move(value)});
    }
}

std::shared_ptr<const void> CacheUtil::get(std::string_view key, std::type_index type) {
    const auto& cache = entries();
    const auto found = cache.find(key);
    if (found == cache.end() || found->second.type != type) return nullptr;
    return found->second.value;
}

bool CacheUtil::has(std::string_view key) {
    const auto& cache = entries();
    return cache.find(key) != cache.end();
}

void CacheUtil::remove(std::string_view key) {
    auto& cache = entries();
    if (const auto found = cache.find(key); found != cache.end()) cache.erase(found);
}

std::shared_ptr<Texture> CacheUtil::readPicture(std::string_view key) {
    std::shared_ptr<Texture> picture = read<Texture>(key);
    // An entry of another type reads as null here and stays in the map; only a released picture is
    // removed.
    if (picture && picture->released()) {
        remove(key);
        return nullptr;
    }
    return picture;
}

}  // namespace rez
