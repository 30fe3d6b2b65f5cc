#pragma once

#include <memory>
#include <string>

namespace rez {

class BuyCardsButton;
class BuyJokerButton;
class BuyUndoButton;
class Container;
class DisplayObject;
class DrawNumberWidget;
class Image;
class StreakMeterWidget;
class TextureAtlas;
class TipWidget;
class UndoButton;
class UserProfileWidget;
struct TableScene;

/// The widgets of the table and where they stand: the undo, joker and extra-cards buttons with their glows, the draw
/// counter, both players' profiles, the streak meter and the tip. It makes and places them, and swaps the counter
/// and the extra-cards button as the draw pile runs out; the table decides when.
class TableWidgets {
public:
    TableWidgets(TableScene& scene, Container& view) : _scene(scene), _view(view) {}
    ~TableWidgets();

    /// The token of the screen the widgets belong to, under which their run-time textures are kept and freed with
    /// it: known once the screen is built, since a screen of a derived class has a token of its own.
    void setViewToken(std::string viewToken) { _viewToken = std::move(viewToken); }

    /// The buttons, glows and counter, placed by the draw deck; before anything is in the view.
    void makeButtons(const TextureAtlas& atlas, const DisplayObject* drawDeck);
    /// Both profiles and the streak meter, placed by the background's height.
    void makeProfiles(float backgroundHeight);
    /// The player's profile into the view, placed by its built width; the opponent's too in the live modes.
    void placeProfiles(bool live);
    void makeTip();
    /// The game layer's widgets below the layout layer, in their stacking order.
    void fillBelowLayout(Container& gameHolder, const std::shared_ptr<DisplayObject>& drawDeck,
                         const std::shared_ptr<DisplayObject>& resign) const;
    /// Those between the layout and pile layers.
    void fillBelowPile(Container& gameHolder) const;
    void fillTop(Container& gameHolder) const;

    void addOpponentProfileWidget();
    void setPlayersWidgetsVisible(bool visible) const;
    /// Whether the players' pictures take touches; the opponent's only in the live modes.
    void setPicturesTouchable(bool touchable, bool live) const;
    void addTip() const;
    void updateDrawNum(int count) const;
    void showDrawNum() const;
    void showBuyCardsBtn() const;

    const std::shared_ptr<UndoButton>& undoBtn() const { return _undoBtn; }
    const std::shared_ptr<BuyUndoButton>& buyUndoBtn() const { return _buyUndoBtn; }
    const std::shared_ptr<BuyJokerButton>& buyJokerBtn() const { return _buyJokerBtn; }
    const std::shared_ptr<BuyCardsButton>& buyCardsBtn() const { return _buyCardsBtn; }
    const std::shared_ptr<DrawNumberWidget>& drawNumWidget() const { return _drawNumWidget; }
    const std::shared_ptr<Image>& buyUndoBtnGlow() const { return _buyUndoBtnGlow; }
    const std::shared_ptr<Image>& buyJokerGlow() const { return _buyJokerGlow; }
    const std::shared_ptr<UserProfileWidget>& userProfileDisplay() const { return _userProfile; }
    const std::shared_ptr<UserProfileWidget>& opponentProfileDisplay() const { return _opponentProfile; }
    const std::shared_ptr<StreakMeterWidget>& streakMeter() const { return _streakMeter; }
    const std::shared_ptr<TipWidget>& tipWidget() const { return _tipWidget; }

private:
    TableScene& _scene;
    Container& _view;
    std::string _viewToken;

    std::shared_ptr<UndoButton> _undoBtn;
    std::shared_ptr<BuyUndoButton> _buyUndoBtn;
    std::shared_ptr<BuyJokerButton> _buyJokerBtn;
    std::shared_ptr<BuyCardsButton> _buyCardsBtn;
    std::shared_ptr<DrawNumberWidget> _drawNumWidget;
    std::shared_ptr<Image> _buyUndoBtnGlow;
    std::shared_ptr<Image> _buyJokerGlow;
    std::shared_ptr<UserProfileWidget> _userProfile;
    std::shared_ptr<UserProfileWidget> _opponentProfile;
    std::shared_ptr<StreakMeterWidget> _streakMeter;
    std::shared_ptr<TipWidget> _tipWidget;
};

}  // namespace rez
