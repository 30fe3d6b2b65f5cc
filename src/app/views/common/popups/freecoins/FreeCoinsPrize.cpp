/*
 * Builds a small label from a coin picture and a figure, each made only when its texture or font
 * is given. The constructor makes the parts, then `setAmount` writes the figure and calls
 * `layout`, because the row's width follows the text.
 */
#include "app/views/common/popups/freecoins/FreeCoinsPrize.hpp"

#include <string>

#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/BitmapFontTextField.hpp"

namespace rez {

namespace {

/// The amount is set at this share of the font's own size.
constexpr float FONT_SHARE = 0.5f;
// `text` returns a reference, so the empty answer needs a string that outlives the call.
const std::string NO_TEXT;

}  // namespace

FreeCoinsPrize::FreeCoinsPrize(int amount, std::shared_ptr<Texture> coin, std::shared_ptr<BitmapFont> font, double sf) : _sf(sf) {
    if (coin) {
        _coin = std::make_shared<Image>(std::move(coin));
        addChild(_coin);
    }
    if (font) {
        // The size is read before the font is moved into the field.
        const float size = font->size() * FONT_SHARE;
        _text = std::make_shared<BitmapFontTextField>(0, 0, "", std::move(font), size);
        _text->setAutoSize(TextAutoSize::Both);
        addChild(_text);
    }
    setTouchable(false);
    setAmount(amount);
}

FreeCoinsPrize::~FreeCoinsPrize() = default;

void FreeCoinsPrize::setAmount(int amount) {
    _amount = amount;
    if (_text) _text->setText(amount > 0 ? std::to_string(amount) : std::string());
    layout();
}

const std::string& FreeCoinsPrize::text() const { return _text ? _text->text() : NO_TEXT; }

void FreeCoinsPrize::layout() {
    const float coinWidth = _coin ? _coin->width() : 0;
    const float textWidth = _text && !_text->text().empty() ? _text->width() : 0;
    // The gap counts only between two visible parts, so a lone coin stays centred. At scale 1, a
    // coin 20 wide and a figure 36 wide make 60: the coin starts at -30, the figure at -6.
    const float gap = textWidth > 0 && coinWidth > 0 ? static_cast<float>(GAP * _sf) : 0;
    const float whole = coinWidth + gap + textWidth;
    // The pair is centred on the label's origin, the coin and the figure sharing one middle line.
    if (_coin) _coin->setPosition(-whole / 2, -_coin->height() / 2);
    if (_text) _text->setPosition(-whole / 2 + coinWidth + gap, -_text->height() / 2);
}

void FreeCoinsPrize::dispose() {
    if (disposed()) return;
    _text.reset();
    _coin.reset();
    Container::dispose();
}

}  // namespace rez
