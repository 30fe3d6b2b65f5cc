#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/utils/common/IDebugConsole.hpp"

namespace rez::test {

/// A debug console that keeps what it was told.
class ConsoleRecorder final : public IDebugConsole {
public:
    void print(std::string_view line) override { lines.emplace_back(line); }
    void show() override { ++shown; }
    void hide() override { ++hidden; }

    std::vector<std::string> lines;
    int shown = 0;
    int hidden = 0;
};

}  // namespace rez::test
