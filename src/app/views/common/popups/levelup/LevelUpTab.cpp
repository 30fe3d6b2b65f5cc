/*
 * Builds one reward line around its own middle: build places the plate, the glow and the icon,
 * then one of two factories lays words in the strip left of the icon. That order is needed,
 * because the strip's bounds are read off the plate and the icon. Words are added last and so are
 * drawn over the rest. The glow starts fully transparent and is reached through glow().
 */
#include "app/views/common/popups/levelup/LevelUpTab.hpp"

#include "engine/display/Image.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/BitmapFontTextField.hpp"

namespace rez {

namespace {

constexpr double ICON_MARGIN = 15;
/// The words keep this far from the plate's rim and from the icon.
constexpr double WORDS_MARGIN = 14;
constexpr double WORDS_SIZE = 20;
/// One line's room: a caption too long for the tab is set smaller, never on two lines.
constexpr double WORDS_HEIGHT = 30;
/// "COIN BONUS:" ends at this share of the plate's width, counted from its left edge.
constexpr double COINS_CAPTION_SHARE = 0.55;
/// The space between "COIN BONUS:" and the amount.
constexpr double COINS_GAP = 8;
constexpr const char* COINS_CAPTION = "COIN BONUS:";

std::shared_ptr<BitmapFontTextField> words(float width, float height, const std::string& text,
                                           const std::shared_ptr<BitmapFont>& font, float size, TextAlign align) {
    auto field = std::make_shared<BitmapFontTextField>(width, height, text, font, size, 0xFFFFFF);
    field->setHAlign(align);
    field->setVAlign(VerticalAlign::Center);
    field->setAutoScale(true);
    field->setTouchable(false);
    return field;
}

}  // namespace

// Leaves the tab without plate or icon. The helpers for the words' bounds dereference both, so the
// factories call build before anything else.
LevelUpTab::LevelUpTab() = default;

LevelUpTab::~LevelUpTab() = default;

std::shared_ptr<LevelUpTab> LevelUpTab::withCaption(const Looks& looks, std::shared_ptr<Texture> icon,
                                                    const std::string& caption) {
    auto tab = std::make_shared<LevelUpTab>();
    tab->build(looks, std::move(icon));
    // Centred in the room the icon leaves, which a long caption needs whole.
    const float left = tab->wordsLeft();
    auto field = words(tab->wordsRight() - left, tab->wordsHeight(), caption, looks.wordsFont,
                       static_cast<float>(WORDS_SIZE * looks.sf), TextAlign::Center);
    field->setPosition(left, -field->boxHeight() / 2);
    tab->addChild(field);
    return tab;
}

std::shared_ptr<LevelUpTab> LevelUpTab::withCoins(const Looks& looks, std::shared_ptr<Texture> icon, std::int32_t amount) {
    auto tab = std::make_shared<LevelUpTab>();
    tab->build(looks, std::move(icon));
    const float height = tab->wordsHeight();
    const float left = tab->wordsLeft();
    // The share counts from the left edge while x counts from the middle: a plate 200 wide gives
    // -100 + 110 = 10.
    const float split = static_cast<float>(-tab->_plate->width() / 2 + COINS_CAPTION_SHARE * tab->_plate->width());
    // Half the gap goes to each side of the split: at sf 1 the caption ends at 10 - 4 = 6 and the
    // amount begins at 14.
    const auto gap = static_cast<float>(COINS_GAP * looks.sf / 2);
    auto caption = words(split - gap - left, height, COINS_CAPTION, looks.wordsFont, static_cast<float>(WORDS_SIZE * looks.sf),
                         TextAlign::Right);
    caption->setPosition(left, -height / 2);
    tab->addChild(caption);

    const float figureLeft = split + gap;
    auto figure = words(tab->wordsRight() - figureLeft, height, std::to_string(amount), looks.figureFont, 0, TextAlign::Left);
    figure->setPosition(figureLeft, -height / 2);
    tab->addChild(figure);
    return tab;
}

void LevelUpTab::build(const Looks& looks, std::shared_ptr<Texture> icon) {
    _sf = looks.sf;
    setTouchable(false);
    _plate = std::make_shared<Image>(looks.plate);
    _plate->setPivot(_plate->width() / 2, _plate->height() / 2);
    addChild(_plate);

    _glow = std::make_shared<Image>(looks.glow);
    _glow->setPivot(_glow->width() / 2, _glow->height() / 2);
    _glow->setAlpha(0);
    addChild(_glow);

    _icon = std::make_shared<Image>(std::move(icon));
    _icon->setPivot(_icon->width() / 2, _icon->height() / 2);
    // The icon is placed by its middle, so half its width comes off after the margin: plate 200,
    // icon 40 and sf 1 give 100 - 15 - 20 = 65.
    _icon->setX(static_cast<float>(_plate->width() / 2 - ICON_MARGIN * _sf) - _icon->width() / 2);
    addChild(_icon);
}

float LevelUpTab::wordsLeft() const { return static_cast<float>(-_plate->width() / 2 + WORDS_MARGIN * _sf); }

float LevelUpTab::wordsHeight() const { return static_cast<float>(WORDS_HEIGHT * _sf); }

// Follows the icon's place, so a wider icon narrows the words' room. With the icon at 65 and 40
// wide this is 65 - 20 - 14 = 31.
float LevelUpTab::wordsRight() const { return static_cast<float>(_icon->x() - _icon->width() / 2 - WORDS_MARGIN * _sf); }

}  // namespace rez
