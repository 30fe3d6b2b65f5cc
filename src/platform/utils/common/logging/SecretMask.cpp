/*
 * Replaces secret values in a text in three passes, each working on the result of the one before:
 * JSON pairs, then key=value pairs, then credentials after a scheme word. The first two look keys
 * up in one shared list and copy everything else unchanged. The passes scan characters instead of
 * parsing, so they also work on fragments, cut-off bodies and JSON embedded in a sentence.
 */
#include "platform/utils/common/logging/SecretMask.hpp"

#include <array>
#include <cctype>

namespace rez {

namespace {

// Keys whose values are secret, compared without regard to case. "s" is the session id of a
// back-end call's envelope, "sid" the same elsewhere.
constexpr std::array<std::string_view, 17> SECRET_KEYS = {
    "s",      "sid",     "session",   "session_id", "token", "access_token", "guest_token",   "accesstoken", "gt",
    "secret", "receipt", "signature", "password",   "pass",  "key",          "authorization", "dt"};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for negative values, which bytes of
        // non-ASCII text can be where char is signed.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// The whole key must match, so "Token" is secret but "tokens" is not.
bool isSecretKey(std::string_view key) {
    for (std::string_view secret : SECRET_KEYS) {
        if (equalsIgnoringCase(key, secret)) return true;
    }
    return false;
}

bool isKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-'; }

/// The end of a JSON string that starts after its opening quote at `from`.
std::size_t jsonStringEnd(std::string_view text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i) {
        // Skips the escaped character, so an escaped quote does not end the string. A string with
        // no closing quote ends at the end of the text.
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i;
        }
    }
    return text.size();
}

/// Masks "key": value pairs of JSON whose key is secret.
std::string maskJson(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            out.push_back(text[i++]);
            continue;
        }
        // Any quoted string is taken as a possible key, values included; only a following colon
        // makes it one.
        const std::size_t keyEnd = jsonStringEnd(text, i + 1);
        const std::string_view key = text.substr(i + 1, keyEnd - i - 1);
        std::size_t after = keyEnd + 1;
        while (after < text.size() && (text[after] == ' ' || text[after] == '\t')) ++after;
        // For an unclosed string, after is one past the end of the text, hence the min.
        out.append(text.substr(i, std::min(after, text.size()) - i));
        i = after;
        if (i >= text.size() || text[i] != ':' || !isSecretKey(key)) continue;
        out.push_back(':');
        ++i;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) out.push_back(text[i++]);
        // {"token": "abc"} becomes {"token": "***"}: the quotes are written again around the mask,
        // so the JSON keeps its form.
        if (i < text.size() && text[i] == '"') {
            const std::size_t valueEnd = jsonStringEnd(text, i + 1);
            out.push_back('"');
            out.append(MASKED);
            out.push_back('"');
            i = std::min(valueEnd + 1, text.size());
        } else {
            // A bare number or word.
            std::size_t end = i;
            while (end < text.size() && text[end] != ',' && text[end] != '}' && text[end] != ']' && text[end] != ' ') ++end;
            // {"dt":12,"a":1} becomes {"dt":***,"a":1}. A value that is absent stays absent.
            if (end > i) out.append(MASKED);
            i = end;
        }
    }
    return out;
}

/// Masks key=value pairs of queries and forms whose key is secret.
std::string maskPairs(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isKeyChar(text[i]) || (i > 0 && isKeyChar(text[i - 1]))) {
            out.push_back(text[i++]);
            continue;
        }
        std::size_t keyEnd = i;
        while (keyEnd < text.size() && isKeyChar(text[keyEnd])) ++keyEnd;
        out.append(text.substr(i, keyEnd - i));
        // The key is the longest run of key characters, so "token=5&x=1" becomes "token=***&x=1"
        // while "mytoken=5" is left alone.
        const std::string_view key = text.substr(i, keyEnd - i);
        i = keyEnd;
        if (i < text.size() && text[i] == '=' && isSecretKey(key)) {
            out.push_back('=');
            ++i;
            std::size_t end = i;
            // Stopping at a quote or comma keeps the JSON around a URL whole: in "x?token=abc"
            // inside quotes, the closing quote survives.
            while (end < text.size() && text[end] != '&' && text[end] != ' ' && text[end] != '\n' && text[end] != '"' &&
                   text[end] != ',') {
                ++end;
            }
            if (end > i) out.append(MASKED);
            i = end;
        }
    }
    return out;
}

/// Masks the credential after an authorisation scheme word ("SID abc", "Bearer abc").
std::string maskSchemes(std::string_view text) {
    // The trailing space belongs to the match, and case counts: "SID abc" is masked, "sid abc" is
    // not.
    static constexpr std::array<std::string_view, 3> SCHEMES = {"SID ", "Bearer ", "Basic "};
    std::string out(text);
    for (std::string_view scheme : SCHEMES) {
        std::size_t at = 0;
        while ((at = out.find(scheme, at)) != std::string::npos) {
            const std::size_t start = at + scheme.size();
            std::size_t end = start;
            while (end < out.size() && out[end] != ' ' && out[end] != '\n' && out[end] != '"' && out[end] != ',') ++end;
            // The replacement can change the length of the text, so the search goes on from behind
            // the mask and not from the old end. A credential that an earlier pass has masked
            // stays as it is.
            if (end > start && out.compare(start, end - start, MASKED) != 0) out.replace(start, end - start, MASKED);
            at = start + MASKED.size();
        }
    }
    return out;
}

}  // namespace

// JSON goes first and copies non-secret strings whole, so a query inside such a string is still
// there for the pairs pass.
std::string maskSecrets(std::string_view text) { return maskSchemes(maskPairs(maskJson(text))); }

}  // namespace rez
