/*
 * Turns a JSON file into three checked texts: loading reads each one, runs the shape check on the
 * whole and hands the settings back only if nothing threw. The first problem ends the load with a
 * std::runtime_error that names the file or the value.
 */
#include "devserver/ServerSettings.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>

namespace rez::devserver {

namespace {

constexpr std::size_t SIGNING_LETTERS = 20;
constexpr std::size_t TRACKING_KEY_LENGTH = 17;
constexpr std::size_t SOCIAL_SECRET_LENGTH = 32;

}  // namespace

ServerSettings ServerSettings::load(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) throw std::runtime_error("cannot read the settings file " + file.string());
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object, so broken JSON and a plain array meet the same error below.
    const nlohmann::json settings = nlohmann::json::parse(stream, nullptr, false);
    if (!settings.is_object()) throw std::runtime_error("the settings file " + file.string() + " is not a JSON object");
    ServerSettings result;
    const auto text = [&](const char* key) {
        const auto found = settings.find(key);
        if (found == settings.end() || !found->is_string()) {
            throw std::runtime_error(std::string("the settings file has no text \"") + key + "\"");
        }
        return found->get<std::string>();
    };
    result.signingConstant = text("signingConstant");
    result.trackingKey = text("trackingKey");
    result.socialTokenSecret = text("socialTokenSecret");
    result.check();
    return result;
}

void ServerSettings::check() const {
    const std::string& constant = signingConstant;
    // The length is tested first, so front, back and the inner range are only read on a text of 22
    // characters; an empty one stops there.
    const bool constantFits =
        constant.size() == SIGNING_LETTERS + 2 && constant.front() == ':' && constant.back() == ':' &&
        std::all_of(constant.begin() + 1, constant.end() - 1, [](unsigned char letter) { return std::isalnum(letter) != 0; });
    if (!constantFits) throw std::runtime_error("\"signingConstant\" must be \":\", 20 letters or digits, and \":\"");
    if (trackingKey.size() != TRACKING_KEY_LENGTH) throw std::runtime_error("\"trackingKey\" must have 17 characters");
    if (socialTokenSecret.size() < SOCIAL_SECRET_LENGTH) {
        throw std::runtime_error("\"socialTokenSecret\" must have at least 32 characters");
    }
}

}  // namespace rez::devserver
