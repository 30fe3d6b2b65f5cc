#pragma once

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/managers/web/IForceUpdateCheck.hpp"

namespace rez {

class AbstractPopupProvider;
class PopupManager;

/// Stops start-up behind the update offer when the back end's asset configuration carries an update record.
/// The game never compares versions itself: the back end sees the version in every request and decides by
/// sending the record or leaving it out. Registered as "ApplicationVersionController"; it keeps no state.
class ApplicationVersionController final : public Wireable, public IForceUpdateCheck {
public:
    /// Under a debugger every reply passes, so that a developer's build starts whatever the back end says.
    explicit ApplicationVersionController(bool debuggerRuntime = false);
    ~ApplicationVersionController() override;

    /// True, with the offer queued, when the reply holds an "update" record that is anything but null, false, 0
    /// or an empty text.
    bool needForceUpdate(const ServerReply& reply) override;

    static constexpr const char* TITLE = "New Version Available";
    static constexpr const char* TEXT = "Update to the new version to play";
    static constexpr const char* BUTTON_TEXT = "Update Now";

private:
    Inject<PopupManager> _popupManager;
    Inject<AbstractPopupProvider> _popupProvider;
    bool _debuggerRuntime;
};

}  // namespace rez
