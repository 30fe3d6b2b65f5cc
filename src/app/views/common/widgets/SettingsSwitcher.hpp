#pragma once

#include <memory>
#include <string>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/core/Event.hpp"

namespace rez {

class Image;
class TextureAtlas;
struct TouchEvent;

/// What the switcher tells when a tap flips it.
struct SwitcherTriggered {
    bool isPressed = false;
};

/// An on/off slider: the words "on" and "off" on a track, and a bar over the word not in force. Each tap that
/// ends, wherever it is released, slides the bar to the other end, flips the state and raises "triggered"
/// (bubbling, with the new state) at once. It is placed by its centre.
class SettingsSwitcher : public AbstractWidget {
public:
    static constexpr Event<SwitcherTriggered> TRIGGERED{"triggered"};
    /// The bar's width in design pixels: its centre rests half of it from either end.
    static constexpr int BAR_WIDTH = 24;
    static constexpr double SLIDE_SECONDS = 0.15;

    explicit SettingsSwitcher(std::string viewToken);
    ~SettingsSwitcher() override;

    void postConstruct() override;
    void preDestroy() override;

    bool isPressed() const { return _isPressed; }
    /// Stores the state; the bar jumps to its end unless a slide is running, which then decides where it stops.
    void setIsPressed(bool value);

private:
    float barX(bool on) const;
    void onTouch(const TouchEvent& event);

    std::shared_ptr<TextureAtlas> _atlas;
    std::shared_ptr<TextureAtlas> _textsAtlas;
    std::shared_ptr<Image> _bkg;
    std::shared_ptr<Image> _bar;
    std::shared_ptr<Image> _onTxt;
    std::shared_ptr<Image> _offTxt;
    std::shared_ptr<Container> _content;
    Owner _touches;
    bool _isPressed = false;
};

}  // namespace rez
