#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Owner.hpp"

namespace rez {

class WiringContainer;

/// One declared need of a component or view (an injection, a bound value, a mediation), filled in at wiring.
class InjectionPoint {
public:
    virtual ~InjectionPoint() = default;
    /// Fills the need from the container; a missing id or a wrong type throws a `WiringError` naming it.
    virtual void resolve(WiringContainer& container) = 0;
    /// Called once every need of its object is filled: a bound value gives its change handler the first value here.
    virtual void wired() {}
    /// Called when a view leaves the tree: bound values stop following their source, mediations end.
    /// Injected components stay, as they outlive every view.
    virtual void reset() {}
};

/// Something the wiring container fills in and starts: a component, a command or a view.
///
/// Nothing starts in a constructor: the container injects first, then calls `postConstruct`.
class Wireable : public Owner {
public:
    Wireable() = default;
    Wireable(const Wireable&) = delete;
    Wireable& operator=(const Wireable&) = delete;
    ~Wireable() override = default;

    /// Called once every injection is in place; a view gets it each time it enters the tree.
    virtual void postConstruct() {}
    /// Called when a view leaves the tree; components live for the whole run.
    virtual void preDestroy() {}

    void addInjectionPoint(InjectionPoint* point) { _injectionPoints.push_back(point); }
    const std::vector<InjectionPoint*>& injectionPoints() const { return _injectionPoints; }

private:
    friend class ViewWiring;

    std::vector<InjectionPoint*> _injectionPoints;
    // A view's wiring state: whether it is wired into the tree, and a count of its wirings and unwirings,
    // so that a hook that removes or re-adds its own view is noticed by the code that called it.
    bool _wiredView = false;
    bool _viewMediated = false;  // its mediators have heard it come, so they are to hear it go
    std::uint32_t _viewTurns = 0;
};

}  // namespace rez
