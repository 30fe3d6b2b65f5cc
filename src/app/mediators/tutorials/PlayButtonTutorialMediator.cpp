/*
 * Joins two things that may arrive in either order, the lobby's location list and the tutorial
 * step on screen. Each arrival is stored and then runs updateView, which acts only once both are
 * there. A press goes out as an event carrying the stored location, after the step's listeners are
 * gone; the location itself outlives the step and serves the next one.
 */
#include "app/mediators/tutorials/PlayButtonTutorialMediator.hpp"

#include "app/controllers/LocationsController.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/common/tutorial/PlayButtonTutorial.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/ui/ButtonStates.hpp"

namespace rez {

PlayButtonTutorialMediator::PlayButtonTutorialMediator()
    : _events(this),
      _locations(this, "LocationsController", &LocationsController::multiLocationsOneVsOne,
                 &PlayButtonTutorialMediator::setLocations),
      _mediation(this, PlayButtonTutorial::CLASS, &PlayButtonTutorialMediator::viewAdded,
                 &PlayButtonTutorialMediator::viewRemoved) {}

PlayButtonTutorialMediator::~PlayButtonTutorialMediator() = default;

void PlayButtonTutorialMediator::preDestroy() {
    // stopListening reaches the step through _view, so the pointer is cleared only afterwards.
    if (_view != nullptr) stopListening();
    _view = nullptr;
}

void PlayButtonTutorialMediator::setLocations(const std::shared_ptr<LocationList>& locations) {
    // Only the first live table will do; a list that starts elsewhere leaves the copy taken before.
    if (locations && !locations->empty() && locations->front() && locations->front()->name() == FIRST_LIVE_LOCATION) {
        _location = locations->front()->clone();
    }
    // Runs for an unsuitable list too: with a step on screen and an earlier copy at hand, the icon
    // is created again from that copy.
    updateView();
}

void PlayButtonTutorialMediator::viewAdded(PlayButtonTutorial& view) {
    _view = &view;
    view.listen(this, ButtonEvents::TRIGGERED, &PlayButtonTutorialMediator::onTriggered);
    updateView();
}

void PlayButtonTutorialMediator::viewRemoved(PlayButtonTutorial& view) {
    if (_view == &view) stopListening();
    view.unlistenAll(*this);
    if (_view == &view) _view = nullptr;
}

void PlayButtonTutorialMediator::updateView() {
    if (_view != nullptr && _location) _view->createLocationIcon(_location);
}

void PlayButtonTutorialMediator::onTriggered(EventContext& /*context*/) {
    // One press a step: the step fades out meanwhile, and a second press must not start a second match.
    stopListening();
    if (_location) _events->dispatch(AppEvent::START_MATCH_FROM_TUTORIAL, LocationChoice{_location});
}

void PlayButtonTutorialMediator::stopListening() {
    if (_view != nullptr) _view->unlistenAll(*this);
}

}  // namespace rez
