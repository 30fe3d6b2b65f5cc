/*
 * Filters a link by its characters and scheme before open() passes it unchanged to the subclass's
 * launch().
 */
#include "engine/services/ILinkOpener.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/EngineLog.hpp"

namespace rez {

bool ILinkOpener::isAllowed(std::string_view link) {
    // The unsigned type keeps UTF-8 bytes from 0x80 up from comparing as negative, so they pass.
    if (std::any_of(link.begin(), link.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; })) return false;
    const std::size_t colon = link.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(link.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string_view rest = link.substr(colon + 1);
    const bool slashes = rest.size() > 2 && rest.substr(0, 2) == "//";
    if (scheme == "http" || scheme == "https" || scheme == "market") return slashes;
    return scheme == "mailto" && !rest.empty();
}

bool ILinkOpener::open(const std::string& link) {
    if (!isAllowed(link)) {
        EngineLog::warn("LinkOpener", "refusing a link that is not a web, mail or store link");
        return false;
    }
    return launch(link);
}

}  // namespace rez
