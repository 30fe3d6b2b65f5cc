/*
 * Signs JSON claims and checks them again. The signature covers the Base64 text, not the JSON, so
 * checking needs no identical re-serialization.
 */
#include "engine/codec/SignedToken.hpp"

#include <nlohmann/json.hpp>

#include "engine/codec/Base64.hpp"
#include "engine/codec/Digest.hpp"

namespace rez {

std::string SignedToken::sign(const nlohmann::json& claims, std::string_view secret) {
    const std::string body = Base64::encode(claims.dump());
    return body + "." + Digest::hmacSha256Hex(secret, body);
}

std::optional<nlohmann::json> SignedToken::verify(std::string_view token, std::string_view secret) {
    if (secret.empty()) return std::nullopt;
    // Base64 has no dot in its alphabet, so the first one ends the body.
    const std::size_t dot = token.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view body = token.substr(0, dot);
    // The signature is checked before the body is decoded or parsed.
    if (!Digest::sameText(token.substr(dot + 1), Digest::hmacSha256Hex(secret, body))) return std::nullopt;
    const std::optional<std::string> text = Base64::decodeText(body);
    if (!text) return std::nullopt;
    // With exceptions off, bad JSON gives a discarded value, which the object test refuses.
    nlohmann::json claims = nlohmann::json::parse(*text, nullptr, false);
    if (!claims.is_object()) return std::nullopt;
    return claims;
}

}  // namespace rez
