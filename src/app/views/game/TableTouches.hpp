#pragma once

#include <functional>

#include "engine/core/Owner.hpp"

namespace rez {

class Container;
class DisplayObject;
class Stage;
struct TableScene;
struct Touch;
struct TouchEvent;

/// The table's two input modes, both heard on the stage. In the modal mode (from construction, and whenever the
/// table is not being played) finished taps only close the settings panel when they fall outside it; in the play
/// mode a finished tap that began on a touchable card is reported first, bubbling from the view: "card in layout
/// is touched", or "card in draw pile is touched" for a card of the pile layer.
class TableTouches : public Owner {
public:
    /// `outsideTap` is the settings panel's closing rule, run for every finished tap in either mode.
    TableTouches(TableScene& scene, Container& view, std::function<void(const Touch&)> outsideTap)
        : _scene(scene), _view(view), _outsideTap(std::move(outsideTap)) {}

    void modal(Stage& stage);
    void play(Stage& stage);
    void stop(Stage& stage);
    bool playing() const { return _playing; }

    /// Whether the touch began on `object` or on something inside it.
    static bool touches(const Touch& touch, const DisplayObject& object);

private:
    void onModalTouch(const TouchEvent& event);
    void onPlayTouch(const TouchEvent& event);
    /// Reports the first card of `layer`, bottom first, that the touch began on; false when there is none.
    bool report(const Touch& touch, const Container& layer, bool layout);

    TableScene& _scene;
    Container& _view;
    std::function<void(const Touch&)> _outsideTap;
    bool _playing = false;
};

}  // namespace rez
