#pragma once

#include <memory>

namespace rez {

class DisplayObject;
class TopBarAndStreamsView;

/// What the top bar's mediator and the result scenes need of the application controller ("AppController"):
/// the screen shown now and the one top-bar overlay. Bound users follow the getters named here, so the
/// controller announces them by these names.
class IAppScreens {
public:
    virtual ~IAppScreens() = default;

    /// The current screen; empty before the first. Announced at every switch.
    virtual std::weak_ptr<DisplayObject> currentView() const = 0;
    /// The overlay with the top bar and the reward streams, made with the first screen; none before it.
    virtual std::shared_ptr<TopBarAndStreamsView> topBarAndStreams() const = 0;
};

}  // namespace rez
