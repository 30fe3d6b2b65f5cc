#pragma once

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/ChildProgram.hpp"

namespace rez::test {

/// The checkout the real programs read their settings and game design from.
inline std::string sourceFolder() {
    const char* source = std::getenv("REZ_SOURCE_DIR");
    return source != nullptr ? source : ".";
}

/// The development server on ports it picks itself, its books in `data`, with neither the tutorial nor the welcome
/// bonus, so that a driven game goes straight to the lobby.
inline std::vector<std::string> lobbyReadyServer(const std::filesystem::path& data) {
    return {REZ_DEVSERVER_PROGRAM,
            "--port=0",
            "--game-port=0",
            "--data=" + data.string(),
            "--settings=" + sourceFolder() + "/config/development.json",
            "--design=" + sourceFolder() + "/data/devserver",
            "--no-tutorial",
            "--no-welcome-bonus"};
}

/// The back end's address as the started server announces it; empty when it announced none within a minute.
inline std::string announcedAddress(ChildProgram& server) {
    const auto listening = server.waitFor(std::regex(R"(127\.0\.0\.1:(\d+)/api)"), 60);
    std::smatch port;
    if (!listening || !std::regex_search(*listening, port, std::regex(R"(127\.0\.0\.1:(\d+))"))) return {};
    return "http://127.0.0.1:" + port[1].str();
}

}  // namespace rez::test
