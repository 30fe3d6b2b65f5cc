#pragma once

#include <memory>

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class EventDispatcher;
class ILogger;

/// Turns the device's Back key, and Escape on a desktop, into "key_back_pressed", registered as "KeyboardManager".
class KeyboardManager : public Wireable {
public:
    /// The Back key of a phone.
    static constexpr int BACK_KEY = 0x1000016;
    static constexpr int ESCAPE_KEY = 27;

    KeyboardManager();

    /// Stops hearing keys.
    void preDestroy() override;

    /// Handles a key pressed on the native application; only Back and Escape count.
    void keyDown(int keyCode);

protected:
    virtual void onKeyBack();

private:
    std::shared_ptr<ILogger> _log;
    Inject<EventDispatcher> _events{this};
};

}  // namespace rez
