#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace rez {

/// The uncaught-error hook: each entry from the main loop runs inside `guard`, which reports
/// anything thrown and lets the loop carry on.
class ErrorBoundary {
public:
    using Handler = std::function<void(std::string_view where, std::string_view what)>;

    static void setHandler(Handler handler);
    /// Runs `function`; an exception is reported to the handler (or logged) and swallowed.
    static void guard(std::string_view where, const std::function<void()>& function);
    static void report(std::string_view where, std::string_view what);
};

}  // namespace rez
