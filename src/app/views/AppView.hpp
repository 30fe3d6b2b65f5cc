#pragma once

#include <memory>
#include <vector>

#include "app/RootServices.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/display/Container.hpp"

namespace rez {

class FramePump;
class MobileBeanProvider;
class ViewManager;
class WiringContainer;

/// The root of the display tree: `start` names the settings store, opens the start-up log, builds every
/// component and the view layers, and wires and starts them all. When it returns, the loading screen is up.
class AppView final : public Container {
public:
    AppView(RootServices services, RootSettings settings);
    ~AppView() override;

    /// Runs the start once; the root view must already be on the stage, so that the views it adds are wired.
    void start();

    EventDispatcher& events() { return _events; }
    WiringContainer& container() { return *_container; }
    ViewManager& viewManager() { return *_viewManager; }
    /// The components' work between frames, for the frame loop to poll; known once started.
    std::vector<FramePump*> pumps();
    /// Hands the bound values changed during the frame to their users: the frame's step after the clock.
    void deliverBoundValues();

private:
    RootServices _services;
    RootSettings _settings;
    EventDispatcher _events;
    // The container ends first: it ends the views' wiring before the components and layers go.
    std::unique_ptr<MobileBeanProvider> _components;
    std::unique_ptr<ViewManager> _viewManager;
    std::unique_ptr<WiringContainer> _container;
};

}  // namespace rez
