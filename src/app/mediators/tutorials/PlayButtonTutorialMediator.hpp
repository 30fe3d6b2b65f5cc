#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Owner.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class EventContext;
class EventDispatcher;
class LocationData;
class PlayButtonTutorial;

/// Answers for the play-button step ("PlayButtonTutorialMediator"): it keeps a copy of the one-against-one lobby's
/// first location, when that is the live table every new player starts at, fills the step's carousel with it, and
/// turns the first press of the step's PLAY button or icon into a live match there ("start_match_from_tutorial").
class PlayButtonTutorialMediator final : public Wireable {
public:
    using LocationList = std::vector<std::shared_ptr<LocationData>>;

    /// The name of the location a new player is sent to.
    static constexpr std::string_view FIRST_LIVE_LOCATION = "Egypt Live";

    PlayButtonTutorialMediator();
    ~PlayButtonTutorialMediator() override;

    void preDestroy() override;

    /// The step on screen, or none.
    PlayButtonTutorial* view() const { return _view; }
    /// The copy of the location the step starts a match at; none until the lobby's list has begun with it.
    const std::shared_ptr<LocationData>& location() const { return _location; }

private:
    void setLocations(const std::shared_ptr<LocationList>& locations);
    void viewAdded(PlayButtonTutorial& view);
    void viewRemoved(PlayButtonTutorial& view);
    void updateView();
    void onTriggered(EventContext& context);
    void stopListening();

    PlayButtonTutorial* _view = nullptr;
    std::shared_ptr<LocationData> _location;
    Inject<EventDispatcher> _events;
    Bound<std::shared_ptr<LocationList>> _locations;
    Mediation<PlayButtonTutorial> _mediation;
};

}  // namespace rez
