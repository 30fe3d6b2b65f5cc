/*
 * Builds and animates a player's profile panel out of textures and text drawn at run time.
 * postConstruct creates the parts, measures some of them to place others, hangs them in a clipped
 * container, then fades the header in and slides the content down. hide plays the same steps
 * backwards and ends in closed, which takes the view off its layer before freeing its textures.
 * The content container and the header are shared by the opening, the closing and the teardown,
 * which stops their tweens before letting go of them.
 */
#include "app/views/common/widgets/UserInfoWidget.hpp"

#include <ctime>

#include "app/enums/UserPicEnum.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "platform/enums/FontsEnum.hpp"
#include "platform/features/models/IPlayerStats.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/common/RemoteAvatarManager.hpp"
#include "platform/ui/IViewLayers.hpp"
#include "platform/utils/common/Arabic.hpp"
#include "platform/utils/common/GuiUtil.hpp"
#include "platform/utils/common/TextureUtil.hpp"
#include "platform/vo/AppWallet.hpp"
#include "platform/vo/Stats.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

namespace {

constexpr std::array<const char*, 12> MONTHS{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The layout, in design pixels.
constexpr double PICTURE_SCALE = 1.35;
// The own panel has its picture at 173 and the opponent's at 36, so at a scale factor of 2 they
// start at 346 and 72.
constexpr double PICTURE_X_OWN = 173;
constexpr double PICTURE_X_OPPONENT = 36;
constexpr double PICTURE_Y = 38;
constexpr double OVERLAY_X = 14;
constexpr double OVERLAY_Y = 12;
constexpr double NAME_GAP = 12;
constexpr double NAME_X_PAST_PICTURE = 80;
constexpr double NAME_Y = 5;
constexpr double LEVEL_GAP = 5;
constexpr double LEVEL_FIGURE_BOTTOM = 60;
constexpr double LEVEL_LABEL_BOTTOM = 58;
constexpr double ROW_X = 25;
// Labels and pills share the row index passed to addRow, so a new row needs an entry in both
// arrays.
constexpr std::array<double, 5> LABEL_Y{135, 187, 237, 287, 339};
constexpr std::array<double, 5> PILL_Y{133, 186, 235, 285, 337};
constexpr double PILL_CAP = 13;
constexpr double PILL_MIDDLE = 25;
constexpr double PILL_PADDING = 24;
constexpr double VALUE_Y = 3;

constexpr Rgb PALE = 0xF9EFFF;
constexpr Rgb SHADE = 0x130A26;

// Scales a design length and drops the fraction, so parts sit on whole pixels: 5 at a factor of
// 1.5 gives 7, not 7.5.
float at(double designPixels, double sf) { return static_cast<float>(truncateToInt(designPixels * sf)); }

DropShadowFilter shadow(double sf, float alpha, double blur) {
    const auto b = static_cast<float>(truncateToInt(blur * sf));
    return DropShadowFilter{static_cast<float>(truncateToInt(2 * sf)), 90, SHADE, alpha, b, b, 1};
}

/// Light lettering over a dark shadow: the name and the labels.
GradientTextLook pale(std::string_view font, double size, double sf) {
    GradientTextLook look;
    look.font = std::string(font);
    look.size = truncateToInt(size * sf);
    look.colors = {PALE};
    look.filters = {shadow(sf, 0.8f, 2)};
    return look;
}

/// Gold lettering lit from inside: the level and the values.
GradientTextLook gold(double size, double sf) {
    GradientTextLook look;
    look.font = "primary";
    look.size = truncateToInt(size * sf);
    // Colours and ratios pair up by index, so both lists must keep the same length.
    look.colors = {0xFFC63C, 0xFF8A3C, 0xFFC63C};
    look.ratios = {100, 150, 255};
    look.gradRotation = 90;
    DropShadowFilter glow{static_cast<float>(truncateToInt(2 * sf)), 90, 0xFFE26E, 1, 0, 0, 1};
    // The blur is one design pixel cut to a whole number, so below a scale factor of 1 it becomes
    // 0.
    glow.blurX = glow.blurY = static_cast<float>(truncateToInt(sf));
    glow.inner = true;
    look.filters = {glow, shadow(sf, 0.7f, 3)};
    return look;
}

}  // namespace

UserInfoWidget::UserInfoWidget(std::string viewToken, std::shared_ptr<UserAvatar> avatar, bool isLeft)
    : AbstractWidget(std::move(viewToken)),
      _isLeft(isLeft),
      _avatar(std::move(avatar)),
      _viewManager(this),
      _statsModel(this, "StatsModel") {}

UserInfoWidget::~UserInfoWidget() = default;

std::string UserInfoWidget::joinedDate(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    // localtime_r returns null when the year does not fit. The zeroed fields then still index
    // MONTHS within range and give "Jan 0, 1900".
    if (localtime_r(&time, &local) == nullptr) local = std::tm{};
    // tm_mon runs from 0 to 11 and indexes MONTHS directly, while tm_year counts from 1900: month
    // 0, day 5, year 115 gives "Jan 5, 2015".
    return std::string(MONTHS.at(static_cast<std::size_t>(local.tm_mon))) + " " + std::to_string(local.tm_mday) + ", " +
           std::to_string(local.tm_year + 1900);
}

void UserInfoWidget::postConstruct() {
    AbstractWidget::postConstruct();
    // A teardown in the middle of a close leaves the flag set, and hide would then ignore the
    // newly built panel.
    _closing = false;
    _atlas = _assetManager->getTextureAtlas(ATLAS);
    // Without the atlas or an avatar nothing is built. _holder stays null, which is what hide
    // checks before it touches the content.
    if (!_atlas || !_avatar) return;
    const double sf = *_sf;

    _header = std::make_shared<Image>(_atlas->texture("user-profile-popup-header"));
    _header->setAlpha(0);
    if (!_isLeft) {
        // Flipping about x = 0 leaves the image spanning -width to 0, so it is then moved right by
        // its own width to cover 0 to width again.
        _header->setScaleX(-1);
        _header->setX(_header->width());
    }
    _bkg = std::make_shared<Image>(_atlas->texture("user-profile-popup-background"));

    _userPic = std::make_shared<UserPic>(viewToken(), _avatar, &UserPicEnum::LOBBY_USER_PIC, PICTURE_SCALE);
    // The position is set before the picture widget is built, because the name and level below are
    // placed from its x and y.
    _userPic->setPosition(at(_isLeft ? PICTURE_X_OWN : PICTURE_X_OPPONENT, sf), at(PICTURE_Y, sf));

    _overlay = std::make_shared<Image>(_atlas->texture("user-profile-avatar-background"));
    if (_isLeft) {
        _overlay->setScaleX(-1);
        // The width makes up for the flip, as with the header, and OVERLAY_X is the margin added
        // to it.
        _overlay->setX(static_cast<float>(truncateToInt(_overlay->width() + OVERLAY_X * sf)));
    } else {
        _overlay->setX(at(OVERLAY_X, sf));
    }
    _overlay->setY(at(OVERLAY_Y, sf));

    // The font is chosen from the text as it will be drawn, after the Arabic step, not from the
    // raw name.
    const std::string firstName = Arabic::fix(GuiUtil::formatStrToSpace(_avatar->name()));
    auto name = std::make_shared<Image>(
        _textureUtil->createGradientedText(firstName, pale(FontsEnum::chooseFontByString(firstName), 18, sf)));
    const float pictureX = _userPic->x();
    const float pictureY = _userPic->y();
    // The own name ends 12 design pixels before the picture, the opponent's starts 80 past the
    // picture's left edge. At a factor of 1, a 60 wide own name lands at 173 - 60 - 12 = 101, an
    // opponent's at 36 + 80 = 116.
    name->setX(static_cast<float>(
        truncateToInt(_isLeft ? pictureX - name->width() - NAME_GAP * sf : pictureX + NAME_X_PAST_PICTURE * sf)));
    name->setY(static_cast<float>(truncateToInt(pictureY + NAME_Y * sf)));

    const std::shared_ptr<Stats> stats = _statsModel->userStats();
    // The own panel prefers the level from the player's stats and falls back to the avatar's when
    // there are none; an opponent's level comes from the avatar.
    const int level = _isLeft && stats ? stats->level : _avatar->level();
    auto figure = std::make_shared<Image>(_textureUtil->createGradientedText(std::to_string(level), gold(24, sf)));
    auto lvl = std::make_shared<Image>(_textureUtil->createGradientedText("Lvl", gold(16, sf)));
    if (_isLeft) {
        // On the own panel the level lines up with the name's right edge and is laid out from
        // right to left: the figure first, then "Lvl" before it. With a name from 101 to 161 and a
        // figure 20 wide, the figure starts at 141, and a label 18 wide at 141 - 18 - 5 = 118.
        figure->setX(static_cast<float>(truncateToInt(name->x() + name->width() - figure->width())));
        lvl->setX(static_cast<float>(truncateToInt(figure->x() - lvl->width() - LEVEL_GAP * sf)));
    } else {
        lvl->setX(name->x());
        figure->setX(static_cast<float>(truncateToInt(lvl->x() + lvl->width() + LEVEL_GAP * sf)));
    }
    // Subtracting the text's own height fixes its bottom edge rather than its top, so the figure
    // ends 60 and the label 58 design pixels below the picture's top, whatever height their
    // textures have.
    figure->setY(static_cast<float>(truncateToInt(pictureY - figure->height() + LEVEL_FIGURE_BOTTOM * sf)));
    lvl->setY(static_cast<float>(truncateToInt(pictureY - lvl->height() + LEVEL_LABEL_BOTTOM * sf)));

    // Each part goes in once its parent is in the tree, so that the picture widget is wired and built.
    _maskedHolder = std::make_shared<Container>();
    // The clip is exactly as large as the background and starts at the header's lower edge.
    // Content moved up by its own height is therefore hidden, and appears from under the header as
    // it slides down.
    _maskedHolder->setClipRect(Rect{0, 0, _bkg->width(), _bkg->height()});
    _maskedHolder->setY(_header->height());
    addChild(_maskedHolder);
    addChild(_header);
    _holder = std::make_shared<Container>();
    _maskedHolder->addChild(_holder);
    for (const auto& part : std::initializer_list<std::shared_ptr<DisplayObject>>{_bkg, _overlay, name, figure, lvl}) {
        _holder->addChild(part);
    }
    // An avatar without a wallet is shown with 0 coins.
    const std::int32_t coins = _avatar->wallet() ? _avatar->wallet()->coins() : 0;
    addRow(0, "Player since", joinedDate(_avatar->created()));
    // Only the value "m" gives "Male"; an absent gender takes the other branch.
    addRow(1, "Gender", _avatar->gender() == std::optional<std::string>("m") ? "Male" : "Female");
    addRow(2, "Coins", "$" + GuiUtil::commaNum(coins));
    addRow(3, "Rank in Game", GuiUtil::commaNum(_avatar->rank()));
    addRow(4, "Wins/Loses", std::to_string(_avatar->wins()) + "/" + std::to_string(_avatar->losses()));
    // Seen through the background's opening.
    _holder->addChildAt(_userPic, 0);
    // The height depends on the children, so this must follow the last one added; measured
    // earlier, the panel would start partly in view.
    _holder->setY(-_holder->height());

    // The slide is chained to the fade and starts after it, so the panel is fully open after 0.15
    // + 0.25 = 0.4 seconds.
    _juggler->tween(*_header, HEADER_FADE_SECONDS)
        .to(props::ALPHA, 1)
        .then(*_holder, SLIDE_SECONDS, Easing::EASE_OUT)
        .to(props::Y, 0);
}

// Adds one label and its value in a pill. It measures _bkg and adds to _holder, so both must
// exist. The index must be 0 to 4: the arrays are read with at(), which throws for anything else.
void UserInfoWidget::addRow(int index, std::string_view label, const std::string& value) {
    const double sf = *_sf;
    const auto row = static_cast<std::size_t>(index);
    auto caption = std::make_shared<Image>(_textureUtil->createGradientedText(label, pale("primary", 15, sf)));
    caption->setPosition(at(ROW_X, sf), at(LABEL_Y.at(row), sf));

    auto text = std::make_shared<Image>(_textureUtil->createGradientedText(value, gold(14, sf)));
    auto pill = std::make_shared<Container>();
    auto back = std::make_shared<ThreeSlice>(_atlas->texture("settings-toggle-background"), static_cast<float>(PILL_CAP * sf),
                                             static_cast<float>(PILL_MIDDLE * sf));
    // The pill grows with its value: a text 40 wide at a factor of 1 gives a pill of 64, with the
    // text starting 13 from its left end and 11 left over on the right.
    back->setWidth(static_cast<float>(text->width() + PILL_PADDING * sf));
    back->setBlendMode(BlendMode::Multiply);
    text->setPosition(at(PILL_CAP, sf), at(VALUE_Y, sf));
    pill->addChild(back);
    pill->addChild(text);
    // With the pivot on the right edge, pills of different widths all end 25 design pixels before
    // the background's right edge and grow to the left.
    pill->setPivotX(back->width());
    pill->setPosition(static_cast<float>(truncateToInt(_bkg->width() - ROW_X * sf)), at(PILL_Y.at(row), sf));
    _holder->addChild(caption);
    _holder->addChild(pill);
}

void UserInfoWidget::preDestroy() {
    AbstractWidget::preDestroy();
    // Both opening and closing chain a tween on the header with one on the holder, so both targets
    // are cleared, and this happens while the objects are still held here.
    if (_juggler) {
        if (_header) _juggler->removeByTarget(_header.get());
        if (_holder) _juggler->removeByTarget(_holder.get());
    }
    _header.reset();
    _holder.reset();
    _maskedHolder.reset();
    _userPic.reset();
}

// Does nothing when no content was built or a close is already running, so a second call cannot
// start a second chain that would run closed twice.
void UserInfoWidget::hide() {
    if (_closing || !_holder) return;
    _closing = true;
    // The opening in reverse: the content goes up behind the clip first, and only then does the
    // header fade. closed runs at the end of the whole chain.
    _juggler->tween(*_holder, SLIDE_SECONDS, Easing::EASE_IN)
        .to(props::Y, -_holder->height())
        .then(*_header, HEADER_FADE_SECONDS)
        .to(props::ALPHA, 0)
        .onComplete(*this, [this] { closed(); });
}

void UserInfoWidget::closed() {
    _closing = false;
    // Taken off without being disposed: its teardown frees its children, and the panel can be placed again.
    _viewManager->removeView(*this);
    // The textures are freed after the view has left its layer, so no image still on screen draws
    // from them.
    _assetManager->disposeDynamicAssets(viewToken());
}

}  // namespace rez
