#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/managers/ViewManager.hpp"
#include "app/views/common/AbstractScreenView.hpp"
#include "app/views/game/CardDealer.hpp"
#include "app/views/game/CardFlights.hpp"
#include "app/views/game/CardGestures.hpp"
#include "app/views/game/EndGameBanner.hpp"
#include "app/views/game/GoldCardFlights.hpp"
#include "app/views/game/PileArrivals.hpp"
#include "app/views/game/TableScene.hpp"
#include "app/views/game/TableTouches.hpp"
#include "app/views/game/TableWidgets.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "rules/Card.hpp"

namespace rez {

namespace rules {
struct Spread;
}
class CardsFactory;
class CollectionItem;
class IMatchSession;
class IMatchTutorial;
class Image;
class LocationData;
class Random;
class SettingsWidget;
class TableCelebrations;
class TextureAtlas;
class StreakMeterWidget;
class TipWidget;
class ToggleZoneButton;
class TutorialGameScreenHelper;
class UndoButton;
class UserProfileWidget;
class ZoneButton;
struct Touch;

/// The table of a match: the location's background, the draw deck with the draw pile's fan and the open pile, the
/// dealt layout and the buttons of a match. It holds no rule: the game screen's mediator drives it through the
/// operations below, and it reports the player's taps on free cards as bubbling events while it is played.
///
/// Its jobs lie with collaborators: `CardDealer` deals and fans, `PileArrivals` keeps the open pile's order,
/// `CardFlights` flies cards between the piles and the layout, `CardGestures` turns, shakes and marks them,
/// `GoldCardFlights` sends gold cards to the shelves, `TableCelebrations` plays labels, banners, pulses and floating
/// texts, `TableWidgets` makes and places the buttons, profiles and gauge, `TableTouches` hears the taps. Each owns
/// its tweens and calls, so the teardown ends them all and nothing completes afterwards.
class GameScreenView : public AbstractScreenView {
public:
    static const ViewClass CLASS;

    GameScreenView();
    ~GameScreenView() override;

    const ClassDescriptor* classDescriptor() const override { return &CLASS; }
    void postConstruct() override;
    void preDestroy() override;

    // The deal and the cards.
    /// Replaces the previous deal with this spread's.
    void setLayout(const rules::Spread& spread);
    void doPile(int id);
    void drawJoker(int id);
    void moveCardToDraw(int id);
    void moveCardToPile(int id);
    void moveCardToLayout(const rules::Card& record);
    void rearrangePile(const rules::CardList& drawPile);
    void setTouchableCards(const rules::CardList& records);
    void coverCards(const rules::CardList& records);
    void prepareBoughtCards(const rules::CardList& drawPile);
    void removeLastPileCard(int id);
    void moveDeclined(int id);
    void moveHint(const std::vector<int>& ids);
    void moveSingleKeyCard(int id);
    void changeOverlayedCard(int id);
    void changeMatchedTwice(int id);
    void updateDrawNum(int count);
    void showDrawNum();
    void showBuyCardsBtn();

    // Gold cards, rewards and signals.
    /// The gold card flies to the player's shelf; `collectedFirst` when the opponent had not taken it before.
    void moveUserGoldenCard(int id, bool collectedFirst);
    /// The gold card, or its ghost, flies to the opponent's shelf; `collectedFirst` when the player holds it.
    void moveOpponentGoldenCard(int id, bool collectedFirst);
    void addXpAnimation(int id, int xp = 0);
    void addStreakNotification(std::string_view message, const std::shared_ptr<DisplayObject>& follow);
    void onStreakItemCollected(std::shared_ptr<const CollectionItem> item);
    /// One pulse of each undo button; only the one shown is seen.
    void highlightUndoBtn();
    void animateJoker(int cycles);
    /// A negative count pulses until the table goes.
    void animateButtonLoop(DisplayObject& button, DisplayObject& glow, int cycles);
    /// Above an undo button from its right edge, above anything else from its middle.
    void animateCoinsValue(const DisplayObject& object, std::string_view text);
    /// The "Game Ends" banner slides in showing `seconds` and counts once it is in.
    void showEndGameTimer(int seconds);
    /// The banner stops counting and slides out.
    void hideEndGameTimer();
    const EndGameBanner& endGameBanner() const { return _endGameBanner; }

    // Input, the settings button and what is seen.
    void addListeners();
    void removeListeners();
    void updateSettingsButtonSize(bool small);
    void addSettingsButtonToView();
    void addSettingsButtonToViewManager();
    /// Opens the settings panel above the settings button, on top of the main layer; it is built as it comes.
    void showSettings();
    /// Closes the settings panel; it is torn down as it goes.
    void hideSettings();
    void showResignButton(bool visible);
    void setGameHolderVisible(bool visible);
    void setPlayersWidgetsVisible(bool visible);
    void addOpponentProfileWidget();
    /// Puts the tip on top of the game layer, once.
    void addTip();

    const std::shared_ptr<ToggleZoneButton>& settingsBtn() const { return _settingsBtn; }
    const std::shared_ptr<ZoneButton>& resignBtn() const { return _resignBtn; }
    /// The settings panel, whether open or not; none without the table's pictures.
    const std::shared_ptr<SettingsWidget>& settingsWidget() const { return _settingsWidget; }
    const std::shared_ptr<UndoButton>& undoBtn() const { return _widgets.undoBtn(); }
    const std::shared_ptr<BuyUndoButton>& buyUndoBtn() const { return _widgets.buyUndoBtn(); }
    const std::shared_ptr<BuyJokerButton>& buyJokerBtn() const { return _widgets.buyJokerBtn(); }
    const std::shared_ptr<BuyCardsButton>& buyCardsBtn() const { return _widgets.buyCardsBtn(); }
    const std::shared_ptr<DrawNumberWidget>& drawNumWidget() const { return _widgets.drawNumWidget(); }
    const std::shared_ptr<TipWidget>& tipWidget() const { return _widgets.tipWidget(); }
    const std::shared_ptr<UserProfileWidget>& userProfileDisplay() const { return _widgets.userProfileDisplay(); }
    const std::shared_ptr<UserProfileWidget>& opponentProfileDisplay() const { return _widgets.opponentProfileDisplay(); }
    const std::shared_ptr<StreakMeterWidget>& streakMeter() const { return _widgets.streakMeter(); }
    const TableWidgets& widgets() const { return _widgets; }

    // What the table's tests and the tutorials look at.
    const TableScene& scene() const { return _scene; }
    const std::shared_ptr<Image>& background() const { return _bkg; }
    const std::shared_ptr<Image>& drawDeck() const { return _drawDeck; }
    const rules::CardList& layoutCards() const { return _layoutCards; }
    const PileArrivals& arrivals() const { return _arrivals; }
    const TableCelebrations& celebrations() const { return *_celebrations; }
    bool playing() const { return _touches.playing(); }
    /// The table's side of the tutorial games, while the table is built.
    TutorialGameScreenHelper* tutorialHelper() const { return _tutorialHelper.get(); }

protected:
    /// Whether the opponent plays on the table: one-against-one and tournament matches.
    bool live() const;

private:
    void makeBackground();
    void makeTableElements();
    void makeLayers();
    /// The settings panel's closing rule: a finished tap outside the button and the panel closes the panel and
    /// unpresses the button.
    void onOutsideTap(const Touch& touch);
    void makeTutorialHelper();
    /// A gold card has landed on a shelf: the first tutorial game's dim goes with it once its step is under way.
    void onGoldCardReachedShelf();

    TableScene _scene;
    rules::CardList _layoutCards;
    PileArrivals _arrivals{_scene};
    CardDealer _dealer{_scene, _arrivals};
    CardFlights _flights{_scene, _arrivals};
    CardGestures _gestures{_scene};
    GoldCardFlights _goldFlights{_scene, _layoutCards};
    TableTouches _touches;
    TableWidgets _widgets;
    std::unique_ptr<TableCelebrations> _celebrations;
    std::unique_ptr<TutorialGameScreenHelper> _tutorialHelper;
    EndGameBanner _endGameBanner{_scene, *this};

    std::shared_ptr<TextureAtlas> _atlas;
    std::shared_ptr<Image> _bkg;
    std::shared_ptr<Image> _drawDeck;
    std::shared_ptr<ToggleZoneButton> _settingsBtn;
    /// The unscaled height of the settings button's unpressed face, which its size rule places it by.
    float _settingsFaceHeight = 0;
    std::shared_ptr<ZoneButton> _resignBtn;
    std::shared_ptr<SettingsWidget> _settingsWidget;

    Inject<CardsFactory> _cardsFactory;
    Inject<IMatchSession> _match;
    Inject<IMatchTutorial> _tutorials;
    Inject<Random> _random;
    Bound<std::shared_ptr<LocationData>> _location;
};

}  // namespace rez
