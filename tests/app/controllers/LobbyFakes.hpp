#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/providers/IViewsProvider.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/display/Container.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"

namespace rez::test {

inline std::shared_ptr<DisplayObject> lobbyScreen(const ViewParams&) { return std::make_shared<Container>(); }
inline const ViewClass LOADING{"tests::LoadingScreen", nullptr, false, &lobbyScreen};
inline const ViewClass ONE_VS_ONE{"tests::LobbyOneVsOneScreen", nullptr, false, &lobbyScreen};
inline const ViewClass TOURNAMENT{"tests::LobbyTournamentScreen", nullptr, false, &lobbyScreen};

/// A screen catalogue that the test fills, now or later.
class FakeViews final : public Wireable, public IViewsProvider {
public:
    const ViewClass* viewClass(ViewRole role) const override {
        const auto found = _classes.find(role);
        return found == _classes.end() ? nullptr : found->second;
    }
    void fill() {
        _classes = {{ViewRole::LoadingScreen, &LOADING},
                    {ViewRole::LobbyOneVsOneScreen, &ONE_VS_ONE},
                    {ViewRole::LobbyTournamentScreen, &TOURNAMENT}};
    }
    void fillAndAnnounce() {
        fill();
        _events->dispatch(PlatformEvent::VIEWS_ARE_READY);
    }

private:
    std::map<ViewRole, const ViewClass*> _classes;
    Inject<EventDispatcher> _events{this};
};

/// The names the controller raises, in order, with those of the login outcome.
class LobbyEvents final : public Owner {
public:
    explicit LobbyEvents(EventDispatcher& events) {
        for (const Event<>& event : {AppEvent::SWITCH_LOBBY, AppEvent::UPDATE_SWITCH_LOBBY_BUTTONS,
                                     AppEvent::USER_INFO_TO_SWITCH_LOBBY_SUCCESS, AppEvent::USER_INFO_TO_SWITCH_LOBBY_FAILED}) {
            events.listen(*this, event, [this, name = std::string(event.name)] { heard.push_back(name); });
        }
    }
    /// What was heard since the last call; without `withButtons`, the switch buttons' refreshes are left out.
    std::vector<std::string> take(bool withButtons = true) {
        std::vector<std::string> taken;
        for (std::string& name : heard) {
            if (withButtons || name != AppEvent::UPDATE_SWITCH_LOBBY_BUTTONS.name) taken.push_back(std::move(name));
        }
        heard.clear();
        return taken;
    }
    std::vector<std::string> heard;
};

/// What a completed login raises: the join's success, the switch buttons, the lobby; the statistics that completed it
/// reach their bound users on the next frame and refresh the buttons once more.
inline const std::vector<std::string> LOBBY_CHOSEN{"user_info_to_switch_lobby_success", "update_switch_lobby_buttons",
                                                   "switch_lobby", "update_switch_lobby_buttons"};
inline const std::vector<std::string> LOGIN_FAILED{"user_info_to_switch_lobby_failed"};

}  // namespace rez::test
