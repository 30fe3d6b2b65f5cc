#pragma once

#include "engine/core/Owner.hpp"

namespace rez {

class DisplayObject;
class EventDispatcher;
class IMessageCenterModel;
class LobbyScreenView;

/// The lobby's two message center buttons, for its mediator: the messages button opens the message center, the gift
/// button asks friends for coins. Both show only while the configuration turns the message center on; a pressed one
/// stays off until the next popup is on screen, and the messages button counts the kept messages.
class LobbyMessageButtons {
public:
    /// Without a message center the buttons stay hidden.
    LobbyMessageButtons(EventDispatcher& events, IMessageCenterModel* model);

    /// The lobby `view` is shown: both buttons follow the configuration, and the count follows the message center.
    void attach(LobbyScreenView& view);
    void detach();
    /// Answers a press on one of the two buttons; false for any other target.
    bool handles(const DisplayObject* target);

private:
    void showCount();
    void onPopupShown();

    EventDispatcher& _events;
    IMessageCenterModel* _model;
    LobbyScreenView* _view = nullptr;
    Owner _viewTime;
};

}  // namespace rez
