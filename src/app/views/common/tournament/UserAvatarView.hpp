#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/core/ClockHandle.hpp"

namespace rez {

class EAvatarBorderType;
class EAvatarSize;
class Image;
class MaskedSprite;
class RevealMask;
class SlicedImage;
class TextureAtlas;
class UserAvatar;
class UserPic;

/// One seat of a bracket room: the seated player's picture with a level badge and the name under it, or for a free
/// seat a bare border that may pulse with a question mark while the server looks for a player. It restyles a
/// winner (gold badge) and a loser (silver badge, grey picture), lights the player's own seat, speaks the seat's
/// status in a bubble, and plays the arrival of a winner from the round before: built hidden, a gold border is
/// wiped in over a grey one and then fades into the picture.
class UserAvatarView final : public AbstractWidget {
public:
    /// The lobby frame of the picture is drawn at 60 design pixels, the seat's border at 96: the picture is enlarged
    /// so that it lands on the border.
    static constexpr double FRAME_TO_BORDER = 1.6;

    // Timings of the arrival, in seconds.
    static constexpr double WIPE_TIME = 0.7;
    static constexpr double CROSS_FADE_TIME = 1;
    // The searching animation.
    static constexpr double QUESTION_MARK_GROWTH = 1.35;
    static constexpr double QUESTION_MARK_TIME = 0.7;
    static constexpr double GLOW_FADE_TIME = 1;
    static constexpr double GLOW_PAUSE = 2;

    UserAvatarView(std::string viewToken, const EAvatarBorderType& pBorderType, std::shared_ptr<UserAvatar> pUserAvatar,
                   bool pIsLeftAligned, const EAvatarSize& pAvatarSize, bool pIsSearchingOpponentAnimationAvailable = false,
                   bool pIsHiddenUserPicAndLevel = false);
    ~UserAvatarView() override;

    void postConstruct() override;
    void preDestroy() override;

    /// The style: a seated player's badge (gold for `GOLD`), and a grey picture when asked, which stays grey; a free
    /// seat's border. Before the view is built only the style is kept.
    void setViewType(const EAvatarBorderType& pValue, bool pIsSearchingOpponentAnimationAvailable = false,
                     bool pIsUserPickInGrayScale = false);
    /// The glow behind the player's own seat.
    void updateBorderShine(bool pVisible);
    void updateWinnerBorderShine(bool pVisible);
    void playSearchingOpponentAnimation();
    /// Shows the hidden player: at once, or by the gold wipe and the cross-fade into the picture (1.7 s).
    void fadeInAvatarAnimaton(bool pIsShowImmediately = false);
    /// Shows, replaces or, with an empty text, removes the status bubble. `pKey` is not read.
    void sayBubbleNotification(std::string_view pText, std::string_view pKey = {});

    bool isHiddenUserPicAndLevel() const { return _isHiddenUserPicAndLevel; }
    const EAvatarBorderType& borderType() const { return *_borderType; }
    const std::shared_ptr<UserAvatar>& userAvatar() const { return _userAvatar; }
    bool isLeftAligned() const { return _isLeftAligned; }

    // What the view shows now.
    const std::shared_ptr<UserPic>& userPic() const { return _userPic; }
    const std::shared_ptr<Image>& userPicImg() const { return _userPicImg; }
    const std::shared_ptr<Container>& levelHolder() const { return _userLevelHolder; }
    const std::shared_ptr<Image>& goldLevel() const { return _levelBGImgGold; }
    const std::shared_ptr<Image>& silverLevel() const { return _levelBGImgSilver; }
    const std::shared_ptr<Image>& borderShine() const { return _borderShineImg; }
    const std::shared_ptr<Image>& questionMark() const { return _questionMark; }
    const std::shared_ptr<Container>& notification() const { return _notification; }
    const std::string& notificationText() const { return _notificationText; }
    bool isFadingIn() const { return _wipe != nullptr || _goldBorder != nullptr; }
    /// The seat's width and height on the panel: its border at its size's scale.
    float seatWidth() const;
    float seatHeight() const;

    struct Wipe;

private:
    double scale() const;
    std::shared_ptr<Image> border(const EAvatarBorderType& type) const;
    void addLevel();
    void removePlaceholder();
    void showAll();
    void onWipeEnd();
    void onFadeEnd();
    void stopFadeIn();

    const EAvatarBorderType* _borderType;
    std::shared_ptr<UserAvatar> _userAvatar;
    bool _isLeftAligned;
    const EAvatarSize* _avatarSize;
    bool _isSearchingOpponentAnimationAvailable;
    bool _isHiddenUserPicAndLevel;
    bool _isConstructed = false;

    std::shared_ptr<TextureAtlas> _atlas;
    std::shared_ptr<TextureAtlas> _atlasRematchPopup;
    std::shared_ptr<Container> _userBorderHolder;
    std::shared_ptr<Container> _userLevelHolder;
    std::shared_ptr<Container> _topLayerHolder;
    std::shared_ptr<Container> _notification;
    std::string _notificationText;
    std::shared_ptr<UserPic> _userPic;
    std::shared_ptr<Image> _userPicImg;
    std::shared_ptr<Image> _placeholder;
    std::shared_ptr<Image> _levelBGImgSilver;
    std::shared_ptr<Image> _levelBGImgGold;
    std::shared_ptr<Image> _borderShineImg;
    std::shared_ptr<Image> _winnerBorderShineImg;
    std::shared_ptr<Image> _questionMark;
    ClockHandle _watingAnimationTween1;
    ClockHandle _watingAnimationTween2;
    ClockHandle _fadeInAvatarAnimatonTween;
    ClockHandle _crossFadeTween;
    std::shared_ptr<MaskedSprite> _mask;
    std::unique_ptr<RevealMask> _maskBmp;
    std::unique_ptr<Wipe> _wipe;
    std::shared_ptr<Image> _greyBorder;
    std::shared_ptr<Image> _goldBorder;
};

}  // namespace rez
