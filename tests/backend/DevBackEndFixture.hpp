#pragma once

#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "devserver/ApiBackend.hpp"
#include "devserver/Books.hpp"
#include "devserver/HttpFrontDoor.hpp"
#include "platform/support/ApiServiceFixture.hpp"

namespace rez::test {

/// The game's back-end client against the development server itself, over HTTP on loopback: the server keeps
/// its books in memory, answers on its own thread and is switched into faults through its admin path.
class DevBackEndFixture : public ApiServiceFixture {
protected:
    /// What the local social network signs its tokens with, and the server checks them with.
    static constexpr const char* SOCIAL_TOKEN_SECRET = "social-secret-of-32-characters!!";

    static std::filesystem::path designFolder() {
        const char* source = std::getenv("REZ_SOURCE_DIR");
        return std::filesystem::path(source != nullptr ? source : ".") / "data/devserver";
    }

    void SetUp() override {
        _port = _frontDoor.bind(0);
        ASSERT_GT(_port, 0);
        _serving = std::thread([this] { _frontDoor.serve(); });
        ApiServiceFixture::SetUp();
    }
    void TearDown() override {
        // Closing the client's kept-alive connections first lets the server's threads end at once.
        transport.reset();
        _frontDoor.stop();
        if (_serving.joinable()) _serving.join();
        ApiServiceFixture::TearDown();
    }

    std::string apiUrl() const override { return "http://127.0.0.1:" + std::to_string(_port) + "/api"; }

    /// Sends a switch to the server's admin path and returns its status.
    int admin(const nlohmann::json& request) {
        httplib::Client client("127.0.0.1", _port);
        const httplib::Result result = client.Post("/admin", request.dump(), "application/json");
        return result ? result->status : 0;
    }
    /// Posts an envelope of our own making, as a client that is not the game would.
    nlohmann::json post(const nlohmann::json& envelope, int* status = nullptr) {
        httplib::Client client("127.0.0.1", _port);
        const httplib::Result result = client.Post("/api", envelope.dump(), "application/json");
        if (status != nullptr) *status = result ? result->status : 0;
        return result ? nlohmann::json::parse(result->body, nullptr, false) : nlohmann::json();
    }

    std::int64_t booksCoins(const std::string& uid) { return _books.coins(std::stoll(uid)); }

    ManualWallClock _serverClock;
    devserver::Books _books{":memory:"};
    devserver::ApiBackend _backend{_serverClock, devserver::GameDesign::load(designFolder()),
                                   devserver::ServerSettings{SIGNING_CONSTANT, TRACKING_KEY, SOCIAL_TOKEN_SECRET}, _books};
    devserver::HttpFrontDoor _frontDoor{_backend};
    std::thread _serving;
    int _port = 0;
};

}  // namespace rez::test
