#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Owner.hpp"
#include "platform/utils/common/IDebugConsole.hpp"

namespace rez {

class Container;
class Stage;
class TextField;
struct LogLine;

/// The in-app debug console: the newest lines of the log, and of what the game prints to it, in a dark
/// panel on the stage's overlay. Touches go through it to the game, and it leaves the bottom strip of the
/// screen, where the debug buttons sit, uncovered.
class DebugConsole final : public Owner, public IDebugConsole {
public:
    static constexpr std::size_t KEPT_LINES = 500;
    /// The share of the stage's height left free at the bottom.
    static constexpr float FREE_BOTTOM = 0.1f;

    explicit DebugConsole(Stage& stage);
    ~DebugConsole() override;
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    /// Starts taking in every line the log writes.
    void start();

    void print(std::string_view line) override;
    void show() override;
    void hide() override;

    bool shown() const;
    /// The lines kept, oldest first.
    const std::deque<std::string>& lines() const { return _lines; }
    /// The lines on the panel now, oldest first, as one text.
    std::string shownText() const;

private:
    void onLogLine(const LogLine& line);
    void build();
    void refresh();

    Stage& _stage;
    std::deque<std::string> _lines;
    std::shared_ptr<Container> _view;
    std::shared_ptr<TextField> _text;
    std::size_t _rows = 0;
};

}  // namespace rez
