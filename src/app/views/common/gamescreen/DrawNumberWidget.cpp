/*
 * Shows a number on a badge and keeps that number apart from the display objects. setDrawNum()
 * stores the text and draws it only while the badge exists; postConstruct() draws a number that
 * was stored earlier. The text field is made on first use and then reused until preDestroy() drops
 * it with the badge. The number survives that, so it shows again after a rebuild.
 */
#include "app/views/common/gamescreen/DrawNumberWidget.hpp"

#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

namespace {
// The figures sit a little left of and above the badge's middle, in design pixels, where its face is.
constexpr double TEXT_SHIFT_X = -2;
constexpr double TEXT_SHIFT_Y = -1.5;
}  // namespace

DrawNumberWidget::DrawNumberWidget(std::string viewToken) : AbstractWidget(std::move(viewToken)) {}

DrawNumberWidget::~DrawNumberWidget() = default;

void DrawNumberWidget::postConstruct() {
    AbstractWidget::postConstruct();
    const std::shared_ptr<TextureAtlas> atlas = _assetManager->getTextureAtlas(AtlasEnum::CARDS_AND_COMMONS);
    if (!atlas) return;
    _badge = std::make_shared<Image>(atlas->texture("pile-cards-amout-background"));
    _badge->setTouchable(false);
    addChild(_badge);
    setPivot(_badge->width() / 2, _badge->height() / 2);
    // Set only once the badge exists, because showNumber() measures the badge without checking it.
    _built = true;
    if (_number) showNumber();
}

void DrawNumberWidget::preDestroy() {
    _built = false;
    AbstractWidget::preDestroy();
    if (_numberText) _numberText->dispose();
    _numberText.reset();
    _badge.reset();
}

void DrawNumberWidget::setDrawNum(const std::string& number) {
    _number = number;
    if (_built) showNumber();
}

void DrawNumberWidget::showNumber() {
    const double sf = *_sf;
    if (!_numberText) {
        std::shared_ptr<BitmapFont> font = _assetManager->getBitmapFont(AtlasEnum::GAME_INFO_FONT);
        // Without the font no field is made; the number stays stored and the next setDrawNum()
        // tries again.
        if (!font) return;
        _numberText = std::make_shared<BitmapFontTextField>(0, 0, *_number, std::move(font));
        _numberText->setAutoSize(TextAutoSize::Both);
        _numberText->setTouchable(false);
        addChild(_numberText);
        // The vertical place is worked out once, when the field is made.
        _numberText->setY(static_cast<float>((_badge->height() - _numberText->height()) / 2 + TEXT_SHIFT_Y * sf));
    } else {
        _numberText->setText(*_number);
    }
    // Worked out for each number, as its width changes: a badge 60 wide, a text 20 wide and a
    // scale of 2 give 20 - 4 = 16.
    _numberText->setX(static_cast<float>((_badge->width() - _numberText->width()) / 2 + TEXT_SHIFT_X * sf));
}

}  // namespace rez
