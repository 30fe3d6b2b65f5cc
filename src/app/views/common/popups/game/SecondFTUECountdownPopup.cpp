#include "app/views/common/popups/game/SecondFTUECountdownPopup.hpp"

#include "app/enums/UserPicEnum.hpp"
#include "app/views/common/popups/DialogPanel.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/FrameClip.hpp"
#include "engine/display/Image.hpp"
#include "engine/drawing/BitmapFilter.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/enums/FontsEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/utils/common/Arabic.hpp"
#include "platform/utils/common/Assert.hpp"
#include "platform/utils/common/GuiUtil.hpp"
#include "platform/utils/common/TextureUtil.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

namespace {

constexpr DialogPanel PANEL{
    .width = 540, .height = 310, .innerWidth = 490, .innerHeight = 258, .glowWidth = 400, .glowHeight = 190};

// The layout, in design pixels.
/// The words stand this far above the panel's bottom edge; the plate's top lies this far below the middle, so
/// that its middle stands where the words stand.
constexpr double WORD_HEIGHT = 63;
constexpr double PLATE_TOP = 49;
/// The pictures' outer edges lie this part of the panel's width from the middle; their tops this far below the
/// panel's top.
constexpr double PICTURE_EDGE = 0.41;
constexpr double PICTURE_TOP = 34;
/// The versus sign's middle, above the panel's middle.
constexpr double VS_MIDDLE = -72;

constexpr std::string_view TEXT_MATCHED = "countdown-matched";
constexpr std::string_view TEXT_SEARCH = "countdown-search";
constexpr std::string_view NOT_AN_AVATAR = "Something is wrong  20160505121527";

}  // namespace

const PopupClass SecondFTUECountdownPopup::CLASS{"app.views.common.popups.game::SecondFTUECountdownPopup",
                                                 &PracticeCountdownPopup::CLASS, true, &makePopup<SecondFTUECountdownPopup>};

SecondFTUECountdownPopup::SecondFTUECountdownPopup(const SharedPopupOptions& options) : PracticeCountdownPopup(CLASS, options) {}

SecondFTUECountdownPopup::~SecondFTUECountdownPopup() = default;

void SecondFTUECountdownPopup::postConstruct() {
    PracticeCountdownPopup::postConstruct();
    if (_textsAtlas) popText(std::string(TEXT_SEARCH));
    _dispatcher->dispatch(AppEvent::START_MATCHING_SOUND);
    _dispatcher->listen(_globalEvents, AppEvent::ON_RANDOM_BOT_AVATAR_READY,
                        [this](const BotAvatarReady& ready) { onBotAvatarReady(ready); });
}

void SecondFTUECountdownPopup::preDestroy() {
    if (_dispatcher) _dispatcher->unlistenAll(_globalEvents);
    if (_juggler) _juggler->remove(_matchStart);
    PracticeCountdownPopup::preDestroy();
}

void SecondFTUECountdownPopup::createBackground() { buildBackground(PANEL, PLATE_TOP); }

void SecondFTUECountdownPopup::prepareTexts() {
    PracticeCountdownPopup::prepareTexts();
    for (std::string_view key : {TEXT_SEARCH, TEXT_MATCHED}) createText(*_textsAtlas, std::string(key), WORD_HEIGHT);
}

void SecondFTUECountdownPopup::processView(IMatchContext& matchManager, AppConfigManager& configManager) {
    _matchManager = &matchManager;
    _configManager = &configManager;
    if (!_permanentAtlas) return;
    const double sf = *_sf;

    if (_popupAtlas) {
        if (auto sign = _popupAtlas->texture("vs-sign-countdown-popup")) {
            auto image = std::make_shared<Image>(sign);
            image->setPosition(static_cast<float>(truncateToInt(-image->width() / 2)),
                               static_cast<float>(truncateToInt(VS_MIDDLE * sf - image->height() / 2)));
            image->setTouchable(false);
            _vsImg = image;
            addChild(image);
        }
    }

    const auto panelWidth = static_cast<float>(PANEL.width * sf);
    const auto pictureTop = static_cast<float>(-_backgroundHeight / 2 + PICTURE_TOP * sf);
    _userPic = createUserPic(_userAvatar);
    const Rect frame = _userPic->bounds(_userPic.get());
    _userPic->setPosition(static_cast<float>(truncateToInt(-panelWidth * PICTURE_EDGE)), pictureTop);
    _opponentUserPic = createUserPic(nullptr);
    _opponentUserPic->setPosition(static_cast<float>(truncateToInt(panelWidth * PICTURE_EDGE - frame.width)), pictureTop);
    _opponentUserPic->listen(*this, PlatformEvent::REMOTE_AVATAR_SUCCESS, [this] { stopSearchingAnimation(); });
    startSearchingAnimation();
    setTouchable(false);
}

// The players.

void SecondFTUECountdownPopup::setUserAvatar(std::shared_ptr<UserAvatar> avatar) {
    PracticeCountdownPopup::setUserAvatar(std::move(avatar));
    if (!_userPic || !_userAvatar) return;
    if (_userNameTxt) _userNameTxt->removeFromParent(true);
    _userNameTxt = nameUnder(*_userPic, *_userAvatar);
    _userPic->showLevel(true, true);
}

void SecondFTUECountdownPopup::setOpponentAvatar(std::shared_ptr<UserAvatar> avatar) {
    PracticeCountdownPopup::setOpponentAvatar(std::move(avatar));
    if (!_opponentUserPic || !_opponentAvatar) return;
    if (_opponentNameTxt) _opponentNameTxt->removeFromParent(true);
    _opponentNameTxt = nameUnder(*_opponentUserPic, *_opponentAvatar);
    removeTweensFromTexts();
    popText(std::string(TEXT_MATCHED));
    _opponentUserPic->updateUserAvatar(_opponentAvatar);
    _opponentUserPic->showLevel(true, false);
}

// The bot, and the start of the game.

void SecondFTUECountdownPopup::onBotAvatarReady(const BotAvatarReady& ready) {
    if (!Assert::assertTrue(ready.avatar != nullptr, NOT_AN_AVATAR)) return;
    // The count runs once: a profile that comes later changes nothing.
    if (_botArrived) return;
    _botArrived = true;
    setOpponentAvatar(ready.avatar);
    _dispatcher->dispatch(AppEvent::ON_FAKE_MATCHING_FOUND_SOUND);
    _matchStart = _juggler->delayCall(*this, MATCHED_SECONDS, [this] { startMatch(); });
}

void SecondFTUECountdownPopup::startMatch() {
    _dispatcher->dispatch(AppEvent::START_COUNTDOWN);
    _dispatcher->dispatch(AppEvent::MATCH_READY);
    showCountDown();
}

void SecondFTUECountdownPopup::finishCountdown() { confirm({}, true); }

// The popup's own confirmation reaches its queue first; the game starts right after, even without the popup.
std::optional<Event<>> SecondFTUECountdownPopup::lastingFinish() const { return AppEvent::FINISH_COUNTDOWN; }

void SecondFTUECountdownPopup::onKeyBackPressed() {}

// Searching.

}  // namespace rez
