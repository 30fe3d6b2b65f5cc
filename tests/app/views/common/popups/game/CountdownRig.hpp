#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "app/mediators/popups/CountDownMediatorMediator.hpp"
#include "app/views/common/popups/MatchDialogRig.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"

namespace rez::test {

/// A match's countdown dialog as the game shows it: the dialog rig with the configuration and the countdown's
/// mediator wired, and what the countdown raises on the global dispatcher written down in order.
class CountdownRig : public MatchDialogRig {
protected:
    explicit CountdownRig(const DialogScreen& screen) : MatchDialogRig(screen) {}

    void wire() override {
        MatchDialogRig::wire();
        container.add("ConfigManager", config);
        container.add("CountDownMediatorMediator", mediator);
    }
    /// Writes down each of `watched` by its name as it is raised.
    void record(std::initializer_list<Event<>> watched) {
        for (const Event<>& event : watched)
            events.listen(watcher, event, [this, name = std::string(event.name)] { raised.push_back(name); });
    }

    AppConfigManager config{console};
    CountDownMediatorMediator mediator;
    std::vector<std::string> raised;
};

}  // namespace rez::test
