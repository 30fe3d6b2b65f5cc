#pragma once

#include <vector>

#include "engine/core/Owner.hpp"

namespace rez {

class Container;
class WiringContainer;

/// One declared need of a component or view (an injection or a bound value), filled in at wiring.
class InjectionPoint {
public:
    virtual ~InjectionPoint() = default;
    /// Fills the need from the container; a missing id or a wrong type stops start-up with a message naming it.
    virtual void resolve(WiringContainer& container) = 0;
    /// Forgets what was filled in, when a view leaves the tree.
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

    /// Called once every injection is in place.
    virtual void postConstruct() {}
    /// Called when a view leaves the tree; components live for the whole run.
    virtual void preDestroy() {}

    void addInjectionPoint(InjectionPoint* point) { _injectionPoints.push_back(point); }
    const std::vector<InjectionPoint*>& injectionPoints() const { return _injectionPoints; }

private:
    std::vector<InjectionPoint*> _injectionPoints;
};

}  // namespace rez
