#pragma once

#include <cstdint>
#include <memory>

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class AppConfigManager;
class ConfigFeature;
class EventContext;
class EventDispatcher;
class IAppScreens;
class IGameMode;
class IPublishPermission;
class ISocialService;
class IUploadedImages;
class LevelUpPopup;
class LocationsController;
class PopupManager;
class RadialAnimation;
class UserStatsModel;
struct LevelUpPopupOptions;
struct NoPayload;

/// Answers CONTINUE of the level-up popup ("LevelUpMediator"): posts the level to the social network when the
/// player asks to, flies the level's coin bonus into the top bar and credits it to what the match shows, then
/// confirms the popup, first sending the player back to the lobby when the level opens or changes a location
/// (not in a tutorial game, whose own dialogs lead to the lobby).
///
/// The back end has put the bonus in the wallet already: only the frozen wallet of a match is credited, and always
/// before the popup confirms, since the return to the lobby drops that wallet. Each stream belongs to the popup
/// that started it, so that a stream outliving its popup credits that popup's bonus and confirms nothing else.
class LevelUpMediator final : public Wireable {
public:
    LevelUpMediator();
    ~LevelUpMediator() override;

    void preDestroy() override;

    /// The popup on screen, or none.
    LevelUpPopup* view() const { return _view; }
    /// The coin stream of the popup on screen, while it flies.
    const std::shared_ptr<RadialAnimation>& coinAnimation() const { return _coinAnimation; }

private:
    void viewAdded(LevelUpPopup& popup);
    void viewRemoved(LevelUpPopup& popup);
    void onTriggered(const NoPayload& none, EventContext& context);
    void startCoinStream(LevelUpPopup& popup, std::int32_t amount);
    /// The end of a coin stream of `popup`, whether or not it is still shown.
    void onCoinStreamEnded(const std::weak_ptr<LevelUpPopup>& popup, std::int32_t amount);
    void credit(std::int32_t amount);
    void onLevelUpAnimationComplete(LevelUpPopup& popup);
    bool opensOrChangesLocations(const LevelUpPopupOptions& record) const;
    void share(const LevelUpPopupOptions& record);

    LevelUpPopup* _view = nullptr;
    std::shared_ptr<const ConfigFeature> _sharingFeature;
    std::shared_ptr<RadialAnimation> _coinAnimation;
    /// The bar was out of view when the flight began, so the overlay slid it in for the flight.
    bool _barSlidInForFlight = false;

    Inject<EventDispatcher> _events;
    Inject<IAppScreens> _screens;
    Inject<AppConfigManager> _config;
    Inject<ISocialService> _social;
    Inject<IUploadedImages> _images;
    Inject<LocationsController> _locations;
    Inject<IPublishPermission> _permissions;
    Inject<UserStatsModel> _statsModel;
    Inject<PopupManager> _popupManager;
    Inject<IGameMode> _gameMode;
    Mediation<LevelUpPopup> _mediation;
};

}  // namespace rez
