#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Container.hpp"

namespace rez {

/// The plain sheet a stand-in shows where the real service would show a dialog of its own: a band that says
/// it is a test, a title, a few lines, and one button for each outcome. It covers the whole screen, so that
/// nothing under it can be touched while it is open.
class StandInSheet final : public Container {
public:
    /// How an outcome button looks.
    enum class Tone { Confirm, Neutral, Fail };

    struct Outcome {
        std::string label;
        Tone tone = Tone::Neutral;
        std::function<void()> choose;
    };

    static constexpr float PANEL_WIDTH = 460;
    static constexpr float BUTTON_HEIGHT = 44;

    /// `service` names the stand-in in the band; the sheet is laid out for a screen of this size.
    StandInSheet(float screenWidth, float screenHeight, const std::string& service, const std::string& title,
                 const std::vector<std::string>& lines, std::vector<Outcome> outcomes);

    /// Builds the sheet; nothing is drawn before.
    void build();

    /// The button of an outcome, by its label; none for a label it does not have.
    std::shared_ptr<DisplayObject> button(const std::string& label) const;

private:
    std::shared_ptr<DisplayObject> makeButton(const Outcome& outcome, float width);

    float _screenWidth;
    float _screenHeight;
    std::string _service;
    std::string _title;
    std::vector<std::string> _lines;
    std::vector<Outcome> _outcomes;
    std::vector<std::shared_ptr<DisplayObject>> _buttons;
};

}  // namespace rez
