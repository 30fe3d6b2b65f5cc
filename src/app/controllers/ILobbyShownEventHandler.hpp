#pragma once

#include <functional>

namespace rez {

/// One action that may show something each time the lobby is shown.
class ILobbyShownEventHandler {
public:
    virtual ~ILobbyShownEventHandler() = default;

    /// True when it has queued something and will call its finish callback when that is over; false when it has
    /// nothing to show now.
    virtual bool tryRunOnLobbyShownAction() = 0;
    /// The callback to call when the action is over; it may be called at any time.
    virtual void setOnLobbyShownActionFinish(std::function<void()> callback) = 0;
};

}  // namespace rez
