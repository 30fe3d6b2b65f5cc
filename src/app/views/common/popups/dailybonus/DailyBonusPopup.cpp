/*
 * Builds the daily bonus panel in postConstruct: an inert backdrop with the title, a tile with the
 * coins on offer and a button to collect them. Amount and picture are read from the stats model
 * once, at that moment, and the texts come from the controller. The class only shows: it credits
 * nothing and puts no listener on the button.
 */
#include "app/views/common/popups/dailybonus/DailyBonusPopup.hpp"

#include "app/controllers/DailyBonusController.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/rewards/RewardForCollectionItem.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/utils/common/TextureUtil.hpp"
#include "platform/vo/DailyBonusVO.hpp"

namespace rez {

namespace {

constexpr double LIGHT_SHARE = 0.8;
constexpr Rgb LIGHT = 0xDFA1FF;
constexpr std::string_view COINS_CLASS = "coins";
// Design pixels from the panel's edges.
constexpr double TITLE_TOP = 26;
constexpr double COLLECT_ABOVE_BOTTOM = 52;
/// The reward's picture stands a little above the middle, so its coins clear the button.
constexpr double REWARD_ABOVE_MIDDLE = 12;

}  // namespace

const PopupClass DailyBonusPopup::CLASS{"app.views.common.popups.dailybonus::DailyBonusPopup", &AbstractPopup::CLASS, true,
                                        &makePopup<DailyBonusPopup>};

DailyBonusPopup::DailyBonusPopup(const SharedPopupOptions& options)
    : AbstractPopup(CLASS, options), _controller(this, "DailyBonusController"), _stats(this, "StatsModel") {}

DailyBonusPopup::~DailyBonusPopup() = default;

void DailyBonusPopup::postConstruct() {
    AbstractPopup::postConstruct();
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    // Without the atlas nothing is built, and the tile and the button stay null.
    if (!permanent) return;
    const double sf = *_sf;

    // Panel, light and title share one container, so a single call takes all three out of touch
    // handling. It is added first and therefore lies behind the tile and the button.
    auto backdrop = std::make_shared<Container>();
    backdrop->addChild(UiFactory::createPurplePopupBkg(*permanent, DEFAULT_WIDTH, DEFAULT_HEIGHT, sf));
    backdrop->addChild(centredPicture(_textureUtil->createEllipseTexture(truncateToInt(LIGHT_SHARE * DEFAULT_WIDTH * sf),
                                                                         truncateToInt(LIGHT_SHARE * DEFAULT_HEIGHT * sf),
                                                                         {LIGHT, LIGHT}, 0, 0, {0.45f, 0.0f}, {0, 255})));
    // The popup's origin is its middle, so the top edge is at minus half the height and the title
    // hangs 26 design pixels below it.
    backdrop->addChild(centredImage(_textsFactory->createHeaderText(_controller->dailyBotusText(), sf),
                                    static_cast<float>(truncateToInt((-DEFAULT_HEIGHT / 2.0 + TITLE_TOP) * sf))));
    backdrop->setTouchable(false);
    addChild(backdrop);

    const auto& bonus = _stats->dailyBonus();
    // With no bonus in the model the tile still appears, showing 0 and the controller's default
    // picture. A bonus without a picture name keeps its amount and takes that same default.
    _bonusAmount = bonus ? bonus->dailyBonusAmount : 0;
    const std::string picture = bonus && !bonus->image.empty() ? bonus->image : std::string(DailyBonusController::REWARD_PICTURE);
    _rewardIcon = std::make_shared<RewardForCollectionItem>(viewToken(), picture, std::string(COINS_CLASS), _bonusAmount);
    _rewardIcon->setY(static_cast<float>(truncateToInt(-REWARD_ABOVE_MIDDLE * sf)));
    addChild(_rewardIcon);

    _collectBtn = _uiFactory->createGreenBrickButton(*permanent, _controller->collectBntText(), COLLECT_WIDTH, sf);
    // Counted up from the bottom edge, which is half the height below the origin.
    _collectBtn->setY(static_cast<float>(truncateToInt((DEFAULT_HEIGHT / 2.0 - COLLECT_ABOVE_BOTTOM) * sf)));
    addChild(_collectBtn);
}

void DailyBonusPopup::preDestroy() {
    // The base class tears down while the button and the tile are still held; they are released
    // afterwards.
    AbstractPopup::preDestroy();
    _collectBtn.reset();
    _rewardIcon.reset();
}

}  // namespace rez
