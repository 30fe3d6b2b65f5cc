#include "app/mediators/popups/LevelUpMediator.hpp"

#include <nlohmann/json.hpp>

#include "app/animations/RadialAnimation.hpp"
#include "app/controllers/IAppScreens.hpp"
#include "app/controllers/IPublishPermission.hpp"
#include "app/controllers/LocationsController.hpp"
#include "app/controllers/ShareTexts.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/common/popups/levelup/LevelUpPopup.hpp"
#include "app/views/common/popups/levelup/LevelUpPopupOptions.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"
#include "app/views/common/widgets/FbShareBox.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/enums/ShareStringsEnum.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/IUploadedImages.hpp"
#include "platform/managers/web/IGameMode.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/managers/web/configs/ConfigFeature.hpp"
#include "platform/services/socialapi/ISocialService.hpp"
#include "platform/ui/AnimatedZoneButton.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/vo/Stats.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

using ShareTexts::setting;
using Share = ShareStringsEnum;

namespace {

constexpr std::string_view SHARING_FEATURE = "sharing";
/// Queued popups below this go when the player is sent back to the lobby: the rematch and the result popups.
constexpr int KEPT_PRIORITY = 1;

}  // namespace

LevelUpMediator::LevelUpMediator()
    : _events(this),
      _screens(this, "AppController"),
      _config(this, "ConfigManager"),
      _social(this, "SocialService"),
      _images(this, "UploadedImagesManager"),
      _locations(this, "LocationsController"),
      _permissions(this, "PermissionsController"),
      _statsModel(this, "StatsModel"),
      _popupManager(this, "PopupManager"),
      _gameMode(this, "MatchManager"),
      _mediation(this, LevelUpPopup::CLASS, &LevelUpMediator::viewAdded, &LevelUpMediator::viewRemoved) {}

LevelUpMediator::~LevelUpMediator() = default;

void LevelUpMediator::preDestroy() {
    if (_coinAnimation) _coinAnimation->clear();
    _coinAnimation.reset();
    if (_view != nullptr) _view->unlistenAll(*this);
    _view = nullptr;
}

void LevelUpMediator::viewAdded(LevelUpPopup& popup) {
    // A stream of the popup before flies on to its own end; this popup's CONTINUE does not stop it.
    _coinAnimation.reset();
    _barSlidInForFlight = false;
    _sharingFeature = _config->getFeature(SHARING_FEATURE);
    _view = &popup;
    popup.listen(this, ButtonEvents::TRIGGERED, &LevelUpMediator::onTriggered);
}

void LevelUpMediator::viewRemoved(LevelUpPopup& popup) {
    popup.unlistenAll(*this);
    if (_view == &popup) _view = nullptr;
}

void LevelUpMediator::onTriggered(const NoPayload& /*none*/, EventContext& context) {
    if (_view == nullptr || context.target() != _view->continueBtn().get()) return;
    LevelUpPopup& popup = *_view;
    const std::int32_t amount = popup.levelOptions().coinBonus;
    if (_coinAnimation) {
        // A second press ends the flight: the bonus is credited now, and the flight's own end never comes.
        popup.unlistenAll(*this);
        _coinAnimation->clear();
        _coinAnimation.reset();
        // The overlay puts the bar away at the flight's own end only: a cut flight has it put away here.
        if (_barSlidInForFlight) {
            if (const std::shared_ptr<TopBarAndStreamsView> overlay = _screens->topBarAndStreams()) overlay->hideTopBar(true);
        }
        _barSlidInForFlight = false;
        credit(amount);
        onLevelUpAnimationComplete(popup);
        return;
    }
    if (popup.shareBox() && popup.shareBox()->checked() && _permissions->publishGranted()) share(popup.levelOptions());
    if (amount > 0) {
        startCoinStream(popup, amount);
    } else {
        onLevelUpAnimationComplete(popup);
    }
}

void LevelUpMediator::startCoinStream(LevelUpPopup& popup, std::int32_t amount) {
    const std::shared_ptr<TopBarAndStreamsView> overlay = _screens->topBarAndStreams();
    const auto& button = popup.continueBtn();
    if (!overlay || !button || button->parent() == nullptr) {
        credit(amount);
        onLevelUpAnimationComplete(popup);
        return;
    }
    // At a practice or tutorial table the overlay is switched off altogether, and the bar it slides in for the
    // flight would stay unseen: the coins would land on nothing. The bar slides out again after the flight.
    if (!overlay->visible()) overlay->setVisible(true);
    _barSlidInForFlight = !overlay->isTopBatShowing();
    const Point from = button->parent()->localToGlobal({button->x(), button->y()});
    std::weak_ptr<LevelUpPopup> shown = std::static_pointer_cast<LevelUpPopup>(popup.self());
    RewardStream stream;
    stream.showOnParent = true;
    stream.owner = this;
    stream.callback = [this, shown, amount] { onCoinStreamEnded(shown, amount); };
    _coinAnimation = overlay->showCoinsStreamFrom(from, std::move(stream));
}

void LevelUpMediator::onCoinStreamEnded(const std::weak_ptr<LevelUpPopup>& popup, std::int32_t amount) {
    const std::shared_ptr<LevelUpPopup> shown = popup.lock();
    if (shown && _view == shown.get()) _coinAnimation.reset();
    credit(amount);
    // A popup that has gone, by Back or otherwise, has nothing left to confirm.
    if (shown && _view == shown.get()) onLevelUpAnimationComplete(*shown);
}

void LevelUpMediator::credit(std::int32_t amount) {
    if (amount > 0) _statsModel->claimCoinsRewardForLevelUp(amount);
}

void LevelUpMediator::onLevelUpAnimationComplete(LevelUpPopup& popup) {
    // Nothing more of this popup is answered while it fades out.
    popup.unlistenAll(*this);
    const PopupResult result{.popup = &LevelUpPopup::CLASS};
    // In a tutorial game the lobby is locked: its end dialog, queued behind, leads on, and the lobby shows the
    // new locations when the tutorial has done.
    if (!IGameMode::isTutorial(_gameMode->gameMode()) && opensOrChangesLocations(popup.levelOptions())) {
        _popupManager->clearQueue(KEPT_PRIORITY);
        popup.confirm(result);
        _events->dispatch(PlatformEvent::BACK_TO_LOBBY);
    } else {
        popup.confirm(result);
    }
    _coinAnimation.reset();
}

bool LevelUpMediator::opensOrChangesLocations(const LevelUpPopupOptions& record) const {
    if (record.hasUpdate) return true;
    const std::shared_ptr<LocationsController::LocationList>& locations = _locations->locations();
    if (!locations) return false;
    const std::int32_t nextLevel = _statsModel->userStats()->nextLevel;
    for (const std::shared_ptr<LocationData>& location : *locations) {
        if (location && location->level() == nextLevel) return true;
    }
    return false;
}

void LevelUpMediator::share(const LevelUpPopupOptions& record) {
    if (!_sharingFeature || !_sharingFeature->enabled()) return;
    const ConfigFeature& sharing = *_sharingFeature;
    const std::shared_ptr<UserAvatar>& avatar = _statsModel->userAvatar();
    const std::string name = avatar ? avatar->name() : std::string();
    FeedStory story;
    if (record.unlockedLocationId) {
        const std::shared_ptr<LocationData> location = _locations->getLocationById(*record.unlockedLocationId);
        if (!location) return;
        story.message =
            ShareTexts::fill(setting(sharing, Share::TITLE_UNLOCK_LOCATION), {{Share::TEMPLATE_LOCATION_NAME, location->name()}});
        story.description =
            ShareTexts::fill(setting(sharing, Share::MESSAGE_UNLOCK_LOCATION),
                             {{Share::TEMPLATE_FIRST_NAME, name}, {Share::TEMPLATE_LOCATION_NAME, location->name()}});
        if (location->shareImageId()) story.picture = _images->getImageURLFor(*location->shareImageId()).value_or("");
        story.link = ShareTexts::landingLink(sharing, Share::SHARE_TYPE_LOCATION);
    } else {
        const std::string level = std::to_string(record.level);
        story.message = ShareTexts::fill(setting(sharing, Share::TITLE_LEVEL_UP), {{Share::TEMPLATE_FIRST_NAME, name}});
        story.description = ShareTexts::fill(setting(sharing, Share::MESSAGE_LEVEL_UP),
                                             {{Share::TEMPLATE_FIRST_NAME, name}, {Share::TEMPLATE_LEVEL_NUM, level}});
        story.picture = _images->getImageURLFor(Share::IMAGE_ID_LEVEL_UP).value_or("");
        story.link = ShareTexts::landingLink(sharing, Share::SHARE_TYPE_LEVEL_UP);
    }
    // The network's answer changes nothing here.
    _social->share(story, *this, {});
}

}  // namespace rez
