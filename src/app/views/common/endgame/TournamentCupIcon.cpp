/*
 * Builds a cup picture centred on the widget's origin and, below it, a plate with a coin and a
 * prize figure scaled to the space left beside the coin. postConstruct picks the cup first and
 * then calls buildPrize, because the plate hangs from the cup's lower edge. A part whose atlas or
 * texture is absent is left out, and the layout closes up around it. The halos are separate: the
 * owner asks for them through addBubblesAnimation, which sizes the cloud from the cup already
 * built.
 */
#include "app/views/common/endgame/TournamentCupIcon.hpp"

#include <algorithm>

#include "app/animations/BannerParticles.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/common/PresetEmitter.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/utils/common/GuiUtil.hpp"

namespace rez {

namespace {

constexpr std::string_view CUP_PREFIX = "cup-award-";
constexpr std::string_view PLATE = "tournament_final_prize";
constexpr std::string_view PRIZE_COIN = "tournament_prize_coin";
constexpr std::string_view HALO = "halo";

// Design pixels.
constexpr double PLATE_GAP = 12;
constexpr double COIN_INSET = 2;
constexpr double COIN_DROP = 2;
constexpr double FIGURE_GAP = 2;
constexpr double FIGURE_RISE = 2;
constexpr double FIGURE_ROOM = 1;
constexpr double FIGURE_MARGIN = 6;
constexpr double FIGURE_SIZE = 30;
constexpr Rgb FIGURE_SHADE = 0x080213;

// The halos: a soft cloud around the cup that rises slowly and warms as it fades.
constexpr int HALO_PARTICLES = 30;
constexpr float HALO_SPEED_SHARE = 0.2f;
constexpr float HALO_SPREAD = 0.3f;
constexpr double HALO_START_SIZE = 55;
constexpr double HALO_START_VARIANCE = 5;
constexpr double HALO_FINISH_SIZE = 5;
constexpr double HALO_FINISH_VARIANCE = 2;
constexpr float HALO_FADE_IN = 0.1f;
constexpr float HALO_FADE_OUT = 0.2f;
constexpr float HALO_LIFESPAN = 1.5f;

}  // namespace

TournamentCupIcon::TournamentCupIcon(std::string viewToken, bool withBackground)
    : AbstractWidget(std::move(viewToken)),
      _location(this, "MatchManager", &IMatchContext::location),
      _random(this),
      _withBackground(withBackground) {}

TournamentCupIcon::~TournamentCupIcon() = default;

float TournamentCupIcon::px(double designPixels) const { return static_cast<float>(designPixels * *_sf); }

void TournamentCupIcon::postConstruct() {
    AbstractWidget::postConstruct();
    // The cup's texture and the prize amount both come from this one copy, so they describe the
    // same location.
    _selectedLocation = *_location;
    const auto rematch = _assetManager->getTextureAtlas(AtlasEnum::REMATCH_POPUP);
    if (rematch) {
        std::shared_ptr<Texture> cup =
            _selectedLocation ? rematch->texture(std::string(CUP_PREFIX) + _selectedLocation->token()) : nullptr;
        // Reached both without a location and with one whose token has no texture in the atlas.
        if (!cup) cup = rematch->texture(DEFAULT_CUP);
        if (cup) {
            _cupIcon = std::make_shared<Image>(std::move(cup));
            // With the pivot in the centre, half the height is the cup's lower edge, which
            // buildPrize relies on.
            _cupIcon->setPivot(_cupIcon->width() / 2, _cupIcon->height() / 2);
            _cupIcon->setTouchable(false);
            addChild(_cupIcon);
        }
    }
    buildPrize();
}

void TournamentCupIcon::buildPrize() {
    const auto map = _assetManager->getTextureAtlas(AtlasEnum::TOURNAMENT_MAP);
    if (!map) return;
    auto plateTexture = map->texture(PLATE);
    // The plate's measures place everything else, so without its texture there is no coin or
    // figure either.
    if (!plateTexture) return;
    _prizeHolder = std::make_shared<Container>();
    _prizeHolder->setTouchable(false);
    addChild(_prizeHolder);

    _plate = std::make_shared<Image>(std::move(plateTexture));
    _plate->setVisible(_withBackground);
    _prizeHolder->addChild(_plate);
    const float plateWidth = _plate->width();
    const float middle = _plate->height() / 2;

    // Without a coin the figure starts from the inset where the coin would have begun.
    float coinRight = px(COIN_INSET);
    if (auto coinTexture = map->texture(PRIZE_COIN)) {
        _coin = std::make_shared<Image>(std::move(coinTexture));
        _coin->setPosition(px(COIN_INSET), middle + px(COIN_DROP) - _coin->height() / 2);
        _prizeHolder->addChild(_coin);
        coinRight = _coin->x() + _coin->width();
    }

    _textHolder = std::make_shared<Container>();
    _prizeHolder->addChild(_textHolder);
    // Without a location the figure reads 0.
    const int prize = _selectedLocation ? _selectedLocation->gamePrize() : 0;
    _prizeFigure = std::make_shared<Image>(
        _textsFactory->createOrangeGradientedFigure(GuiUtil::commaNum(prize), FIGURE_SIZE, FIGURE_SHADE, 1));
    // As high as the plate allows, then narrow enough to stay between the coin and the plate's right edge.
    const float height = std::max(1.0f, _prizeFigure->height());
    // At a scale factor of 1, a plate 180 by 40, a coin 40 wide and a figure 200 by 50 give 39 /
    // 50 = 0.78 by height. That makes the figure 156 wide against a room of 180 - 40 - 6 = 134, so
    // the scale drops to 134 / 200 = 0.67.
    float scale = (_plate->height() - px(FIGURE_ROOM)) / height;
    const float room = plateWidth - (_coin ? _coin->width() : 0) - px(FIGURE_MARGIN);
    if (_prizeFigure->width() * scale > room) scale = room / std::max(1.0f, _prizeFigure->width());
    _prizeFigure->setScale(scale);
    _textHolder->addChild(_prizeFigure);
    _textHolder->setPosition(coinRight + px(FIGURE_GAP), middle - px(FIGURE_RISE) - _prizeFigure->height() / 2);

    const float cupBottom = _cupIcon ? _cupIcon->height() / 2 : 0;
    // Half the plate's width to the left centres it under the cup. With no cup the plate hangs
    // just the gap below the origin.
    _prizeHolder->setPosition(-plateWidth / 2, cupBottom + px(PLATE_GAP));
}

void TournamentCupIcon::addBubblesAnimation() {
    // A repeated call keeps the running halos. If an earlier call returned without an emitter,
    // this one tries again.
    if (_halos) return;
    const auto permanent = _assetManager->getTextureAtlas(AtlasEnum::PERMANENT_ASSETS);
    if (!permanent) return;
    _halos =
        makePresetEmitter(*_assetManager, AtlasEnum::NOTIFICATION_BUBBLES_PEX, permanent->texture(HALO), *_juggler, *_random);
    if (!_halos) return;
    const auto sf = static_cast<float>(*_sf);
    const float cupWidth = _cupIcon ? _cupIcon->width() : 0;
    const float cupHeight = _cupIcon ? _cupIcon->height() : 0;
    ParticleConfig& config = _halos->config();
    config.maxParticles = HALO_PARTICLES;
    // The preset's own speed is the base: 100 at a scale factor of 2 becomes 100 * 0.2 * 2 = 40,
    // with no variance.
    config.speed = {config.speed.value * HALO_SPEED_SHARE * sf, 0};
    // The cloud grows with the cup: one 200 wide gives a horizontal variance of 60, and no cup
    // gives none.
    config.sourcePositionVariance = {HALO_SPREAD * cupWidth, HALO_SPREAD * cupHeight};
    // Sizes are cut to whole pixels after scaling: at a factor of 1.5, 82.5 becomes 82 and the
    // variance of 7.5 becomes 7.
    config.startSize = {static_cast<float>(truncateToInt(HALO_START_SIZE * sf)),
                        static_cast<float>(truncateToInt(HALO_START_VARIANCE * sf))};
    config.finishSize = {static_cast<float>(truncateToInt(HALO_FINISH_SIZE * sf)),
                         static_cast<float>(truncateToInt(HALO_FINISH_VARIANCE * sf))};
    // Ordinary alpha blending, so overlapping halos cover each other instead of adding up to a
    // brighter spot.
    config.blendFuncSource = ParticleConfig::BLEND_SRC_ALPHA;
    config.blendFuncDestination = ParticleConfig::BLEND_ONE_MINUS_SRC_ALPHA;
    config.startColor = BannerLooks::WHITE;
    config.finishColor = BannerLooks::WARM_END;
    config.fadeInTime = HALO_FADE_IN;
    config.fadeInShare = 0;
    config.fadeOutTime = HALO_FADE_OUT;
    config.fadeOutShare = 0;
    config.lifespan = {HALO_LIFESPAN, 0};
    _halos->setTouchable(false);
    // Behind the cup and its plate.
    addChildAt(_halos, 0);
    _halos->start();
}

void TournamentCupIcon::preDestroy() {
    // The emitter is stopped while it is still held; the references are dropped only after the
    // base has torn down.
    if (_halos) _halos->stop(true);
    AbstractWidget::preDestroy();
    _halos.reset();
    _cupIcon.reset();
    _prizeHolder.reset();
    _textHolder.reset();
    _plate.reset();
    _coin.reset();
    _prizeFigure.reset();
}

}  // namespace rez
