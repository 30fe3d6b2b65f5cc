#include "app/views/common/popups/tutorial/EndSecondRoundPopup.hpp"

#include <memory>

#include "app/views/common/popups/tutorial/TutorialDialogOptions.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Image.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/ui/TextsFactory.hpp"

namespace rez {

const PopupClass EndSecondRoundPopup::CLASS{"app.views.common.popups.tutorial::EndSecondRoundPopup", &AbstractPopup::CLASS, false,
                                            &makePopup<EndSecondRoundPopup>};

EndSecondRoundPopup::EndSecondRoundPopup(const SharedPopupOptions& options)
    : TutorialGameDialog(CLASS, options, {DEFAULT_TITLE, DEFAULT_SUBTITLE, {}}) {
    _canStoreInQueue = false;
}

EndSecondRoundPopup::~EndSecondRoundPopup() = default;

void EndSecondRoundPopup::postConstruct() {
    TutorialGameDialog::postConstruct();
    _dispatcher->listen(_globalEvents, AppEvent::SHOW_LOBBY, [this] { onShowLobby(); });
    // A second game won with one of its steps left undone is played again rather than leading to the lobby: the
    // next countdown waits behind this dialog, which must make way for it.
    _dispatcher->listen(_globalEvents, PlatformEvent::PLAY_AGAIN, [this] { onPlayAgain(); });
    // Without a delay the end comes on the next frame rather than at once: telling it leads to the lobby, and that
    // must not happen while the queue is still putting this dialog up.
    const TutorialDialogOptions* own = dialogOptions();
    const double delay = own != nullptr && own->delay ? *own->delay : 0;
    // The call keeps its owner alive itself: the dialog may go first, and the game's end must still come.
    auto life = std::make_shared<Owner>();
    EventDispatcher* events = _dispatcher.get();
    _completion = _juggler->delayCall(*life, delay, [life, events] { events->dispatch(AppEvent::TUTORIAL_MATCH_COMPLETED); });
}

void EndSecondRoundPopup::preDestroy() {
    if (_dispatcher) _dispatcher->unlistenAll(_globalEvents);
    TutorialGameDialog::preDestroy();
}

bool EndSecondRoundPopup::isCompletionPending() const { return _juggler && _juggler->contains(_completion); }

void EndSecondRoundPopup::addFoot(float trayMiddle) {
    auto loading = std::make_shared<Image>(_textsFactory->createPopupTitleGold(LOADING_TEXT, LOADING_SIZE));
    loading->setPivot(loading->width() / 2, loading->height() / 2);
    loading->setY(trayMiddle);
    loading->setTouchable(false);
    addChild(loading);
}

void EndSecondRoundPopup::onKeyBackPressed() { AbstractPopup::onKeyBackPressed(); }

void EndSecondRoundPopup::onShowLobby() {
    if (isCompletionPending()) {
        _juggler->remove(_completion);
        _dispatcher->dispatch(AppEvent::TUTORIAL_MATCH_COMPLETED);
    }
    confirm();
}

void EndSecondRoundPopup::onPlayAgain() {
    _juggler->remove(_completion);
    confirm();
}

}  // namespace rez
