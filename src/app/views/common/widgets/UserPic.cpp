/*
 * Shows an avatar picture centred over a frame, with an optional level badge on top. The frame
 * comes first: the picture's size and place and the badge's are all measured from it. A request
 * for the picture ends in the loaded or the failed handler, and both hand an image to showPicture,
 * which places it and announces it. Setters called before postConstruct only store their values or
 * do nothing, and the build then applies what was stored. Pictures fitted here are owned and freed
 * by the widget, while the guest picture belongs to a shared atlas.
 */
#include "app/views/common/widgets/UserPic.hpp"

#include <algorithm>

#include "app/enums/UserPicEnum.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "engine/display/Touch.hpp"
#include "engine/drawing/BitmapOps.hpp"
#include "engine/render/GpuTexture.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/FacebookImageData.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/common/RemoteAvatarManager.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/utils/common/DynamicAsset.hpp"
#include "platform/utils/common/TextureUtil.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

namespace {

// This atlas holds the guest picture and the badge backgrounds; without it drawLevel draws
// nothing.
constexpr std::string_view PERMANENT_ASSETS = "permanent-assets";
/// The size the loader is told the picture is shown at, in design pixels; it does not size the picture.
constexpr double REQUESTED_SIDE = 42;

// The level badge: its side as a part of the frame's width, kept between the parts of a 60 and a 120 wide frame.
constexpr double BADGE_PART = 0.4;
// Before scaling, the badge's side thus stays between 0.4 * 60 = 24 and 0.4 * 120 = 48.
constexpr double BADGE_MIN_FRAME = 60;
constexpr double BADGE_MAX_FRAME = 120;
constexpr double BADGE_FONT_SIZE = 18;
constexpr Rgb BADGE_FIGURE = 0x923E01;

}  // namespace

UserPic::UserPic(std::string viewToken, std::shared_ptr<UserAvatar> avatar, const UserPicEnum* backgroundType, double pScale)
    : AbstractWidget(std::move(viewToken)),
      _backgroundType(backgroundType != nullptr ? backgroundType : &UserPicEnum::LOBBY_USER_PIC),
      _avatar(std::move(avatar)),
      _scale(pScale),
      _remoteAvatarManager(this, "RemoteAvatarManager") {
    setTouchGroup(true);
}

UserPic::~UserPic() = default;

void UserPic::postConstruct() {
    AbstractWidget::postConstruct();
    _permanentAssets = _assetManager->getTextureAtlas(PERMANENT_ASSETS);
    // Must be set before the update calls below, since both return early while it is false.
    _isConstructed = true;
    _backgroundContainer = std::make_shared<Container>();
    _userPicContainer = std::make_shared<Container>();
    // The order of these two puts the picture over the frame.
    addChild(_backgroundContainer);
    addChild(_userPicContainer);
    setHandCursor(true);
    listen(*this, DisplayEvents::TOUCH, [this](const TouchEvent& event) { onTouch(event); });
    // The frame goes in before the avatar, because the picture's side and the badge are worked out
    // from the frame's shown size.
    updateBkg(_backgroundType);
    updateUserAvatar(_avatar);
    if (_showLevel) drawLevel();
}

void UserPic::preDestroy() {
    _isConstructed = false;
    // Pending answers are cut off first: a late one would otherwise fit and place a picture in a
    // widget that has left the tree.
    _pictureRequests.endRegistrations();
    releasePicture();
    unlistenAll(*this);
    _background.reset();
    _userPic.reset();
    _playerLevelBG.reset();
    _playerLevelTxt.reset();
    AbstractWidget::preDestroy();
}

void UserPic::showLevel(bool isWinnerLevelBg, bool isCurrentUser, bool isInGame) {
    // The wish is kept even when drawLevel returns early, so that postConstruct or a later avatar
    // can draw the badge with the same settings.
    _showLevel = true;
    _isWinnerLevelBg = isWinnerLevelBg;
    _isCurrentUser = isCurrentUser;
    _isInGame = isInGame;
    drawLevel();
}

void UserPic::updateUserAvatar(std::shared_ptr<UserAvatar> userAvatar) {
    _avatar = std::move(userAvatar);
    // Before the build the avatar is only stored; postConstruct passes it in again once the
    // containers exist.
    if (!_isConstructed || !_avatar) return;
    if (_avatar->avatar()) requestPicture();
    if (_showLevel) drawLevel();
}

void UserPic::updateBkg(const UserPicEnum* backgroundType) {
    if (!_isConstructed) return;
    _backgroundType = backgroundType != nullptr ? backgroundType : &UserPicEnum::LOBBY_USER_PIC;
    // The old frame goes before the new one is looked up, so an unknown atlas or texture leaves no
    // frame. pictureSide then gives 0 and drawLevel draws nothing.
    if (_background) _backgroundContainer->removeChild(_background.get(), true);
    _background.reset();
    const auto atlas = _assetManager->getTextureAtlas(_backgroundType->atlasName());
    auto frame = atlas ? atlas->texture(_backgroundType->textureName()) : nullptr;
    if (!frame) return;
    _background = std::make_shared<Image>(std::move(frame));
    _background->setSmoothing(true);
    _background->setScale(static_cast<float>(_scale));
    _backgroundContainer->addChild(_background);
}

int UserPic::pictureSide() const {
    if (!_background) return 0;
    // The frame's width and height already include _scale, so the scale counts twice. A 100 by 110
    // frame at 1.35 with a preset part of 0.5 is shown 135 by 148.5; the part becomes 0.675, and
    // the smaller side gives 91.125, cut to 91.
    const double part = _backgroundType->scale() * _scale;
    return truncateToInt(std::min(_background->width() * part, _background->height() * part));
}

void UserPic::requestPicture() {
    // Only the newest avatar's picture is wanted.
    _pictureRequests.endRegistrations();
    const std::int32_t side = truncateToInt(REQUESTED_SIDE * *_sf);
    // The avatar must have an address, which updateUserAvatar checks before calling. The callbacks
    // hold a bare this and are tied to _pictureRequests, so ending its registrations is what keeps
    // them from outliving the widget's build.
    _remoteAvatarManager->getImage(
        side, side, *_avatar->avatar(), _pictureRequests, [this](FacebookImageData& request) { onPictureLoaded(request); },
        [this](FacebookImageData&) { onPictureFailed(); });
}

void UserPic::onPictureLoaded(FacebookImageData& request) {
    const auto& delivered = request.userPicBitmapData();
    // The pixels are read back from the delivered texture's bitmap; a link missing anywhere on
    // that path counts as a failed picture.
    const std::shared_ptr<const Bitmap> pixels = delivered && delivered->sharedGpu() ? delivered->sharedGpu()->bitmap() : nullptr;
    if (!pixels) {
        onPictureFailed();
        return;
    }
    // Without a frame the side is 0, and the fitted bitmap still needs at least one pixel.
    const int side = std::max(1, pictureSide());
    auto fitted = std::make_shared<Bitmap>(BitmapOps::stretch(*pixels, side, side, true));
    auto texture = Texture::fromGpu(GpuTexture::fromBitmap(fitted));
    auto asset = std::make_shared<DynamicAsset>(fitted, texture, request.url());
    // Stored under the view token, the picture also goes when the view's assets are disposed.
    // _picture keeps it as well, so it can be freed earlier, on replacement.
    _assetManager->storeDynamicAsset(viewToken(), asset);
    releasePicture();
    _picture = std::move(asset);
    showPicture(std::make_shared<Image>(std::move(texture)));
}

void UserPic::onPictureFailed() {
    auto guest = _permanentAssets ? _permanentAssets->texture("guest-userpic") : nullptr;
    // The guest texture is not stored in _picture, so a later release never disposes a texture of
    // the shared atlas.
    releasePicture();
    if (!guest) return;
    auto picture = std::make_shared<Image>(std::move(guest));
    const double side = pictureSide();
    // The smaller ratio keeps the proportions and fits both sides: for a side of 91 and a 128 by
    // 100 texture it is 91 / 128 = 0.71, giving about 91 by 71.
    picture->setScale(static_cast<float>(std::min(side / picture->width(), side / picture->height())));
    showPicture(std::move(picture));
}

void UserPic::showPicture(std::shared_ptr<Image> picture) {
    _userPicContainer->removeChildren(true);
    _userPic = std::move(picture);
    _userPic->setSmoothing(true);
    _userPicContainer->addChild(_userPic);
    // The shifts are design pixels of the screen, not of the scaled frame.
    const Rect area = _userPicContainer->bounds(_userPicContainer.get());
    // With the pivot in the picture's middle, pictures of any size or proportion are centred on
    // the same spot: half the frame plus the preset's shift. A frame 135 wide with a shift of 4 at
    // a factor of 2 gives x = 67.5 + 8 = 75.5.
    _userPicContainer->setPivot(area.x + area.width / 2, area.y + area.height / 2);
    if (_background) {
        const double sf = *_sf;
        _userPicContainer->setPosition(static_cast<float>(0.5 * _background->width() + _backgroundType->shiftX() * sf),
                                       static_cast<float>(0.5 * _background->height() + _backgroundType->shiftY() * sf));
    }
    dispatchEvent(PlatformEvent::REMOTE_AVATAR_SUCCESS, true);
}

void UserPic::releasePicture() {
    if (_picture) _picture->dispose();
    // Clearing the pointer makes a second release do nothing.
    _picture.reset();
}

// Redraws the badge from scratch. It quietly does nothing until the avatar, the build, the frame
// and the atlas are all there, so callers need not check.
void UserPic::drawLevel() {
    if (!_avatar || !_isConstructed || !_background || !_permanentAssets) return;
    if (_playerLevelBG) removeChild(_playerLevelBG.get(), true);
    if (_playerLevelTxt) removeChild(_playerLevelTxt.get(), true);
    // The figure of the badge it replaces goes at once, not with the view's assets.
    if (_levelTexture) _levelTexture->dispose();

    const double sf = *_sf;
    const double frameWidth = _background->width();
    const double frameHeight = _background->height();
    _playerLevelBG = std::make_shared<Image>(_permanentAssets->texture(_isWinnerLevelBg ? "winner-level" : "looser-level"));
    // The pivot is taken from the unscaled size, so it must be set before the width and height are
    // changed.
    _playerLevelBG->setPivot(_playerLevelBG->width() / 2, _playerLevelBG->height() / 2);
    // At a factor of 1, a frame 81 wide gives a badge of 32.4; one 50 wide gives 20, raised to 24;
    // one 200 wide gives 80, cut to 48.
    const double side = std::clamp(BADGE_PART * frameWidth, BADGE_PART * BADGE_MIN_FRAME * sf, BADGE_PART * BADGE_MAX_FRAME * sf);
    _playerLevelBG->setWidth(static_cast<float>(side));
    _playerLevelBG->setHeight(static_cast<float>(side));
    // In the game the own badge sits low on the right and the other player's low on the left;
    // elsewhere both are near the top with the sides swapped. For a 135 by 135 frame the own badge
    // in the game is centred at 108, 94.5.
    const double x = _isInGame ? (_isCurrentUser ? 0.8 : 0.2) : (_isCurrentUser ? 0.14 : 0.86);
    const double y = _isInGame ? 0.7 : 0.14;
    _playerLevelBG->setPosition(static_cast<float>(x * frameWidth), static_cast<float>(y * frameHeight));

    GradientTextLook look;
    look.font = "primary";
    look.size = truncateToInt(BADGE_FONT_SIZE * sf);
    look.colors = {BADGE_FIGURE, BADGE_FIGURE};
    look.bold = true;
    look.align = TextAlign::Center;
    _playerLevelTxt = std::make_shared<Image>(_textureUtil->createGradientedText(std::to_string(_avatar->level()), look));
    // Picked up right after the text is made, so that the next redraw can dispose this figure's
    // texture.
    _levelTexture = _textureUtil->lastAsset();
    _playerLevelTxt->setPivot(_playerLevelTxt->width() / 2, _playerLevelTxt->height() / 2);
    // The figure shrinks or grows with its background, so it fills the same part of the badge at
    // every frame size.
    _playerLevelTxt->setScale(_playerLevelBG->scaleX());
    _playerLevelTxt->setPosition(_playerLevelBG->x(), _playerLevelBG->y());
    addChild(_playerLevelBG);
    addChild(_playerLevelTxt);
}

void UserPic::onTouch(const TouchEvent& event) {
    if (event.touch(*this, TouchPhase::Ended) != nullptr) dispatchEvent(ButtonEvents::TRIGGERED);
}

}  // namespace rez
