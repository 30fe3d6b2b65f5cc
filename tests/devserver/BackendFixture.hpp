/*
 * Runs the back end inside the test process on a hand-driven clock and in-memory books, so a test
 * sends requests and reads replies with no network or real time. The helpers build on one another:
 * the login helpers go through `call`, which wraps data in the game's envelope, while `rest` sends
 * a path with its session in a header. The `Login` they return then supplies the session and
 * secret for later requests, signed batches and balance lookups. Batches are built in order:
 * records, packed text, then the signature over that text.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "devserver/ApiBackend.hpp"
#include "devserver/Books.hpp"
#include "engine/codec/Base64.hpp"
#include "engine/codec/Deflate.hpp"
#include "engine/codec/Digest.hpp"
#include "engine/codec/SignedToken.hpp"
#include "engine/core/WallClock.hpp"

namespace rez::test {

// Without the environment variable the path is relative, "./data/devserver", so the tests must
// then run from the source root.
inline std::filesystem::path designFolder() {
    const char* source = std::getenv("REZ_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "data/devserver";
}

/// The back end on virtual time, with books in memory and its own signing constant.
class BackendFixture : public ::testing::Test {
protected:
    static constexpr const char* CONSTANT = ":a1b2c3d4e5f6g7h8i9j0:";
    /// What the development social network signs its tokens with.
    static constexpr const char* SOCIAL_SECRET = "social-secret-of-32-characters!!";
    // The LL suffix makes the product 64-bit. One day is 86,400,000, but the 60 days used below
    // come to 5,184,000,000, which would overflow 32 bits.
    static constexpr std::int64_t DAY_MS = 24LL * 3600 * 1000;

    // `token` stays empty after a social login.
    struct Login {
        std::string uid, session, secret, token;
    };

    // Members are built in the order declared, and `backend` is constructed from `clock` and
    // `books`, so both must stay above it.
    ManualWallClock clock;
    devserver::Books books{":memory:"};
    devserver::ApiBackend backend{
        clock, devserver::GameDesign::load(designFolder()), {CONSTANT, "tracking-key-0017", SOCIAL_SECRET}, books};

    // An empty session leaves "s" out of the envelope altogether instead of sending an empty
    // string. The status is left for the caller to check, so refusals can be tested too.
    devserver::ApiReply call(const std::string& method, const std::string& session = {},
                             nlohmann::json data = nlohmann::json::object()) {
        devserver::ApiRequest request;
        request.method = method;
        request.envelope = {{"m", method}, {"v", "0.1.0"}, {"d", std::move(data)}};
        if (!session.empty()) request.envelope["s"] = session;
        return backend.handle(request);
    }

    // Passing the token of an earlier login sends it as "t"; without one the key is absent. A
    // failed status is only recorded, and `at` then throws if the reply lacks a field.
    Login login(const std::string& token = {}) {
        nlohmann::json data = {
            {"cid", "client"}, {"device_os_type", "linux"}, {"device_type", "desktop"}, {"device_model", "pc"}};
        if (!token.empty()) data["t"] = token;
        const devserver::ApiReply reply = call("gstl", {}, data);
        EXPECT_EQ(reply.status, 200);
        const nlohmann::json& d = reply.body.at("d");
        return {d.at("uid").get<std::string>(), d.at("s").get<std::string>(), d.at("secret").get<std::string>(),
                d.at("token").get<std::string>()};
    }

    /// A token of the development social network for an account, as its stand-in signs them.
    std::string socialToken(const std::string& account, std::int64_t lifetimeMs = 60 * DAY_MS,
                            const std::string& secret = SOCIAL_SECRET) const {
        // Expiry counts from the virtual clock, so advancing `clock` beyond `lifetimeMs` outdates
        // the token, and a negative lifetime makes one that has already expired.
        return SignedToken::sign({{"sub", account}, {"exp", clock.epochMs() + lifetimeMs}}, secret);
    }

    /// A social login of an account with a fresh token; `guestToken` null sends "gt" as null, as the game does
    /// without a guest.
    devserver::ApiReply socialCall(const std::string& account, nlohmann::json guestToken = nullptr) {
        return socialTokenCall(socialToken(account), std::move(guestToken));
    }
    // The token is JSON rather than a string so that a test can also send null or a value of
    // another type.
    devserver::ApiReply socialTokenCall(nlohmann::json token, nlohmann::json guestToken = nullptr) {
        return call("fbl", {},
                    {{"t", std::move(token)},
                     {"gt", std::move(guestToken)},
                     {"cid", "client"},
                     {"device_os_type", "linux"},
                     {"device_type", "desktop"},
                     {"device_model", "pc"}});
    }
    Login socialLogin(const std::string& account, nlohmann::json guestToken = nullptr) {
        const devserver::ApiReply reply = socialCall(account, std::move(guestToken));
        EXPECT_EQ(reply.status, 200);
        const nlohmann::json& d = reply.body.at("d");
        EXPECT_FALSE(d.contains("token")) << "only guests get a token";
        return {d.at("uid").get<std::string>(), d.at("s").get<std::string>(), d.at("secret").get<std::string>(), {}};
    }

    // The path takes the place of the method name, and `rest` marks the request as such. An empty
    // session sends no Authorization header at all.
    devserver::ApiReply rest(const std::string& path, const std::string& session) {
        devserver::ApiRequest request;
        request.method = path;
        request.rest = true;
        if (!session.empty()) request.headers["Authorization"] = "SID " + session;
        return backend.handle(request);
    }

    /// The types of the reply's events, in the order the server lists them.
    static std::vector<std::string> eventTypes(const devserver::ApiReply& reply) {
        std::vector<std::string> types;
        // A reply without "e" gives an empty list, and an event without "t" gives an empty string,
        // so neither case throws.
        for (const auto& event : reply.body.value("e", nlohmann::json::array())) types.push_back(event.value("t", ""));
        return types;
    }

    // A braced list of one JSON value would be that value, not a list of it: records come as an initializer list.
    static std::string pack(std::initializer_list<nlohmann::json> records) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& record : records) list.push_back(record);
        return packList(list);
    }
    static std::string packList(const nlohmann::json& actions) {
        // The order is JSON text, then compression, then Base64, which keeps the compressed bytes
        // valid inside a JSON string.
        const std::string text = nlohmann::json{{"actions", actions}}.dump();
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        return Base64::encode(Deflate::compress({bytes, text.size()}));
    }

    // The hash covers the session, a colon, the value, the constant and the login's secret, in
    // that order. It is taken over the packed text exactly as sent, so a changed `value` needs a
    // new hash.
    static nlohmann::json signedBatch(const Login& login, const std::string& value) {
        return {{"value", value}, {"hash", Digest::md5Hex(login.session + ":" + value + CONSTANT + login.secret)}};
    }

    // The timestamp is fixed and doesn't follow `clock`; only type, value and location vary
    // between records.
    static nlohmann::json record(const std::string& type, nlohmann::json value, int location = 1) {
        return {{"ts", 1'798'416'000},       {"type", type},    {"online", true},
                {"value", std::move(value)}, {"matchID", "m1"}, {"locID", location}};
    }

    // Replies carry the uid as text while the books take a number; `stoll` throws if the text
    // doesn't start with one.
    std::int64_t coins(const Login& login) { return books.coins(std::stoll(login.uid)); }
};

}  // namespace rez::test
