#include "engine/net/HttpResponse.hpp"

#include <algorithm>
#include <cctype>

namespace rez {

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    const auto sameName = [name](const HttpHeader& header) {
        return std::equal(header.name.begin(), header.name.end(), name.begin(), name.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    auto it = std::find_if(headers.rbegin(), headers.rend(), sameName);
    if (it == headers.rend()) return std::nullopt;
    return it->value;
}

}  // namespace rez
