#pragma once

#include <functional>

namespace rez {

/// One action that may put a popup in front of the player when the lobby is shown (the message center, the
/// rating request, the daily bonus), as the lobby-shown chain ("LobbyShownEventController") asks it.
class ILobbyShownEventHandler {
public:
    virtual ~ILobbyShownEventHandler() = default;

    /// Acts now: true when it has queued something and will call its finish callback once that is over, false
    /// when it has nothing to show, and the chain goes on at once.
    virtual bool tryRunOnLobbyShownAction() = 0;
    /// The callback to call when the action is over; it may be called at any time, also unasked. The chain that
    /// gives it lives for the whole run.
    virtual void setOnLobbyShownActionFinish(std::function<void()> callback) = 0;

protected:
    ILobbyShownEventHandler() = default;
    ILobbyShownEventHandler(const ILobbyShownEventHandler&) = default;
    ILobbyShownEventHandler& operator=(const ILobbyShownEventHandler&) = default;
};

}  // namespace rez
