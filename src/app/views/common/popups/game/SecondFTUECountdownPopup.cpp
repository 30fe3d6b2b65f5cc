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
/// The name overlaps the picture's foot.
constexpr double NAME_SIZE = 21;
constexpr double NAME_OVERLAP = 18;
/// The versus sign's middle, above the panel's middle.
constexpr double VS_MIDDLE = -72;

constexpr std::string_view TEXT_MATCHED = "countdown-matched";
constexpr std::string_view TEXT_SEARCH = "countdown-search";
constexpr std::string_view MOTION_PREFIX = "coundown-motion-";
constexpr std::string_view NOT_AN_AVATAR = "Something is wrong  20160505121527";

/// Pale names over a soft dark shadow, as the live countdown writes them.
GradientTextLook nameLook(std::string_view font, double sf) {
    GradientTextLook look;
    look.font = std::string(font);
    look.size = truncateToInt(NAME_SIZE * sf);
    look.bold = true;
    look.colors = {0xFFFFFF, 0xF1DDFF};
    look.gradRotation = 90;
    const auto blur = static_cast<float>(truncateToInt(3 * sf));
    look.filters = {DropShadowFilter{static_cast<float>(truncateToInt(2 * sf)), 90, 0x12041F, 0.85f, blur, blur, 2}};
    return look;
}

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
    if (_avatarMotion) _avatarMotion->stop();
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

std::shared_ptr<DisplayObject> SecondFTUECountdownPopup::nameUnder(const UserPic& picture, const UserAvatar& avatar) {
    const double sf = *_sf;
    const std::string firstName = Arabic::fix(GuiUtil::formatStrToSpace(avatar.name()));
    auto name = std::make_shared<Image>(
        _textureUtil->createGradientedText(firstName, nameLook(FontsEnum::chooseFontByString(firstName), sf)));
    const Rect frame = picture.bounds(this);
    name->setPosition(static_cast<float>(truncateToInt(frame.x + (frame.width - name->width()) / 2)),
                      static_cast<float>(truncateToInt(frame.y + frame.height - NAME_OVERLAP * sf)));
    name->setTouchable(false);
    addChild(name);
    return name;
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

bool SecondFTUECountdownPopup::isSearching() const { return _avatarMotion != nullptr && _avatarMotion->playing(); }

void SecondFTUECountdownPopup::startSearchingAnimation() {
    if (!_popupAtlas || !_opponentUserPic) return;
    auto frames = _popupAtlas->textures(MOTION_PREFIX);
    if (frames.empty()) return;
    _avatarMotion = std::make_shared<FrameClip>(std::move(frames), MOTION_FPS);
    _avatarMotion->setScale(MOTION_SCALE);
    _avatarMotion->setPivot(_avatarMotion->width() / 2 / MOTION_SCALE, _avatarMotion->height() / 2 / MOTION_SCALE);
    // Over the middle of the picture's circle, where the frame's preset puts it.
    const Rect frame = _opponentUserPic->bounds(this);
    const double sf = *_sf;
    const UserPicEnum& preset = _opponentUserPic->backgroundType();
    _avatarMotion->setPosition(static_cast<float>(frame.x + frame.width / 2 + preset.shiftX() * sf),
                               static_cast<float>(frame.y + frame.height / 2 + preset.shiftY() * sf));
    _avatarMotion->setTouchable(false);
    addChild(_avatarMotion);
    _avatarMotion->start(*_juggler);
}

void SecondFTUECountdownPopup::stopSearchingAnimation() {
    if (!_avatarMotion) return;
    _avatarMotion->stop();
    _avatarMotion->removeFromParent(true);
    _avatarMotion.reset();
}

void SecondFTUECountdownPopup::popText(const std::string& key) {
    setNextTextKey(key);
    if (auto word = text()) {
        word->setScale(FIRST_SCALE);
        _juggler->tween(*word, SHRINK_SECONDS, Easing::EASE_IN).to(props::SCALE, 1);
    }
}

}  // namespace rez
