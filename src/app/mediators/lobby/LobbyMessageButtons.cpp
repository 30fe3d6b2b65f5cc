/*
 * Ties two lobby buttons to the message center model while a view is attached. A press disables
 * its button and calls the model, and the next popup to reach the stage enables both again. After
 * detach the listeners are gone and presses are refused.
 */
#include "app/mediators/lobby/LobbyMessageButtons.hpp"

#include "app/models/IMessageCenterModel.hpp"
#include "app/views/lobby/LobbyScreenView.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/MessageCenterEvent.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez {

LobbyMessageButtons::LobbyMessageButtons(EventDispatcher& events, IMessageCenterModel* model) : _events(events), _model(model) {}

void LobbyMessageButtons::attach(LobbyScreenView& view) {
    _view = &view;
    const bool enabled = _model != nullptr && _model->isMessageCenterEnabled();
    for (const auto* button : {&view.messagesBtn(), &view.giftBtn()}) {
        if (!*button) continue;
        (*button)->setVisible(enabled);
        (*button)->setEnabled(true);
    }
    // Without a model no listener is registered, which is why showCount can use the model without
    // a null check.
    if (_model == nullptr) return;
    _events.listen(_viewTime, MessageCenterEvent::MESSAGE_CENTER_STATUS_UPDATED, [this] { showCount(); });
    _events.listen(_viewTime, PlatformEvent::POPUP_ADDED_TO_STAGE, [this] { onPopupShown(); });
    // The listener hears later updates only, so a count that is ready by now is shown here.
    showCount();
}

void LobbyMessageButtons::detach() {
    _viewTime.endRegistrations();
    _view = nullptr;
}

bool LobbyMessageButtons::handles(const DisplayObject* target) {
    if (_view == nullptr || _model == nullptr || target == nullptr) return false;
    if (_view->messagesBtn() && target == _view->messagesBtn().get()) {
        // Disabled before the model is called: a popup shown within that call can then enable the
        // button again, instead of being overruled afterwards.
        _view->messagesBtn()->setEnabled(false);
        _model->updateMessages();
        _model->showMessageCenterPopup();
        return true;
    }
    if (_view->giftBtn() && target == _view->giftBtn().get()) {
        _view->giftBtn()->setEnabled(false);
        _model->onGiftButton();
        return true;
    }
    return false;
}

void LobbyMessageButtons::showCount() {
    if (_view == nullptr || !_model->isMessageCenterReady()) return;
    _view->updateMessagesNumber(static_cast<int>(_model->messages().size()));
}

void LobbyMessageButtons::onPopupShown() {
    if (_view == nullptr) return;
    for (const auto* button : {&_view->messagesBtn(), &_view->giftBtn()}) {
        if (*button) (*button)->setEnabled(true);
    }
}

}  // namespace rez
