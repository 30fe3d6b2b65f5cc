/*
 * Stretches a plank across the screen and hangs the XP and balance widgets on it, both placed from
 * the plank's half height. The parts are made in postConstruct, which needs the scale, the screen
 * width and the atlas for them; preDestroy lets them go again.
 */
#include "app/views/common/topbar/TopBar.hpp"

#include "app/views/common/topbar/BalanceWidget.hpp"
#include "app/views/common/topbar/XpWidget.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

namespace {

// The plank's ends, in texture pixels at one to the design pixel: a left end and the stretched column.
constexpr double PLANK_END = 10;
constexpr double PLANK_MIDDLE = 9;

}  // namespace

TopBar::TopBar(std::string viewToken) : AbstractWidget(std::move(viewToken)) {}

TopBar::~TopBar() = default;

void TopBar::postConstruct() {
    AbstractWidget::postConstruct();
    const std::shared_ptr<TextureAtlas> atlas = _assetManager->getTextureAtlas(AtlasEnum::PERMANENT_ASSETS);
    // Without the atlas the bar stays empty: both widget getters give null and barHeight() gives
    // 0, so callers have to test for that.
    if (!atlas) return;
    const double sf = *_sf;
    const double width = *_w;

    _background =
        std::make_shared<ThreeSlice>(atlas->texture("top-bar-scalable"), static_cast<float>(truncateToInt(PLANK_END * sf)),
                                     static_cast<float>(truncateToInt(PLANK_MIDDLE * sf)));
    _background->setWidth(static_cast<float>(width));
    addChild(_background);
    const double middle = _background->height() / 2;

    _xpWidget = std::make_shared<XpWidget>(viewToken());
    addChild(_xpWidget);
    // Places are cut to whole pixels. At a width of 1024 the XP widget stands at x 184 (from
    // 184.32) and the balance at 839 (from 839.68); subtracting the rise moves them up.
    _xpWidget->setPosition(static_cast<float>(truncateToInt(width * XP_X)),
                           static_cast<float>(truncateToInt(middle - XP_RISE * sf)));

    _balanceWidget = std::make_shared<BalanceWidget>(viewToken());
    addChild(_balanceWidget);
    _balanceWidget->setPosition(static_cast<float>(truncateToInt(width * BALANCE_X)),
                                static_cast<float>(truncateToInt(middle - BALANCE_RISE * sf)));
}

void TopBar::preDestroy() {
    AbstractWidget::preDestroy();
    _background.reset();
    _xpWidget.reset();
    _balanceWidget.reset();
}

float TopBar::barHeight() const { return _background ? _background->height() : 0.0f; }

}  // namespace rez
