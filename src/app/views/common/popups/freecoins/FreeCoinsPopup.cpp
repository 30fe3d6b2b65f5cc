/*
 * Lays out three offer tiles in equal columns and keeps their look in step with the controller.
 * postConstruct builds the flattened backdrop first, then each tile with its caption, dim and
 * prize, and finally runs the two update methods, which need all the tiles in place. Afterwards
 * the popup changes when it is told to: updateStatus sets the dims, updateCollectionButtonTimer
 * the chest and countdown, setInviteMode the middle offer. It runs no timer of its own for the
 * countdown, so the time left has to be refreshed from outside. If an atlas is missing nothing is
 * built, and those three methods then return at once.
 */
#include "app/views/common/popups/freecoins/FreeCoinsPopup.hpp"

#include <string>

#include "app/controllers/FreeCoinsController.hpp"
#include "app/controllers/ISocialLoginBonus.hpp"
#include "app/models/IInviteOffer.hpp"
#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/PresetEmitter.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/freecoins/FreeCoinsPrize.hpp"
#include "app/views/common/popups/freecoins/GreenOfferPanel.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/AnimatedZoneButton.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/GuiUtil.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

namespace {

constexpr GreenOfferPanel PANEL{FreeCoinsPopup::WIDTH, FreeCoinsPopup::HEIGHT};
constexpr std::string_view TITLE = "Get Free Coins!";
constexpr std::string_view HALO_PRESET = "notification-bubbles";
constexpr int HALO_PARTICLES = 10;
constexpr float HALO_SPEED_SHARE = 0.2f;
constexpr float HALO_START_SIZE = 35;
constexpr float HALO_END_SIZE = 5;
constexpr float HALO_LIFESPAN = 1.5f;
constexpr float HALO_FADE_IN = 0.1f;
constexpr float HALO_FADE_OUT = 0.2f;
/// The chest stands a little above the tile's middle, the countdown in the window's lower part.
constexpr double CHEST_ABOVE_MIDDLE = 8;
// Measured from the tile's middle and multiplied by the scale where they are used, like the other
// offsets here.
constexpr double COUNTDOWN_BELOW_MIDDLE = 34;
constexpr double COUNTDOWN_HEIGHT = 24;
constexpr double DESCRIPTION_GAP = 2;
constexpr Rgb LABEL_TOP = 0xFFFFFF;
constexpr Rgb LABEL_BOTTOM = 0xFFE8A0;
constexpr Rgb DESCRIPTION_SHADE = 0x1B4A0A;

// The position is that of the picture's middle, in the coordinates of whatever parent it is added
// to. Touches are switched off so that the picture does not take presses meant for the tile under
// it.
std::shared_ptr<Image> centred(std::shared_ptr<Texture> texture, float x, float y) {
    auto image = centredPicture(std::move(texture));
    image->setPosition(x, y);
    image->setTouchable(false);
    return image;
}

/// The offers' names: bold, white to pale gold, over a soft shadow.
GradientTextLook labelLook(double sf) {
    // Size and shadow are cut to whole pixels after scaling: at a scale of 1.5 the size is 36 and
    // the shadow's reach 3. Below a scale of 0.5 the reach becomes 0.
    GradientTextLook look;
    look.size = truncateToInt(FreeCoinsPopup::LABEL_SIZE * sf);
    look.colors = {LABEL_TOP, LABEL_BOTTOM};
    look.gradRotation = 90;
    look.bold = true;
    const auto reach = static_cast<float>(truncateToInt(2 * sf));
    look.filters = {DropShadowFilter{reach, 90, 0x0A0202, 0.6f, reach, reach}};
    return look;
}

}  // namespace

// The true marks the popup as mediated, which is why no button gets a listener in this class.
const PopupClass FreeCoinsPopup::CLASS{"app.views.common.popups.freecoins::FreeCoinsPopup", &AbstractPopup::CLASS, true,
                                       &makePopup<FreeCoinsPopup>};

// The social bonus and the invite offer are optional: where they are not registered the popup
// still opens, and their prizes read 0.
FreeCoinsPopup::FreeCoinsPopup(const SharedPopupOptions& options)
    : AbstractPopup(CLASS, options),
      _controller(this, "FreeCoinsController"),
      _socialBonus(this, "BenefitsOfFacebookController", InjectNeed::IfRegistered),
      _inviteOffer(this, "MessageCenter", InjectNeed::IfRegistered),
      _random(this) {}

FreeCoinsPopup::~FreeCoinsPopup() = default;

void FreeCoinsPopup::postConstruct() {
    AbstractPopup::postConstruct();
    const double sf = *_sf;
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    const auto pictures = atlas(AtlasEnum::FREE_COINS_POPUP);
    // Both atlases are checked here once; the build methods below use them without asking again,
    // so they must not be called before this point.
    if (!permanent || !pictures) return;

    auto backdrop = std::make_shared<Container>();
    PANEL.addTo(*backdrop, *permanent, *_textureUtil, sf);
    auto title = centredImage(_textsFactory->createPopupTitleGold(TITLE, TITLE_SIZE),
                              static_cast<float>((-HEIGHT / 2.0 + TITLE_TOP) * sf));
    backdrop->addChild(title);

    // Three equal columns between the side margins, the offers centred in them a little below the middle.
    const double column = (WIDTH - 2 * SIDE_MARGIN) / 3.0;
    // Index 1 is the middle column at x 0. At a scale of 1 a column is (600 - 100) / 3 = 166.67
    // wide, so the outer offers stand at -166 and 166, and the separators halfway, at -83 and 83.
    const auto columnX = [&](int index) { return static_cast<float>(truncateToInt((column * (index - 1)) * sf)); };
    const auto y = static_cast<float>(truncateToInt(OFFERS_BELOW_MIDDLE * sf));
    for (int gap = 0; gap < 2; ++gap) {
        auto separator = centred(pictures->texture("separator"), (columnX(gap) + columnX(gap + 1)) / 2, y);
        backdrop->addChild(separator);
        _separators.push_back(separator);
    }
    // The backdrop is flattened once its last child is in. Tiles, captions and prizes change
    // later, so they are added to the popup itself and not to the backdrop.
    backdrop->flatten();
    addChild(backdrop);

    buildCollect(columnX(0), y);
    buildConnectInvite(columnX(1), y);
    buildWatch(columnX(2), y);

    _closeBtn = UiFactory::createGreenCloseButton(*permanent, sf);
    PANEL.placeCloseButton(*this, _closeBtn, sf);
    // These come last because updateStatus checks the collect button alone and then uses the other
    // tiles' dims and buttons too. The mode of the middle offer is not chosen here: until
    // setInviteMode is called, the CONNECT and INVITE parts lie over each other.
    updateStatus();
    updateCollectionButtonTimer();
}

// Creates the tile and its caption and adds both to the popup, but hands the dim back through the
// reference without adding it. The caller must add it to the tile after the tile's pictures, or
// they would be drawn over it. labelImage may be null; it is for a caller that needs to hide the
// caption later.
std::shared_ptr<AnimatedZoneButton> FreeCoinsPopup::makeTile(float x, float y, const std::string& label,
                                                             std::shared_ptr<Quad>& dim,
                                                             std::shared_ptr<DisplayObject>* labelImage) {
    const auto pictures = atlas(AtlasEnum::FREE_COINS_POPUP);
    const double sf = *_sf;
    const auto face = pictures->texture("proposition-bg");
    auto tile = std::make_shared<AnimatedZoneButton>(face, face, *_juggler, std::nullopt, true, 1.0f);
    // With the pivot in the middle, x and y name the tile's centre, while elements inside it are
    // still placed from its top left corner. That is why they use half the width and height as the
    // middle.
    tile->setPivot(tile->width() / 2, tile->height() / 2);
    tile->setPosition(x, y);
    addChild(tile);

    // A tile 100 wide gets a dim of 64, cut down from 64.5.
    dim = std::make_shared<Quad>(static_cast<float>(truncateToInt(tile->width() * DIM_WIDTH_SHARE)),
                                 static_cast<float>(truncateToInt(tile->height() * DIM_HEIGHT_SHARE)), 0x000000);
    dim->setAlpha(DIM_ALPHA);
    dim->setPivot(dim->width() / 2, dim->height() / 2);
    dim->setPosition(tile->width() / 2, tile->height() / 2);
    dim->setTouchable(false);

    auto caption = centredPicture(_textureUtil->createGradientedText(label, labelLook(sf)));
    // The caption's pivot is its middle, so half of its own height is added to half of the tile's
    // before the gap.
    caption->setPosition(x, y - tile->height() / 2 - caption->height() / 2 - static_cast<float>(LABEL_GAP * sf));
    caption->setTouchable(false);
    addChild(caption);
    if (labelImage != nullptr) *labelImage = caption;
    return tile;
}

std::shared_ptr<FreeCoinsPrize> FreeCoinsPopup::makePrize(int amount, float x, float y) {
    const auto pictures = atlas(AtlasEnum::FREE_COINS_POPUP);
    const double sf = *_sf;
    auto prize = std::make_shared<FreeCoinsPrize>(amount, pictures->texture("horizontal-coin"),
                                                  _assetManager->getBitmapFont(AtlasEnum::END_GAME_FONT), sf);
    // The tile itself is not passed in, so its half height comes from the texture of its face. At
    // a scale of 1, a face 100 high at y 20 puts the prize at 20 + 50 + 16 = 86.
    const float tileHalf = pictures->texture("proposition-bg")->height() / 2;
    prize->setPosition(x, y + tileHalf + static_cast<float>(PRIZE_GAP * sf));
    addChild(prize);
    return prize;
}

void FreeCoinsPopup::buildCollect(float x, float y) {
    const auto pictures = atlas(AtlasEnum::FREE_COINS_POPUP);
    const double sf = *_sf;
    _collectBtn = makeTile(x, y, "COLLECT", _collectDim, nullptr);
    const float middleX = _collectBtn->width() / 2;
    const float chestY = _collectBtn->height() / 2 - static_cast<float>(CHEST_ABOVE_MIDDLE * sf);
    // Both chests stand on the same spot, and showReady makes one of them visible at a time.
    _chestClosed = centred(pictures->texture("chest-closed"), middleX, chestY);
    _chestOpen = centred(pictures->texture("chest-open"), middleX, chestY);
    _collectBtn->addElement(_chestClosed);
    _collectBtn->addElement(_chestOpen);
    // The halos take their place and spread from the open chest, so it has to exist by now. They
    // are added after the chests and before the countdown, which keeps the digits in front.
    buildHalos();
    // Without the font there is no countdown and _countdown stays null; the methods that update it
    // check for that.
    if (auto font = _assetManager->getBitmapFont(AtlasEnum::FACEBOOK_NAMES_FONT)) {
        const float width = _collectBtn->width() * DIM_WIDTH_SHARE;
        _countdown = std::make_shared<BitmapFontTextField>(width, static_cast<float>(COUNTDOWN_HEIGHT * sf), "", std::move(font),
                                                           static_cast<float>(COUNTDOWN_SIZE * sf));
        _countdown->setHAlign(TextAlign::Center);
        _countdown->setVAlign(VerticalAlign::Center);
        _countdown->setPivot(width / 2, _countdown->height() / 2);
        _countdown->setPosition(middleX, _collectBtn->height() / 2 + static_cast<float>(COUNTDOWN_BELOW_MIDDLE * sf));
        _countdown->setTouchable(false);
        _collectBtn->addElement(_countdown);
    }
    // Added last, so that it darkens the chest, the halos and the countdown together.
    _collectBtn->addElement(_collectDim);
    _collectPrize = makePrize(_controller->coinBonusAmount(), x, y);
}

void FreeCoinsPopup::buildHalos() {
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    _halos = makePresetEmitter(*_assetManager, HALO_PRESET, permanent->find("halo"), *_juggler, *_random);
    // An emitter that could not be made leaves the offer without halos; showReady and preDestroy
    // allow for a null one.
    if (!_halos || !_chestOpen) return;
    const auto sf = static_cast<float>(*_sf);
    ParticleConfig& config = _halos->config();
    config.maxParticles = HALO_PARTICLES;
    // The preset's own speed is kept as the base: 100 becomes 20 at a scale of 1. The zero beside
    // it, as in the settings below, removes the random variation.
    config.speed = {config.speed.value * HALO_SPEED_SHARE * sf, 0};
    config.sourcePositionVariance = {_chestOpen->width() / 4, _chestOpen->height() / 4};
    config.startSize = {HALO_START_SIZE * sf, 0};
    config.finishSize = {HALO_END_SIZE * sf, 0};
    // Y grows downwards, so -90 degrees sends the particles straight up.
    config.angle = {-90, 0};
    config.lifespan = {HALO_LIFESPAN, 0};
    config.fadeInTime = HALO_FADE_IN;
    config.fadeOutTime = HALO_FADE_OUT;
    // Ordinary alpha blending, so the halos cover what is behind them by their opacity instead of
    // adding light to it.
    config.blendFuncSource = ParticleConfig::BLEND_SRC_ALPHA;
    config.blendFuncDestination = ParticleConfig::BLEND_ONE_MINUS_SRC_ALPHA;
    _halos->setPosition(_chestOpen->x(), _chestOpen->y());
    _halos->setTouchable(false);
    _collectBtn->addElement(_halos);
    // Emission starts even if the bonus is not ready; showReady merely hides the emitter until it
    // is.
    _halos->start();
}

void FreeCoinsPopup::buildConnectInvite(float x, float y) {
    const auto pictures = atlas(AtlasEnum::FREE_COINS_POPUP);
    const double sf = *_sf;
    _connectInviteBtn = makeTile(x, y, "CONNECT", _connectInviteDim, &_connectLabel);
    // Both names exist; the mode shows one of them.
    _inviteLabel = centredPicture(_textureUtil->createGradientedText("INVITE", labelLook(sf)));
    // INVITE is centred on the same point as CONNECT, so switching the mode does not move the
    // name.
    _inviteLabel->setPosition(_connectLabel->x(), _connectLabel->y());
    _inviteLabel->setTouchable(false);
    addChild(_inviteLabel);
    _connectInviteBtn->addElement(
        centred(pictures->texture("facebook-big-icon"), _connectInviteBtn->width() / 2, _connectInviteBtn->height() / 2));
    _connectInviteBtn->addElement(_connectInviteDim);
    _connectPrize = makePrize(_socialBonus ? _socialBonus->facebookLoginBonus() : 0, x, y);
    _invitePrize = makePrize(_inviteOffer ? _inviteOffer->inviteReward() : 0, x, y);
    // Each line is placed by its middle. The next one goes down by the line's height plus the gap:
    // 20 high at a scale of 1 means a step of 22.
    float lineY = _invitePrize->y() + static_cast<float>(PRIZE_GAP * sf);
    for (const char* line : {"FOR EVERY FRIEND", "THAT JOINS"}) {
        auto text = centredPicture(_textsFactory->createOrangeGradientedFigure(line, DESCRIPTION_SIZE, DESCRIPTION_SHADE));
        text->setPosition(x, lineY);
        text->setTouchable(false);
        addChild(text);
        _inviteDescription.push_back(text);
        lineY += text->height() + static_cast<float>(DESCRIPTION_GAP * sf);
    }
}

void FreeCoinsPopup::buildWatch(float x, float y) {
    const auto pictures = atlas(AtlasEnum::FREE_COINS_POPUP);
    _watchBtn = makeTile(x, y, "WATCH", _watchDim, nullptr);
    _watchBtn->addElement(centred(pictures->texture("play-movie-icon"), _watchBtn->width() / 2, _watchBtn->height() / 2));
    _watchBtn->addElement(_watchDim);
    _watchPrize = makePrize(_controller->advertiseReward(), x, y);
}

void FreeCoinsPopup::preDestroy() {
    // The emitter is stopped before the popup lets go of it, while the rest of the popup still
    // exists.
    if (_halos) _halos->stop(true);
    _halos.reset();
    _countdown.reset();
    _collectPrize.reset();
    _connectPrize.reset();
    _invitePrize.reset();
    _watchPrize.reset();
    _inviteDescription.clear();
    _separators.clear();
    AbstractPopup::preDestroy();
}

void FreeCoinsPopup::updateStatus() {
    if (!_collectBtn) return;
    // WATCH stays pressable when dimmed: a press without a video is still counted.
    _watchDim->setVisible(!_controller->isAdvertiseVideoEnable());
    // This is the controller's switch for the offer, not the countdown: time still running neither
    // disables nor dims the tile here.
    const bool collect = _controller->coinBonusEnabled();
    _collectBtn->setEnabled(collect);
    _collectDim->setVisible(!collect);
    const bool connect = _controller->facebookButtonEnabled();
    _connectInviteBtn->setEnabled(connect);
    _connectInviteDim->setVisible(!connect);
}

void FreeCoinsPopup::updateCollectionButtonTimer(bool isNeedUpdatePrice) {
    if (!_collectBtn) return;
    if (isNeedUpdatePrice && _collectPrize) _collectPrize->setAmount(_controller->coinBonusAmount());
    const int secondsLeft = _controller->bonusSecLeftToCollect();
    // Zero and negative values both count as ready. The countdown is then hidden and keeps its
    // last text, so the conversion to unsigned below sees positive seconds only.
    showReady(secondsLeft <= 0);
    if (secondsLeft > 0 && _countdown)
        _countdown->setText(GuiUtil::convertTimerHMS(static_cast<std::uint32_t>(secondsLeft), ":", ":", ""));
}

void FreeCoinsPopup::showReady(bool ready) {
    // The open chest and the halos go together against the closed chest and the countdown, so the
    // two sets are never shown at once.
    _chestOpen->setVisible(ready);
    if (_halos) _halos->setVisible(ready);
    _chestClosed->setVisible(!ready);
    if (_countdown) _countdown->setVisible(!ready);
}

void FreeCoinsPopup::setInviteMode(bool isGuest) {
    // A call before the tiles are built has no effect and is not remembered, so the mode must be
    // set after postConstruct.
    if (!_connectInviteBtn) return;
    _connectLabel->setVisible(isGuest);
    _connectPrize->setVisible(isGuest);
    _inviteLabel->setVisible(!isGuest);
    _invitePrize->setVisible(!isGuest);
    for (const auto& line : _inviteDescription) line->setVisible(!isGuest);
}

}  // namespace rez
