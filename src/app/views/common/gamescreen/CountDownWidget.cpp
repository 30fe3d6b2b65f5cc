/*
 * Draws a strip with a title and a two-digit count, and lowers the count once a second on the
 * frame clock. The number to show next and the number shown are held apart from the text field, so
 * the count can be set before the strip is built. run() and setStartTime() both show their first
 * value through step(), the same method that each tick calls. The text is centred again after each
 * change.
 */
#include "app/views/common/gamescreen/CountDownWidget.hpp"

#include <fmt/format.h>

#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/GradientTextLabel.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

namespace {

// Design pixels from the strip's top edge to the top of the title and of the digits.
constexpr double TITLE_TOP = 4;
constexpr double DIGITS_TOP = 32;

// Sizes are cut to whole pixels: 23 at a scale of 1.5 is 34.5 and becomes 34.
GradientTextLook lettering(double sf, double size, std::vector<Rgb> colours) {
    GradientTextLook look;
    look.font = "primary";
    look.size = truncateToInt(size * sf);
    look.colors = std::move(colours);
    look.gradRotation = 90;
    look.bold = true;
    const auto blur = static_cast<float>(truncateToInt(3 * sf));
    look.filters = {DropShadowFilter{static_cast<float>(truncateToInt(2 * sf)), 90, 0x0A0202, 0.6f, blur, blur}};
    return look;
}

}  // namespace

CountDownWidget::CountDownWidget(std::string viewToken) : AbstractWidget(std::move(viewToken)) {}

CountDownWidget::~CountDownWidget() = default;

void CountDownWidget::postConstruct() {
    AbstractWidget::postConstruct();
    const double sf = *_sf;
    const auto atlas = _assetManager->getTextureAtlas(AtlasEnum::CARDS_AND_COMMONS);
    if (!atlas) return;

    _background = std::make_shared<Image>(atlas->texture("end-timer-bg"));
    addChild(_background);
    _title = std::make_shared<Image>(_textureUtil->createGradientedText("Game Ends", lettering(sf, 20, {0xFFFFFF, 0xE8C6FF})));
    _title->setPosition(truncateToInt((_background->width() - _title->width()) / 2), static_cast<float>(TITLE_TOP * sf));
    addChild(_title);
    // Made from the value last shown, so a start time set before the build appears here.
    _digits = UpdatableTextField::make<GradientTextLabel>(viewToken(), _assetManager.get(), fmt::format("{:02}", _shown),
                                                          lettering(sf, 23, {0xFFD9A0, 0xE8341C}));
    _digits->setY(static_cast<float>(DIGITS_TOP * sf));
    addChild(_digits);
    showCount();
    // The pivot is at the middle of the top edge, so the strip's x is its centre and its y is its
    // top.
    setPivot(_background->width() / 2, 0);
}

void CountDownWidget::preDestroy() {
    stop();
    AbstractWidget::preDestroy();
    _background.reset();
    _title.reset();
    _digits.reset();
}

void CountDownWidget::setStartTime(int seconds) {
    _startTime = seconds;
    _count = seconds;
    step();
}

void CountDownWidget::run() {
    // A count still running is cancelled first; otherwise two repeating calls would both lower the
    // same number.
    stop();
    _count = _startTime;
    step();
    // The start value is shown before the first tick, so as many ticks as seconds end on zero:
    // from 3, "03" shows at once, then 02, 01 and 00 after one, two and three seconds. A start of
    // zero or less schedules nothing.
    if (_startTime > 0 && _juggler) _ticks = _juggler->repeatCall(*this, 1, _startTime, [this] { step(); });
}

void CountDownWidget::stop() {
    if (_juggler) _juggler->remove(_ticks);
    _ticks = {};
}

bool CountDownWidget::running() const { return _ticks.active(); }

std::string CountDownWidget::shownText() const { return _digits ? _digits->text() : std::string(); }

void CountDownWidget::step() {
    // The old value is shown and the lowered one kept for the next step: with 11, the strip shows
    // 11 and _count becomes 10.
    _shown = _count--;
    showCount();
}

void CountDownWidget::showCount() {
    if (!_digits || !_background) return;
    // Two digits are the least, not the most: 5 gives "05" and 120 stays "120".
    _digits->setText(fmt::format("{:02}", _shown));
    _digits->setX(truncateToInt((_background->width() - _digits->width()) / 2));
}

}  // namespace rez
