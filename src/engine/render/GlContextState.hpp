#pragma once

namespace rez {

/// Which GL context is current, so that GPU objects can tell whether their names still mean anything.
class GlContextState {
public:
    /// A number that changes each time a new context is made; names made under an older one are gone.
    static unsigned generation();
    static bool current();
    static void contextCreated();
    static void contextDestroyed();
};

}  // namespace rez
