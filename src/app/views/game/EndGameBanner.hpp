#pragma once

#include <memory>
#include <string>

#include "engine/core/Owner.hpp"

namespace rez {

class Container;
class CountDownWidget;
struct TableScene;

/// The table's "Game Ends" banner: made on its first use, slid down from above the screen when the end-game
/// timer starts and counting once it is in, slid back up when the timer is hidden. It only shows the timer;
/// the end of the match is decided elsewhere. Once made it stays on the view and is only slid in and out.
class EndGameBanner : public Owner {
public:
    static constexpr double SLIDE_IN_SECONDS = 0.5;
    static constexpr double SLIDE_OUT_SECONDS = 0.25;

    EndGameBanner(TableScene& scene, Container& view);
    ~EndGameBanner() override;

    /// Slides in from just above the screen with `seconds` shown, and counts from the end of the slide.
    void show(const std::string& viewToken, int seconds);
    /// Stops the count at once and slides out; nothing before the first show.
    void hide();
    /// Ends any slide, for the table's teardown.
    void clear();

    const std::shared_ptr<CountDownWidget>& widget() const { return _banner; }

private:
    TableScene& _scene;
    Container& _view;
    std::shared_ptr<CountDownWidget> _banner;
};

}  // namespace rez
