/*
 * Computes MD5 and HMAC-SHA256 through OpenSSL and writes the raw digest as hexadecimal text. The
 * digest functions share one pattern: a buffer large enough for any OpenSSL digest, and a size
 * that OpenSSL fills in and the hex conversion obeys.
 */
#include "engine/codec/Digest.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <memory>

namespace rez {

namespace {

std::string hexOf(const unsigned char* digest, unsigned int size) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High half first, so 0xAF becomes "af" and the text is twice as long as the digest.
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 15];
    }
    return out;
}

}  // namespace

std::string Digest::md5Hex(std::span<const std::uint8_t> bytes) {
    // The deleter frees the context on every return, and it accepts null if the allocation failed.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &size) != 1) {
        // Only an allocation failure gets here; an empty text never matches a real digest.
        return {};
    }
    return hexOf(digest.data(), size);
}

std::string Digest::md5Hex(std::string_view text) {
    return md5Hex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string Digest::hmacSha256Hex(std::string_view key, std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
             text.size(), digest.data(), &size) == nullptr) {
        return {};
    }
    return hexOf(digest.data(), size);
}

bool Digest::sameText(std::string_view a, std::string_view b) {
    // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
    // sides and would run past the shorter one.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace rez
