#pragma once

#include <memory>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/geom/Geometry.hpp"
#include "platform/vo/MatchAward.hpp"

namespace rez {

class BitmapFont;
class BitmapFontTextField;
class CollectionItem;
class CollectionRewardIcon;
class EndGameSequence;
class Image;
class ThreeSlice;

/// The purple bar of a result scene: the XP and coin figures in their boxes with their symbols, the location's
/// XP bonus under the XP box and the icon of the item won in the match. The bar is centred on its own middle and
/// as wide as the screen; its scene moves it and counts its figures.
class ResultBar final : public AbstractWidget {
public:
    /// Lengths in design pixels.
    static constexpr double BOX_CUT = 35;
    static constexpr double BOX_MIDDLE = 2;
    static constexpr double BOX_CHAR_WIDTH = 25;
    static constexpr double BOX_PADDING = 70;
    static constexpr double BOX_RISE = 3;
    static constexpr double FIGURE_DROP = 2;
    static constexpr double BONUS_TITLE_DROP = 80;
    static constexpr double BONUS_VALUE_DROP = 105;
    static constexpr double BONUS_SIZE = 24;
    static constexpr float COIN_BOX_AT = 0.52f;
    static constexpr float COIN_SYMBOL_AT = 0.56f;
    static constexpr float ITEM_AT = 0.1f;

    /// The width of a figure's box: one character more than its final total, and the padding.
    static double boxWidth(int total);

    /// The boxes are sized for the award's totals; `xpMultiplier` is the location's, `item` the one won, if any.
    ResultBar(std::string viewToken, EndGameSequence& scene, MatchAward award, double xpMultiplier,
              std::shared_ptr<CollectionItem> item);
    ~ResultBar() override;

    /// Draws the bar as wide as the screen.
    void postConstruct() override;
    void preDestroy() override;

    /// The figures: above 0 they read "+" and the number.
    int xp() const { return _xp; }
    void setXp(int value);
    int coins() const { return _coins; }
    void setCoins(int value);
    /// The same, as the counting tweens drive them.
    double xpValue() const { return _xp; }
    void setXpValue(double value);
    double coinsValue() const { return _coins; }
    void setCoinsValue(double value);
    /// Both figures shown or not, at once.
    void setFiguresAlpha(float alpha);

    float barHeight() const { return _barHeight; }

    // The results screen's sub-steps, each signalling its scene once.
    void showSights();
    void showSightsComplete();
    void showItem();
    void showItemComplete();
    void showBonus();
    void showBonusComplete();

    /// The middle of a figure on the stage.
    Point xpFigureGlobal() const;
    Point coinsFigureGlobal() const;
    /// The middle of the XP figure in the scene's space.
    Point xpFigureInScene() const;

    const std::shared_ptr<BitmapFontTextField>& xpFigure() const { return _xpText; }
    const std::shared_ptr<BitmapFontTextField>& coinsFigure() const { return _coinsText; }
    const std::shared_ptr<Image>& bonusTitle() const { return _bonusTitle; }
    const std::shared_ptr<Image>& bonusValue() const { return _bonusValue; }
    const std::shared_ptr<ThreeSlice>& xpBox() const { return _xpBox; }
    const std::shared_ptr<ThreeSlice>& coinsBox() const { return _coinsBox; }
    const std::shared_ptr<CollectionRewardIcon>& itemIcon() const { return _itemIcon; }

private:
    std::shared_ptr<ThreeSlice> makeBox(double width);
    std::shared_ptr<BitmapFontTextField> makeFigure(const ThreeSlice& box);
    void showFigure(BitmapFontTextField& figure, int value);
    float xpSymbolRestX() const;
    float coinsSymbolRestX() const;

    EndGameSequence& _scene;
    MatchAward _award;
    double _xpMultiplier;
    std::shared_ptr<CollectionItem> _item;
    float _width = 0;
    float _barHeight = 0;
    int _xp = 0;
    int _coins = 0;
    std::shared_ptr<BitmapFont> _font;
    std::shared_ptr<ThreeSlice> _xpBox;
    std::shared_ptr<ThreeSlice> _coinsBox;
    std::shared_ptr<Image> _xpSymbol;
    std::shared_ptr<Image> _coinsSymbol;
    std::shared_ptr<BitmapFontTextField> _xpText;
    std::shared_ptr<BitmapFontTextField> _coinsText;
    std::shared_ptr<Image> _bonusTitle;
    std::shared_ptr<Image> _bonusValue;
    std::shared_ptr<CollectionRewardIcon> _itemIcon;
};

}  // namespace rez
