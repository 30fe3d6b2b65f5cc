#pragma once

#include <string_view>

namespace rez {

/// The in-app debug console that testers open on a device: lines printed to it, and its view put
/// above the display when the back end allows debugging.
class IDebugConsole {
public:
    virtual ~IDebugConsole() = default;

    virtual void print(std::string_view line) = 0;
    /// Puts the console's view on the overlay above the whole display.
    virtual void show() = 0;
    /// Takes the console's view away again; the lines printed meanwhile are kept.
    virtual void hide() = 0;
};

}  // namespace rez
