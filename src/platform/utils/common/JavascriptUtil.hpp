#pragma once

#include <functional>
#include <string_view>

namespace rez {

class Owner;

/// The bridge through which a page hosting the game could call into it. A device build has no host page,
/// so nothing is registered there and nothing can call.
class JavascriptUtil {
public:
    JavascriptUtil() = delete;

    /// Whether this build runs inside a host page that can call it.
    static bool available() { return false; }
    /// Offers `function` to the host page under `name` for as long as `owner` lives, when there is a page.
    static void addCallback(std::string_view name, const Owner& owner, const std::function<void()>& function);
};

}  // namespace rez
