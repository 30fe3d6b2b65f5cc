#pragma once

#include <memory>
#include <string_view>

#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class DisplayObject;
class EventDispatcher;
class IMatchSession;
class IViewLayers;
class Stage;
class UserInfoWidget;
struct TouchEvent;
struct UserInfoToggle;

/// Opens and closes the two players' profile panels: a tap on a player's picture at the table (told on the global
/// dispatcher), or on the player's XP widget in the top bar (bubbling up the display tree), toggles that player's
/// panel under it; a tap anywhere else closes every open panel. Registered by its type. Each panel is made on first
/// use and kept for the run, and shows the match context's current profile each time it opens.
class UserInfoController : public Wireable {
public:
    /// The view tokens of the player's and the opponent's panels.
    static constexpr std::string_view OWN_TOKEN = "app.views.common.widgets::UserInfoWidget";
    static constexpr std::string_view OPPONENT_TOKEN = "app.views.common.widgets::UserInfoWidgetopponent";
    /// Where the player's panel opens from the top bar, in design pixels.
    static constexpr double TOP_BAR_X = 12;
    static constexpr double TOP_BAR_Y = 50;
    /// The panel's top lies this far down the tapped picture.
    static constexpr double BELOW_PICTURE = 0.8;

    UserInfoController();
    ~UserInfoController() override;

    void postConstruct() override;
    void preDestroy() override;

    /// The panels made so far; none before their first opening.
    const std::shared_ptr<UserInfoWidget>& ownPanel() const { return _own; }
    const std::shared_ptr<UserInfoWidget>& opponentPanel() const { return _opponent; }

private:
    void onToggle(const UserInfoToggle& toggle);
    void onTouch(const TouchEvent& event);
    /// Hides a shown panel and answers true; false when it was not shown.
    static bool hideIfShown(const std::shared_ptr<UserInfoWidget>& panel);
    UserInfoWidget& preparedOwnPanel();
    UserInfoWidget& preparedOpponentPanel();
    void open(UserInfoWidget& panel, double x, double y);

    std::shared_ptr<UserInfoWidget> _own;
    std::shared_ptr<UserInfoWidget> _opponent;

    Inject<EventDispatcher> _dispatcher;
    Inject<IViewLayers> _viewManager;
    Inject<IMatchSession> _matchContext;
    Inject<Stage> _stage;
    Bound<double> _sf;
};

}  // namespace rez
