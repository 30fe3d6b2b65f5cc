/*
 * Runs a callable and turns whatever it throws into one report, which goes to the installed
 * handler or, when there is none, to the engine log.
 */
#include "engine/core/ErrorBoundary.hpp"

#include "engine/core/EngineLog.hpp"

namespace rez {

namespace {
ErrorBoundary::Handler& handler() {
    static ErrorBoundary::Handler current;
    return current;
}
}  // namespace

void ErrorBoundary::setHandler(Handler newHandler) { handler() = std::move(newHandler); }

void ErrorBoundary::report(std::string_view where, std::string_view what) {
    if (handler()) {
        handler()(where, what);
    } else {
        EngineLog::error("ErrorBoundary", "uncaught error in {}: {}", where, what);
    }
}

void ErrorBoundary::guard(std::string_view where, const std::function<void()>& function) {
    try {
        function();
    } catch (const std::exception& error) {
        report(where, error.what());
    } catch (...) {
        // A thrown value outside std::exception has no message to pass on.
        report(where, "unknown error");
    }
}

}  // namespace rez
