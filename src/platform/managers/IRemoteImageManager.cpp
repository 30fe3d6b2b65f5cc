/*
 * Keeps the byte-route host in one function-local static shared by all loaders, and matches it
 * against addresses.
 */
#include "platform/managers/IRemoteImageManager.hpp"

namespace rez {

namespace {

std::string& fbHost() {
    static std::string host;
    return host;
}

}  // namespace

const std::string& IRemoteImageManager::fbString() { return fbHost(); }

void IRemoteImageManager::setFbString(std::string host) { fbHost() = std::move(host); }

bool IRemoteImageManager::takesByteRoute(std::string_view url) {
    // The host may stand anywhere in the address. The empty test is needed because searching for
    // an empty string succeeds at position 0, which would match every address.
    return !fbHost().empty() && url.find(fbHost()) != std::string_view::npos;
}

}  // namespace rez
