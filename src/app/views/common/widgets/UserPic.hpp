#pragma once

#include <memory>
#include <string>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class DynamicAsset;
struct TouchEvent;
class FacebookImageData;
class Image;
class RemoteAvatarManager;
class TextureAtlas;
class UserAvatar;
class UserPicEnum;

/// A player's picture in a decorative frame, optionally with a level badge; a tap raises "triggered".
///
/// The picture comes from the remote avatar loader, cut to a circle, and is drawn over the frame at the place
/// and size that the frame's preset gives. Each picture is a run-time texture of the widget's view token and
/// is freed as soon as a newer one replaces it or the widget leaves the tree; a picture that fails shows the
/// guest picture. "remote_avatar_success" (bubbling) follows every picture placed, the guest one included.
class UserPic : public AbstractWidget {
public:
    /// Without a preset the frame is `UserPicEnum::LOBBY_USER_PIC`; `pScale` scales the frame.
    UserPic(std::string viewToken, std::shared_ptr<UserAvatar> avatar, const UserPicEnum* backgroundType = nullptr,
            double pScale = 1);
    ~UserPic() override;

    void postConstruct() override;
    /// Frees the picture shown and ignores any picture still on its way.
    void preDestroy() override;

    /// Asks for the level badge: drawn now when the widget is built and has an avatar, else when it gets them.
    void showLevel(bool isWinnerLevelBg = true, bool isCurrentUser = true, bool isInGame = false);
    /// Shows another player: asks for the picture when the avatar has an address, and redraws a wanted badge.
    void updateUserAvatar(std::shared_ptr<UserAvatar> userAvatar);
    /// Shows another frame; ignored before the widget is built. None means the default preset.
    void updateBkg(const UserPicEnum* backgroundType);

    const std::shared_ptr<UserAvatar>& avatar() const { return _avatar; }
    const UserPicEnum& backgroundType() const { return *_backgroundType; }

private:
    /// The side of the picture square: the preset's part of the shown frame's smaller side, times the scale once more.
    int pictureSide() const;
    void requestPicture();
    void onPictureLoaded(FacebookImageData& request);
    void onPictureFailed();
    void showPicture(std::shared_ptr<Image> picture);
    void releasePicture();
    void drawLevel();
    void onTouch(const TouchEvent& event);

    const UserPicEnum* _backgroundType;
    std::shared_ptr<Image> _background;
    std::shared_ptr<Image> _userPic;
    std::shared_ptr<UserAvatar> _avatar;
    bool _isConstructed = false;
    double _scale;
    std::shared_ptr<Image> _playerLevelBG;
    std::shared_ptr<Image> _playerLevelTxt;
    std::shared_ptr<DynamicAsset> _levelTexture;
    bool _showLevel = false;
    bool _isWinnerLevelBg = true;
    bool _isCurrentUser = true;
    bool _isInGame = false;
    std::shared_ptr<TextureAtlas> _permanentAssets;
    std::shared_ptr<Container> _backgroundContainer;
    std::shared_ptr<Container> _userPicContainer;
    /// The picture drawn for this widget, freed once it is replaced or the widget goes.
    std::shared_ptr<DynamicAsset> _picture;
    /// The answers of picture requests belong to it; a newer request or the teardown ends them.
    Owner _pictureRequests;

    Inject<RemoteAvatarManager> _remoteAvatarManager;
};

}  // namespace rez
