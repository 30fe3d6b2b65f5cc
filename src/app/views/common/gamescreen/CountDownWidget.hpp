#pragma once

#include <memory>
#include <string>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/core/ClockHandle.hpp"

namespace rez {

class GradientTextLabel;
class Image;

/// The "Game Ends" strip that the table lowers from its top edge while the end-game timer runs: it counts the
/// seconds down in two digits. It only shows the count; the match end is decided elsewhere. Placed by the middle
/// of its top edge.
class CountDownWidget final : public AbstractWidget {
public:
    static constexpr int DEFAULT_START_TIME = 11;

    explicit CountDownWidget(std::string viewToken);
    ~CountDownWidget() override;

    void postConstruct() override;
    /// Cancels the count; what it shows stays.
    void preDestroy() override;

    int startTime() const { return _startTime; }
    /// Stores the start and shows it at once; a count that runs goes on from there.
    void setStartTime(int seconds);
    /// Shows the start time at once, then one second less each second, down to 00.
    void run();
    /// Cancels the count; the digits stay as they are.
    void stop();

    /// The words now shown, "11" or "05"; empty before the strip is built.
    std::string shownText() const;
    bool running() const;

private:
    /// Shows the count in two digits or more, then lowers it by one.
    void step();
    void showCount();

    int _startTime = DEFAULT_START_TIME;
    /// The next value to show, and the one shown.
    int _count = DEFAULT_START_TIME;
    int _shown = DEFAULT_START_TIME;
    ClockHandle _ticks;
    std::shared_ptr<Image> _background;
    std::shared_ptr<Image> _title;
    std::shared_ptr<GradientTextLabel> _digits;
};

}  // namespace rez
