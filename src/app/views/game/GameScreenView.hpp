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
#include "app/views/game/PileArrivals.hpp"
#include "app/views/game/TableScene.hpp"
#include "app/views/game/TableTouches.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "rules/Card.hpp"

namespace rez {

namespace rules {
struct Spread;
}
class CardsFactory;
class CollectionItem;
class IGameMode;
class Image;
class LocationData;
class Random;
class TableCelebrations;
class TextureAtlas;
class ToggleZoneButton;
class ZoneButton;
struct Touch;

/// The table of a match: the location's background, the draw deck with the draw pile's fan and the open pile, the
/// dealt layout and the buttons of a match. It holds no rule: the game screen's mediator drives it through the
/// operations below, and it reports the player's taps on free cards as bubbling events while it is played.
///
/// Its jobs lie with collaborators: `CardDealer` deals and fans, `PileArrivals` keeps the open pile's order,
/// `CardFlights` flies cards between the piles and the layout, `CardGestures` turns, shakes and marks them,
/// `TableCelebrations` plays labels, banners, pulses and floating texts, `TableTouches` hears the taps. Each owns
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

    // Rewards and signals.
    void addXpAnimation(int id, int xp = 0);
    void addStreakNotification(std::string_view message, const std::shared_ptr<DisplayObject>& follow);
    void onStreakItemCollected(std::shared_ptr<const CollectionItem> item);
    void animateButtonLoop(DisplayObject& button, DisplayObject& glow, int cycles);
    void animateCoinsValue(const DisplayObject& object, std::string_view text);

    // Input, the settings button and what is seen.
    void addListeners();
    void removeListeners();
    void updateSettingsButtonSize(bool small);
    void addSettingsButtonToView();
    void addSettingsButtonToViewManager();
    void showResignButton(bool visible);
    void setGameHolderVisible(bool visible);

    const std::shared_ptr<ToggleZoneButton>& settingsBtn() const { return _settingsBtn; }
    const std::shared_ptr<ZoneButton>& resignBtn() const { return _resignBtn; }

    // What the table's tests and the tutorials look at.
    const TableScene& scene() const { return _scene; }
    const std::shared_ptr<Image>& background() const { return _bkg; }
    const std::shared_ptr<Image>& drawDeck() const { return _drawDeck; }
    const rules::CardList& layoutCards() const { return _layoutCards; }
    const PileArrivals& arrivals() const { return _arrivals; }
    const TableCelebrations& celebrations() const { return *_celebrations; }
    bool playing() const { return _touches.playing(); }

protected:
    /// The joker button's place on the screen: where bought jokers come from.
    float jokerX() const;

private:
    void makeBackground();
    void makeTableElements();
    void makeLayers();
    /// The settings panel's closing rule: a finished tap outside the button (and the panel) unpresses it.
    void onOutsideTap(const Touch& touch);

    TableScene _scene;
    PileArrivals _arrivals{_scene};
    CardDealer _dealer{_scene, _arrivals};
    CardFlights _flights{_scene, _arrivals};
    CardGestures _gestures{_scene};
    TableTouches _touches;
    std::unique_ptr<TableCelebrations> _celebrations;
    rules::CardList _layoutCards;

    std::shared_ptr<TextureAtlas> _atlas;
    std::shared_ptr<Image> _bkg;
    std::shared_ptr<Image> _drawDeck;
    std::shared_ptr<ToggleZoneButton> _settingsBtn;
    std::shared_ptr<ZoneButton> _resignBtn;

    Inject<CardsFactory> _cardsFactory;
    Inject<IGameMode> _mode;
    Inject<Random> _random;
    Bound<std::shared_ptr<LocationData>> _location;
};

}  // namespace rez
