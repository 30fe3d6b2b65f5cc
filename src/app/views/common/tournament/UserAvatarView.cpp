/*
 * Draws one bracket seat from three stacked holders: borders, picture and shines, then badge,
 * level and name, then the searching animation. The player pointer given to the constructor
 * settles whether the seat is free, and setViewType branches on it. Until postConstruct has both
 * atlases, the drawing methods do no more than keep the style. An arrival runs as a chain of tween
 * callbacks: fadeInAvatarAnimaton starts the wipe, onWipeEnd the cross-fade, and onFadeEnd brings
 * in the finished look. stopFadeIn is the shared reset between these stages, so either can be cut
 * short.
 */
#include "app/views/common/tournament/UserAvatarView.hpp"

#include <algorithm>

#include "app/enums/EAvatarBorderType.hpp"
#include "app/enums/EAvatarSize.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/tournament/RevealMask.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Easing.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/TweenProperty.hpp"
#include "engine/display/ColorMatrixFilter.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/enums/FontsEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/MaskedSprite.hpp"
#include "platform/utils/common/Arabic.hpp"
#include "platform/utils/common/TextureUtil.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

/// The height painted so far of the gold border's wipe.
struct UserAvatarView::Wipe {
    double value = 0;
};

namespace {

constexpr auto WIPE_VALUE = memberProperty<&UserAvatarView::Wipe::value>;

// Design pixels, times the scale factor.
/// The badge sits at the seat's outer upper corner, by size: left-aligned and right-aligned.
struct BadgeOffsets {
    double leftX, leftY, rightX, rightY;
};
constexpr BadgeOffsets BIG_BADGE{3, 1, 65, 1};
constexpr BadgeOffsets MEDIUM_BADGE{-7, -2, 45, -2};
constexpr BadgeOffsets SMALL_BADGE{-12, -2, 40, -2};
constexpr double BADGE_SCALE = 0.6;
constexpr double LEVEL_FONT = 13;
constexpr double LEVEL_CENTRE_X = 16;
constexpr double LEVEL_TOP = 5;
constexpr double NAME_FONT_BIG = 13;
constexpr double NAME_FONT_MEDIUM = 11;
constexpr double NAME_FONT_SMALL = 10;
/// The name's top lies this far above the picture's bottom (times the seat's scale), a little higher on small seats.
constexpr double NAME_ABOVE_BOTTOM = 17;
constexpr double SMALL_NAME_RAISE = 3;
constexpr double SHINE_SHIFT = 0.23;
constexpr double SHINE_SCALE_BIG = 1.4;
constexpr double SHINE_SCALE_MEDIUM = 1.1;
constexpr double SHINE_SCALE_SMALL = 1;
constexpr double WINNER_SHINE_RAISE = 0.08;
/// The searching ellipses, in shares of the seat.
constexpr double ELLIPSE_X = 0.175;
constexpr double ELLIPSE_Y = 0.09;
// Twice ELLIPSE_X plus this makes 1, which centres the ellipse across the seat: 0.175 + 0.65 +
// 0.175. Change the two together.
constexpr double ELLIPSE_WIDTH = 0.65;
constexpr double ELLIPSE_HEIGHT = 0.63;
constexpr double QUESTION_MARK_Y = 0.4;
constexpr double MASK_MARGIN = 10;
// The bubble: the cell its art stretches (to the right of the tail for a left-hand seat, to its left for a
// right-hand one, so that the tail stays near the end under the picture), the text inside it, and where it hangs
// under the seat.
constexpr double BUBBLE_CELL_LEFT_X = 50;
constexpr double BUBBLE_CELL_RIGHT_X = 21;
constexpr double BUBBLE_CELL_Y = 25;
constexpr double BUBBLE_FONT = 14;
constexpr double BUBBLE_TEXT_X = 16;
constexpr double BUBBLE_TEXT_Y = 14;
constexpr double BUBBLE_EXTRA_WIDTH = 32;
constexpr double BUBBLE_EXTRA_HEIGHT = 28;
constexpr double BUBBLE_Y = 0.8;
constexpr double BUBBLE_LEFT = 0.07;
constexpr double BUBBLE_RIGHT = 0.89;

constexpr Rgb NAME_TOP = 0xFFFFFF;
constexpr Rgb NAME_BOTTOM = 0xF2E6FF;
constexpr Rgb NAME_SHADOW = 0x12041F;
constexpr Rgb LEVEL_TOP_COLOUR = 0x923E01;
constexpr Rgb LEVEL_BOTTOM_COLOUR = 0x5A2400;
constexpr Rgb BUBBLE_TEXT = 0x2E1054;
constexpr Rgb SEARCH_SOLID = 0x4A1C80;
constexpr Rgb SEARCH_GLOW = 0xC48EF2;

}  // namespace

// The border type and size are kept as pointers and compared by address with the named constants,
// so callers must pass those constants themselves: a copy would match neither GOLD nor BIG, and a
// temporary would leave the pointer dangling.
UserAvatarView::UserAvatarView(std::string viewToken, const EAvatarBorderType& pBorderType,
                               std::shared_ptr<UserAvatar> pUserAvatar, bool pIsLeftAligned, const EAvatarSize& pAvatarSize,
                               bool pIsSearchingOpponentAnimationAvailable, bool pIsHiddenUserPicAndLevel)
    : AbstractWidget(std::move(viewToken)),
      _borderType(&pBorderType),
      _userAvatar(std::move(pUserAvatar)),
      _isLeftAligned(pIsLeftAligned),
      _avatarSize(&pAvatarSize),
      _isSearchingOpponentAnimationAvailable(pIsSearchingOpponentAnimationAvailable),
      _isHiddenUserPicAndLevel(pIsHiddenUserPicAndLevel) {
    setTouchable(false);
}

// Defined here because Wipe and RevealMask are incomplete in the header, and a unique_ptr needs
// the whole type to delete it.
UserAvatarView::~UserAvatarView() = default;

double UserAvatarView::scale() const { return _avatarSize->toScaleVal(); }

std::shared_ptr<Image> UserAvatarView::border(const EAvatarBorderType& type) const {
    auto texture = _atlas ? _atlas->texture(type.toAssetName()) : nullptr;
    if (!texture) return nullptr;
    auto image = std::make_shared<Image>(std::move(texture));
    image->setScale(static_cast<float>(scale()));
    return image;
}

// Measured on the grey border whatever style is shown, so that the layout holds when the border
// changes; 0 without the atlas or the texture.
float UserAvatarView::seatWidth() const {
    const auto texture = _atlas ? _atlas->texture(EAvatarBorderType::GREY.toAssetName()) : nullptr;
    return texture ? static_cast<float>(texture->width() * scale()) : 0;
}

float UserAvatarView::seatHeight() const {
    const auto texture = _atlas ? _atlas->texture(EAvatarBorderType::GREY.toAssetName()) : nullptr;
    return texture ? static_cast<float>(texture->height() * scale()) : 0;
}

void UserAvatarView::postConstruct() {
    AbstractWidget::postConstruct();
    _atlas = _assetManager->getTextureAtlas(AtlasEnum::TOURNAMENT_MAP);
    _atlasRematchPopup = _assetManager->getTextureAtlas(AtlasEnum::REMATCH_POPUP);
    // Without both atlases the view stays empty, and later code can use either one without a null
    // check.
    if (!_atlas || !_atlasRematchPopup) return;
    // Set before setViewType, which would otherwise store the style and return without drawing.
    _isConstructed = true;
    _userBorderHolder = std::make_shared<Container>();
    _userLevelHolder = std::make_shared<Container>();
    _topLayerHolder = std::make_shared<Container>();
    addChild(_userBorderHolder);
    addChild(_userLevelHolder);
    addChild(_topLayerHolder);
    // The picture must exist before addLevel, which centres the name on its width and places it by
    // its height.
    setViewType(*_borderType, _isSearchingOpponentAnimationAvailable);
    if (!_userAvatar) return;
    addLevel();
    if (_isHiddenUserPicAndLevel) {
        if (_userPic) _userPic->setAlpha(0);
        _userLevelHolder->setAlpha(0);
        // Put in last because setViewType takes any placeholder away. The grey border holds the
        // seat's place until showAll or the next setViewType removes it.
        _placeholder = border(EAvatarBorderType::GREY);
        if (_placeholder) _userBorderHolder->addChildAt(_placeholder, 0);
    }
}

void UserAvatarView::addLevel() {
    const double sf = *_sf;
    const BadgeOffsets& offsets = _avatarSize == &EAvatarSize::BIG      ? BIG_BADGE
                                  : _avatarSize == &EAvatarSize::MEDIUM ? MEDIUM_BADGE
                                                                        : SMALL_BADGE;
    // The seat's size only picks the row; the offset then grows with the screen factor alone. At a
    // factor of 1.5 a right-aligned medium badge lies at 45 * 1.5 = 67.5, cut to 67.
    const float badgeX = static_cast<float>(truncateToInt((_isLeftAligned ? offsets.leftX : offsets.rightX) * sf));
    const float badgeY = static_cast<float>(truncateToInt((_isLeftAligned ? offsets.leftY : offsets.rightY) * sf));
    const auto badge = [this, badgeX, badgeY](std::string_view name) {
        auto image = std::make_shared<Image>(_atlasRematchPopup->texture(name));
        image->setScale(static_cast<float>(BADGE_SCALE));
        image->setPosition(badgeX, badgeY);
        _userLevelHolder->addChild(image);
        return image;
    };
    _levelBGImgSilver = badge("looser-level");
    _levelBGImgGold = badge("winner-level");
    // Both badges lie at the same place and exactly one shows, so setViewType can swap silver for
    // gold later without drawing anything new.
    _levelBGImgGold->setVisible(_borderType == &EAvatarBorderType::GOLD);
    _levelBGImgSilver->setVisible(!_levelBGImgGold->visible());

    GradientTextLook level;
    level.size = truncateToInt(LEVEL_FONT * sf);
    level.colors = {LEVEL_TOP_COLOUR, LEVEL_BOTTOM_COLOUR};
    level.gradRotation = 90;
    level.bold = true;
    level.filters = {DropShadowFilter{static_cast<float>(sf), 90, 0xFFFFFF, 0.5f, 0, 0, 1, 1, false}};
    auto figure = std::make_shared<Image>(_textureUtil->createGradientedText(std::to_string(_userAvatar->level()), level));
    // Centres the figure on the badge: with badgeX 6, a factor of 2 and a figure 20 wide, x is 6 +
    // 32 - 10 = 28.
    figure->setPosition(static_cast<float>(truncateToInt(badgeX + LEVEL_CENTRE_X * sf - figure->width() / 2)),
                        static_cast<float>(truncateToInt(badgeY + LEVEL_TOP * sf)));
    _userLevelHolder->addChild(figure);

    const std::string name = Arabic::fix(_userAvatar->name());
    GradientTextLook look;
    look.font = std::string(FontsEnum::chooseFontByString(name));
    look.size = truncateToInt((_avatarSize == &EAvatarSize::BIG      ? NAME_FONT_BIG
                               : _avatarSize == &EAvatarSize::MEDIUM ? NAME_FONT_MEDIUM
                                                                     : NAME_FONT_SMALL) *
                              sf);
    look.colors = {NAME_TOP, NAME_BOTTOM};
    look.gradRotation = 90;
    look.bold = true;
    look.filters = {DropShadowFilter{static_cast<float>(sf), 90, NAME_SHADOW, 1, static_cast<float>(2 * sf),
                                     static_cast<float>(2 * sf), 2, 1, false}};
    auto label = std::make_shared<Image>(_textureUtil->createGradientedText(name, look));
    const float pictureWidth = _userPic ? _userPic->width() : seatWidth();
    const float pictureHeight = _userPic ? _userPic->height() : seatHeight();
    // The margin follows both the screen factor and the seat's scale, the small seats' raise only
    // the former. For a picture 96 high, factor 1 and scale 0.5, the top is 96 - 8.5 = 87.5, drawn
    // at 87; a small seat's goes up to 84.5, drawn at 84.
    double top = pictureHeight - NAME_ABOVE_BOTTOM * sf * scale();
    if (_avatarSize == &EAvatarSize::SMALL) top -= SMALL_NAME_RAISE * sf;
    label->setPosition(static_cast<float>(truncateToInt(pictureWidth / 2 - label->width() / 2)),
                       static_cast<float>(truncateToInt(top)));
    _userLevelHolder->addChild(label);
}

void UserAvatarView::preDestroy() {
    // Running tweens write to the images and to the wipe value, so they leave the juggler before
    // any of these is released.
    stopFadeIn();
    if (_juggler) {
        _juggler->remove(_watingAnimationTween1);
        _juggler->remove(_watingAnimationTween2);
    }
    _isConstructed = false;
    AbstractWidget::preDestroy();
    if (_mask) _mask->dispose();
    _mask.reset();
    _maskBmp.reset();
    if (_userPic) _userPic->dispose();
    _userPic.reset();
}

void UserAvatarView::setViewType(const EAvatarBorderType& pValue, bool pIsSearchingOpponentAnimationAvailable,
                                 bool pIsUserPickInGrayScale) {
    _borderType = &pValue;
    if (!_isConstructed) return;
    if (_userAvatar) {
        removePlaceholder();
        // The picture is made once and only restyled afterwards, so its opacity in a running fade
        // survives a change of style.
        if (!_userPic) {
            // The picture's own scale would enlarge its frame and, once more, the picture inside: the seat scales the
            // whole of it instead, so that both keep to the border.
            _userPic = std::make_shared<UserPic>(viewToken(), _userAvatar);
            // At a seat scale of 0.5 the picture is set to 0.8, which brings its 60-pixel frame to
            // 48, half of the border's 96.
            _userPic->setScale(static_cast<float>(scale() * FRAME_TO_BORDER));
            _userPic->setTouchable(false);
            _userBorderHolder->addChild(_userPic);
        }
        if (pIsUserPickInGrayScale) _userPic->setFilter(UiFactory::getDesaturation());
        if (_levelBGImgGold) {
            _levelBGImgGold->setVisible(&pValue == &EAvatarBorderType::GOLD);
            _levelBGImgSilver->setVisible(!_levelBGImgGold->visible());
        }
        return;
    }
    if (_userPicImg) _userBorderHolder->removeChild(_userPicImg.get(), true);
    _userPicImg = border(pValue);
    if (_userPicImg) _userBorderHolder->addChildAt(_userPicImg, 0);
    if (pIsSearchingOpponentAnimationAvailable) playSearchingOpponentAnimation();
}

void UserAvatarView::updateBorderShine(bool pVisible) {
    if (!_isConstructed) return;
    if (_borderShineImg) _userBorderHolder->removeChild(_borderShineImg.get(), true);
    _borderShineImg.reset();
    if (!pVisible) return;
    _borderShineImg = std::make_shared<Image>(_atlas->texture("avatar_shine"));
    const double glow = _avatarSize == &EAvatarSize::BIG      ? SHINE_SCALE_BIG
                        : _avatarSize == &EAvatarSize::MEDIUM ? SHINE_SCALE_MEDIUM
                                                              : SHINE_SCALE_SMALL;
    _borderShineImg->setScale(static_cast<float>(glow));
    // The shift is a share of the glow's own size, not of the seat's: a glow 100 pixels wide
    // starts 23 to the left of the seat.
    _borderShineImg->setPosition(static_cast<float>(-SHINE_SHIFT * _borderShineImg->width()),
                                 static_cast<float>(-SHINE_SHIFT * _borderShineImg->height()));
    // A glow lit while the picture is hidden takes its opacity of 0; showAll brings both up
    // together.
    if (_userPic) _borderShineImg->setAlpha(_userPic->alpha());
    _userBorderHolder->addChildAt(_borderShineImg, 0);
}

void UserAvatarView::updateWinnerBorderShine(bool pVisible) {
    if (!_isConstructed) return;
    if (_winnerBorderShineImg) _userBorderHolder->removeChild(_winnerBorderShineImg.get(), true);
    _winnerBorderShineImg.reset();
    if (!pVisible) return;
    _winnerBorderShineImg = std::make_shared<Image>(_atlas->texture("winner_magic"));
    _winnerBorderShineImg->setScale(static_cast<float>(scale()));
    _winnerBorderShineImg->setY(static_cast<float>(-WINNER_SHINE_RAISE * _winnerBorderShineImg->height()));
    if (_userPic) _winnerBorderShineImg->setAlpha(_userPic->alpha());
    _userBorderHolder->addChildAt(_winnerBorderShineImg, 0);
}

void UserAvatarView::playSearchingOpponentAnimation() {
    if (!_isConstructed) return;
    // Both tweens write to images that removeChildren is about to drop, so they stop first. A
    // repeated call thus starts the animation over instead of stacking a second one.
    _juggler->remove(_watingAnimationTween1);
    _juggler->remove(_watingAnimationTween2);
    _topLayerHolder->removeChildren(true);
    const float width = seatWidth();
    const float height = seatHeight();
    _questionMark = std::make_shared<Image>(_atlas->texture("question_mark"));
    _questionMark->setPivot(_questionMark->texture()->width() / 2, _questionMark->texture()->height() / 2);
    _questionMark->setScale(static_cast<float>(scale()));
    _questionMark->setPosition(width / 2, static_cast<float>(QUESTION_MARK_Y * height));

    const double ellipseWidth = ELLIPSE_WIDTH * width;
    const double ellipseHeight = ELLIPSE_HEIGHT * height;
    auto solid = std::make_shared<Image>(
        _textureUtil->createEllipseTexture(ellipseWidth, ellipseHeight, {SEARCH_SOLID, SEARCH_SOLID}, 0, 0, {0.55f, 0.55f}));
    auto glow = std::make_shared<Image>(
        _textureUtil->createEllipseTexture(ellipseWidth, ellipseHeight, {SEARCH_GLOW, SEARCH_GLOW}, 0, 0, {1.0f, 0.25f}));
    // Only the glow pulses; the solid ellipse stays under it, so the seat keeps its fill when the
    // glow is at 0. Both are added before the question mark, which stays on top.
    for (const auto& ellipse : {solid, glow}) {
        ellipse->setPosition(static_cast<float>(ELLIPSE_X * width), static_cast<float>(ELLIPSE_Y * height));
        _topLayerHolder->addChild(ellipse);
    }
    _topLayerHolder->addChild(_questionMark);
    // The tween ends at an absolute scale, so the seat's own scale is multiplied in: at 0.5 the
    // mark runs from 0.5 to 0.675.
    const double grown = QUESTION_MARK_GROWTH * scale();
    _watingAnimationTween1 = _juggler->tween(*_questionMark, QUESTION_MARK_TIME)
                                 .to(props::SCALE_X, grown)
                                 .to(props::SCALE_Y, grown)
                                 .reverse()
                                 .repeat(0);
    _watingAnimationTween2 =
        _juggler->tween(*glow, GLOW_FADE_TIME).to(props::ALPHA, 0).reverse().repeat(0).pauseBetweenRuns(GLOW_PAUSE);
}

void UserAvatarView::removePlaceholder() {
    if (!_placeholder) return;
    _placeholder->removeFromParent(true);
    _placeholder.reset();
}

// The finished look, shared by the immediate path, the end of the cross-fade and a start that
// lacks a border image. It touches whatever exists and does not depend on an animation having run.
void UserAvatarView::showAll() {
    if (_userPic) _userPic->setAlpha(1);
    if (_userLevelHolder) _userLevelHolder->setAlpha(1);
    if (_borderShineImg) _borderShineImg->setAlpha(1);
    if (_winnerBorderShineImg) _winnerBorderShineImg->setAlpha(1);
    removePlaceholder();
}

// Drops the pieces of both stages and may be called when neither is running. The opacities stay as
// they are, so a caller that keeps the view on screen must go on with showAll or the next stage.
void UserAvatarView::stopFadeIn() {
    if (_juggler) {
        _juggler->remove(_fadeInAvatarAnimatonTween);
        _juggler->remove(_crossFadeTween);
    }
    _wipe.reset();
    if (_greyBorder) _greyBorder->removeFromParent(true);
    if (_goldBorder) _goldBorder->removeFromParent(true);
    _greyBorder.reset();
    _goldBorder.reset();
    // Released before _mask, because RevealMask holds a plain reference to that sprite.
    _maskBmp.reset();
    if (_mask) _mask->removeFromParent(true);
    _mask.reset();
}

// The slow path first drops a half-played arrival and hides the player again, so it can be started
// over at any moment. The badge and name are hidden with the picture, through their holder.
void UserAvatarView::fadeInAvatarAnimaton(bool pIsShowImmediately) {
    if (!_isConstructed || !_userAvatar) return;
    if (pIsShowImmediately) {
        stopFadeIn();
        showAll();
        return;
    }
    stopFadeIn();
    if (_userPic) _userPic->setAlpha(0);
    _userLevelHolder->setAlpha(0);
    _greyBorder = border(EAvatarBorderType::GREY);
    _goldBorder = border(EAvatarBorderType::GOLD);
    // Without both borders there is nothing to animate, and the player must not stay hidden.
    if (!_greyBorder || !_goldBorder) {
        showAll();
        return;
    }
    addChild(_greyBorder);
    _mask = std::make_shared<MaskedSprite>();
    _mask->addChild(_goldBorder);
    addChild(_mask);
    if (_notification) addChild(_notification);
    // The mask is sized by the grey border plus a margin, so that a slightly larger gold border is
    // not cut off at the right or below: at a factor of 1.5 a border 96 wide gets a mask of 96 +
    // 15 = 111.
    const int margin = truncateToInt(MASK_MARGIN * *_sf);
    _maskBmp = std::make_unique<RevealMask>(*_mask, truncateToInt(_greyBorder->width()) + margin,
                                            truncateToInt(_greyBorder->height()) + margin, *_assetManager, viewToken());
    _wipe = std::make_unique<Wipe>();
    // The value runs evenly from 0 to the mask's height, and each update paints from the top down
    // to it. In a mask 110 high, half-way through (0.35 s) the upper 55 rows are uncovered. The
    // rectangle only grows, which suits a mask that can add but not take away.
    _fadeInAvatarAnimatonTween =
        _juggler->tween(*this, *_wipe, WIPE_TIME, Easing::LINEAR)
            .to(WIPE_VALUE, _maskBmp->height())
            .onUpdate(*this,
                      [this] {
                          if (_wipe && _maskBmp)
                              _maskBmp->paint({0, 0, static_cast<float>(_maskBmp->width()), static_cast<float>(_wipe->value)});
                      })
            .onComplete(*this, [this] { onWipeEnd(); });
}

void UserAvatarView::onWipeEnd() {
    // The gold border leaves its wipe and lies on the view itself for the cross-fade.
    std::shared_ptr<Image> gold = _goldBorder;
    // stopFadeIn removes whatever _goldBorder holds, so the field is emptied first and the local
    // pointer keeps the image alive through the reset.
    _goldBorder.reset();
    stopFadeIn();
    // Back in the field, the border keeps isFadingIn true during the cross-fade and lets the next
    // stopFadeIn find it.
    _goldBorder = std::move(gold);
    addChild(_goldBorder);
    if (_notification) addChild(_notification);
    _crossFadeTween = _juggler->tween(*_goldBorder, CROSS_FADE_TIME, Easing::LINEAR)
                          .to(props::ALPHA, 0)
                          .onUpdate(*this,
                                    [this] {
                                        // The two opacities add up to 1: with the gold border at
                                        // 0.3 the picture is at 0.7. The badge, name and shines
                                        // wait for showAll at the end.
                                        if (_userPic && _goldBorder) _userPic->setAlpha(1 - _goldBorder->alpha());
                                    })
                          .onComplete(*this, [this] { onFadeEnd(); });
}

void UserAvatarView::onFadeEnd() {
    stopFadeIn();
    showAll();
}

void UserAvatarView::sayBubbleNotification(std::string_view pText, std::string_view) {
    if (!_isConstructed) return;
    // The old bubble goes before the text is looked at, which is how an empty text comes to mean
    // removal.
    if (_notification) _notification->removeFromParent(true);
    _notification.reset();
    _notificationText.clear();
    if (pText.empty()) return;
    const double sf = *_sf;
    auto art = _atlasRematchPopup->texture("scale3tooltip");
    if (!art) return;
    GradientTextLook look;
    look.size = truncateToInt(BUBBLE_FONT * sf);
    look.colors = {BUBBLE_TEXT};
    auto text = std::make_shared<Image>(_textureUtil->createGradientedText(pText, look));
    const double cellX = _isLeftAligned ? BUBBLE_CELL_LEFT_X : BUBBLE_CELL_RIGHT_X;
    // Only a cell one design pixel square is stretched both ways, so the tail and corners keep
    // their shape however long the text is.
    auto bubble =
        std::make_shared<NineSlice>(std::move(art), Rect{static_cast<float>(cellX * sf), static_cast<float>(BUBBLE_CELL_Y * sf),
                                                         static_cast<float>(sf), static_cast<float>(sf)});
    bubble->setWidth(static_cast<float>(text->width() + BUBBLE_EXTRA_WIDTH * sf));
    bubble->setHeight(static_cast<float>(text->height() + BUBBLE_EXTRA_HEIGHT * sf));
    text->setPosition(static_cast<float>(BUBBLE_TEXT_X * sf), static_cast<float>(BUBBLE_TEXT_Y * sf));
    _notification = std::make_shared<Container>();
    _notification->setTouchable(false);
    _notification->addChild(bubble);
    _notification->addChild(text);
    _notification->setScale(static_cast<float>(scale()));
    // Measured on what the seat shows now, the picture or the bare border, so that the bubble hangs under it.
    const float width = _userBorderHolder->width();
    // The bubble's width leaves out the scale set on its parent, so it is multiplied in here to
    // line up the right edge. On a seat 100 wide, a right-hand bubble 60 wide goes to 89 - 60 =
    // 29, and a left-hand one starts at 7.
    const float bubbleWidth = static_cast<float>(bubble->width() * scale());
    _notification->setPosition(
        _isLeftAligned ? static_cast<float>(BUBBLE_LEFT * width) : static_cast<float>(BUBBLE_RIGHT * width) - bubbleWidth,
        static_cast<float>(BUBBLE_Y * _userBorderHolder->height()));
    addChild(_notification);
    _notificationText = std::string(pText);
}

}  // namespace rez
