#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace rez {

/// A record of claims carried as text and signed with a secret that the issuer and the checker share:
/// the claims' JSON in Base64, a dot, and their HMAC-SHA256 in hexadecimal.
class SignedToken {
public:
    SignedToken() = delete;

    static std::string sign(const nlohmann::json& claims, std::string_view secret);
    /// The claims of a token made under this secret; none for a forged, damaged or foreign token, and
    /// for any token when the secret is empty.
    static std::optional<nlohmann::json> verify(std::string_view token, std::string_view secret);
};

}  // namespace rez
