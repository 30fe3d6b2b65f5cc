#pragma once

namespace rez {

/// Turns every error that escapes a handler into an ERROR line of the logger "UncaughtError",
/// after which the game carries on; the engine's own diagnostics join the same log.
class UncaughtErrorUtil {
public:
    /// Installs the hook on the engine's error boundary and sends the engine's log lines to the log. Called once at start-up.
    static void add();
    /// Gives the boundary and the engine's lines back to their own reporting.
    static void remove();
};

}  // namespace rez
