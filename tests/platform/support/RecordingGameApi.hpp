#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/gameserverapi/IGameApiService.hpp"

namespace rez::test {

/// A game server that is connected only when the test says so, and writes down what it was asked.
class RecordingGameApi final : public IGameApiService {
public:
    void connect() override { asked.emplace_back("connect"); }
    void disconnect(const std::string& reason) override { disconnects.push_back(reason); }
    void reconnect(int) override { asked.emplace_back("reconnect"); }
    void resign() override { asked.emplace_back("resign"); }
    void endMatch(const GameApiParams&) override { asked.emplace_back("endMatch"); }
    void sendMessage(const GameApiRequest&) override { asked.emplace_back("sendMessage"); }
    void matchOffer() override { asked.emplace_back("matchOffer"); }
    bool isConnected() const override { return connected; }
    std::optional<GameServerRoom> getRoomById(int) const override { return std::nullopt; }

    bool connected = false;
    std::vector<std::string> asked;
    std::vector<std::string> disconnects;
};

}  // namespace rez::test
