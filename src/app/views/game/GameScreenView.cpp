/*
 * Builds the game table and then hands the match's requests to helpers for dealing, flights,
 * gestures, gold cards, celebrations and widgets. The helpers meet in one TableScene, which
 * carries the clock, dispatcher, card factory, measures, layers and the map of cards by id.
 * postConstruct fills that scene first and builds the pictures, buttons and layers from it;
 * setLayout then deals the cards, and the other calls mostly look cards up by id. Touches start in
 * modal mode and switch with addListeners and removeListeners. preDestroy ends the animations
 * before it lets go of layers and cards.
 */
#include "app/views/game/GameScreenView.hpp"

#include "app/controllers/IMatchTutorial.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/common/gamescreen/BuyJokerButton.hpp"
#include "app/views/common/gamescreen/BuyUndoButton.hpp"
#include "app/views/common/gamescreen/SettingsWidget.hpp"
#include "app/views/common/gamescreen/StreakMeterWidget.hpp"
#include "app/views/common/gamescreen/UndoButton.hpp"
#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/common/tutorial/TutorialGameScreenHelper.hpp"
#include "app/views/game/TableCelebrations.hpp"
#include "app/views/game/TableLayout.hpp"
#include "app/views/game/cards/CardsFactory.hpp"
#include "app/views/game/cards/OneSidedCard.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/Touch.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/IMatchSession.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/ui/ToggleZoneButton.hpp"
#include "platform/utils/common/ScreenBkgUtil.hpp"
#include "rules/Spread.hpp"

namespace rez {

namespace {

// Pictures of the card atlas that the table shows.
constexpr std::string_view DRAW_DECK = "draw-deck";
constexpr std::string_view SETTINGS_ON = "settings-button-on-out";
constexpr std::string_view SETTINGS_OFF = "settings-button-out";
constexpr std::string_view SETTINGS_ZONE = "settings-button-zone";
constexpr std::string_view RESIGN = "resign-button";

constexpr std::string_view TOURNAMENT = "tournament";
constexpr std::string_view MULTI = "multi";

// Cuts towards zero and does not round: 12.9 becomes 12 and -12.9 becomes -12. The value passes
// through int, so it must fit one.
float whole(double value) { return static_cast<float>(static_cast<int>(value)); }

}  // namespace

const ViewClass GameScreenView::CLASS{
    "app.views.game::GameScreenView", nullptr, true,
    [](const ViewParams&) -> std::shared_ptr<DisplayObject> { return std::make_shared<GameScreenView>(); }};

// The scene is still unfilled when the touch and widget helpers take their reference to it; its
// measures and services arrive in postConstruct. The tutorial controller is injected only if
// registered, so its pointer may be null and has to be checked before use.
GameScreenView::GameScreenView()
    : _touches(_scene, *this, [this](const Touch& touch) { onOutsideTap(touch); }),
      _widgets(_scene, *this),
      _cardsFactory(this, "CardsFactory"),
      _match(this, "MatchManager"),
      _tutorials(this, "TutorialController", InjectNeed::IfRegistered),
      _random(this),
      _location(this, "MatchManager", &IMatchContext::location) {}

// Defined here, where TableCelebrations and TutorialGameScreenHelper are complete types, because
// the unique pointers to them need the full types to delete them.
GameScreenView::~GameScreenView() = default;

// The order of these steps matters: the scene's measures come before the elements placed by them,
// the draw deck before the buttons that are given it, and the widgets and layers before the
// tutorial helper that receives them.
void GameScreenView::postConstruct() {
    AbstractScreenView::postConstruct();
    _widgets.setViewToken(viewToken());
    // The scene stores addresses and not ownership, so the injected objects have to live as long
    // as anything still animates or dispatches through it.
    _scene.clock = &*_juggler;
    _scene.dispatcher = &*_dispatcher;
    _scene.factory = &*_cardsFactory;
    _scene.w = static_cast<float>(*_w);
    _scene.h = static_cast<float>(*_h);
    _scene.sf = static_cast<float>(*_sf);
    // Card sizes are cut to whole pixels once, here, so code that measures by the scene works with
    // the same figure: a scaled width of 101.7 is 101 for them all.
    _scene.cardWidth = whole(TableLayout::CARD_WIDTH * *_sf);
    _scene.cardHeight = whole(TableLayout::CARD_HEIGHT * *_sf);

    _atlas = _assetManager->getTextureAtlas(AtlasEnum::CARDS_AND_COMMONS);
    // The celebration calls further down use this pointer without a check, so they are valid only
    // between this line and the end of the view's life.
    _celebrations = std::make_unique<TableCelebrations>(_scene, *this, *_assetManager, *_random);
    _celebrations->prepare(_assetManager->getTextureAtlas(AtlasEnum::TEXTS_EXTENDED_ASSETS).get(),
                           _assetManager->getTextureAtlas(AtlasEnum::PERMANENT_ASSETS).get());

    makeBackground();
    makeTableElements();
    // Without the card atlas neither the buttons nor the deck, settings and resign pictures are
    // made. The code below therefore checks those pointers before it uses them.
    if (_atlas) _widgets.makeButtons(*_atlas, _drawDeck.get());
    if (_bkg) addChild(_bkg);
    addSettingsButtonToViewManager();
    // The view holds only the background yet: the profiles stand by its shown height.
    _widgets.makeProfiles(_bkg ? _bkg->height() : _scene.h);
    makeLayers();
    // The table opens in modal touch mode; addListeners is what switches it to play.
    if (Stage* stage = this->stage()) _touches.modal(*stage);
    _widgets.placeProfiles(live());
    addChild(_scene.gameHolder);
    _widgets.makeTip();

    // Children are added from back to front. Layout cards lie under the open pile, and the motions
    // layer lies over both, so a card in flight passes above the cards at rest. Moving one of
    // these lines changes what covers what.
    Container& game = *_scene.gameHolder;
    _widgets.fillBelowLayout(game, _drawDeck, _resignBtn);
    game.addChild(_scene.layoutHolder);
    _widgets.fillBelowPile(game);
    game.addChild(_scene.pileHolder);
    game.addChild(_scene.motionsLayer);
    _widgets.fillTop(game);
    makeTutorialHelper();
}

void GameScreenView::makeTutorialHelper() {
    TutorialGameScreenHelper::Table table{*this,
                                          *_dispatcher,
                                          *_viewManager,
                                          *_juggler,
                                          _tutorials.get(),
                                          *_match,
                                          *_assetManager,
                                          viewToken(),
                                          _scene.w,
                                          _scene.h,
                                          _scene.sf,
                                          _widgets.userProfileDisplay(),
                                          _widgets.opponentProfileDisplay(),
                                          _widgets.streakMeter()};
    _tutorialHelper = std::make_unique<TutorialGameScreenHelper>(std::move(table), nullptr, _scene.cards, _scene.motionsLayer,
                                                                 _scene.gameHolder);
    _tutorialHelper->start();
    // The callback holds a plain pointer to this view, which is why preDestroy sets it back to
    // null.
    _goldFlights.setOnShelfReached([this] { onGoldCardReachedShelf(); });
}

// Runs the tutorial's pending removal of its dim layer when a gold card lands, provided the
// tutorials have reached the pick-card step. With no pending callback it does nothing, so later
// gold cards pass through without effect.
void GameScreenView::onGoldCardReachedShelf() {
    if (!_tutorialHelper || !_tutorialHelper->destroyDimLayerCallBack()) return;
    const TutorialsEnum* current = _tutorials ? _tutorials->currentTutorialKey() : nullptr;
    if (!TutorialGameScreenHelper::isAtOrPast(current, TutorialsEnum::PICK_CARD_TUTORIAL)) return;
    // The function is copied and the helper's slot emptied before the call. The copy keeps it
    // alive after the slot is cleared, and a new callback set during the call is not wiped
    // afterwards.
    const std::function<void()> restore = _tutorialHelper->destroyDimLayerCallBack();
    _tutorialHelper->setDestroyDimLayerCallbackToNull();
    restore();
}

void GameScreenView::makeBackground() {
    const std::shared_ptr<LocationData>& location = *_location;
    std::shared_ptr<Texture> texture = location ? _assetManager->getTexture(location->background()) : nullptr;
    // No location or no texture leaves the background null; postConstruct then places the profiles
    // by the screen height.
    if (!texture) return;
    _bkg = ScreenBkgUtil::prepareGpuBkg(std::move(texture), _scene.w, _scene.h, *_et);
    _bkg->setTouchable(false);
}

void GameScreenView::makeTableElements() {
    if (!_atlas) return;
    if (auto deck = _atlas->texture(DRAW_DECK)) {
        _drawDeck = std::make_shared<Image>(std::move(deck));
        // Centred, with its lower edge on the bottom of the screen: on a 640 by 960 screen a deck
        // of 100 by 140 stands at x 270, y 820.
        _drawDeck->setPosition((_scene.w - _drawDeck->width()) / 2, _scene.h - _drawDeck->height());
        _drawDeck->setTouchable(false);
    }
    auto on = _atlas->texture(SETTINGS_ON);
    auto off = _atlas->texture(SETTINGS_OFF);
    auto zone = _atlas->texture(SETTINGS_ZONE);
    // The button needs all three pictures. If one is not in the atlas there is no button, and no
    // settings panel either, since the panel is placed by it.
    if (on && off && zone) {
        _settingsFaceHeight = off->height();
        const float faceHeight = _settingsFaceHeight;
        _settingsBtn = std::make_shared<ToggleZoneButton>(
            on, off, zone, Point{_scene.px(TableLayout::SETTINGS_ON_FACE_X), _scene.px(TableLayout::SETTINGS_ON_FACE_Y)});
        _settingsBtn->setDefaultOffCoords(
            Point{_scene.px(TableLayout::SETTINGS_OFF_FACE_X), _scene.px(TableLayout::SETTINGS_OFF_FACE_Y)});
        _settingsBtn->setIsPressed(false);
        _settingsBtn->setPosition(
            whole(TableLayout::SETTINGS_X_PART * _scene.w) + _scene.px(TableLayout::SETTINGS_X),
            whole(TableLayout::SETTINGS_Y_PART * _scene.h - faceHeight + _scene.px(TableLayout::SETTINGS_Y)));
        // On a wide screen in a tournament this replaces the position just set with the small one;
        // otherwise it returns at once. It has to run before the resign button is placed, because
        // that reads the settings button's x and y.
        updateSettingsButtonSize(true);
    }
    if (auto resign = _atlas->texture(RESIGN)) {
        _resignBtn = std::make_shared<ZoneButton>(resign, resign, Point{0, 0});
        // By the face, not the wider touch zone.
        const float settingsX = _settingsBtn ? _settingsBtn->x() + off->width() : 0;
        // Without a settings button the resign button stands one gap from the left edge, at y 0.
        // The unpressed picture is read only when the settings button exists, and that implies the
        // picture was found.
        _resignBtn->setPosition(settingsX + _scene.px(TableLayout::RESIGN_GAP), _settingsBtn ? _settingsBtn->y() : 0);
        _resignBtn->setVisible(false);
    }
    if (_settingsBtn) {
        // The panel opens upward from its bottom-left corner, just left of the button.
        _settingsWidget = std::make_shared<SettingsWidget>(viewToken());
        _settingsWidget->setPosition(whole(_settingsBtn->x() + _scene.px(TableLayout::SETTINGS_PANEL_X)),
                                     whole(_settingsBtn->y()));
    }
}

// The layout and motions layers have their origin at the middle of the screen, while the pile
// layer keeps its own at the top left. On a 640 by 960 screen, (320, 480) in the pile layer is the
// same spot as (0, 0) in the other two, so positions must be converted when a card changes layers.
// The whole holder stays hidden until setGameHolderVisible shows it.
void GameScreenView::makeLayers() {
    _scene.layoutHolder = std::make_shared<Container>();
    _scene.layoutHolder->setPosition(_scene.w / 2, _scene.h / 2);
    _scene.pileHolder = std::make_shared<Container>();
    _scene.motionsLayer = std::make_shared<Container>();
    _scene.motionsLayer->setPosition(_scene.w / 2, _scene.h / 2);
    _scene.motionsLayer->setTouchable(false);
    _scene.gameHolder = std::make_shared<Container>();
    _scene.gameHolder->setVisible(false);
}

// Takes the table down in stages: touches and the tutorial first, then running animations, then
// the layers, and the cards themselves last. The base class comes at the very end, after this view
// has finished with its stage and managers.
void GameScreenView::preDestroy() {
    if (Stage* stage = this->stage()) _touches.stop(*stage);
    _touches.endRegistrations();
    if (_tutorialHelper) _tutorialHelper->destroy();
    _tutorialHelper.reset();
    _goldFlights.setOnShelfReached(nullptr);
    // No flight, turn, pulse or floating text may complete once the table has gone.
    _dealer.endRegistrations();
    _flights.endRegistrations();
    _gestures.endRegistrations();
    _goldFlights.endRegistrations();
    for (const auto& [id, card] : *_scene.cards) _scene.stopAnimations(*card);
    if (_scene.gameHolder) _scene.clearLayers();
    if (const auto& joker = _widgets.buyJokerBtn()) joker->setScale(1);
    if (_settingsBtn) _viewManager->removeView(*_settingsBtn);
    hideSettings();
    if (_cardsFactory) _cardsFactory->clearTextures();
    if (_celebrations) _celebrations->clear();
    _endGameBanner.clear();
    // Goes by the map and not by the layers, because a card can be registered without a parent: a
    // single key that has faded out is one. The map is emptied only after the loop has walked it.
    for (const auto& [id, card] : *_scene.cards) card->removeFromParent(true);
    _scene.cards->clear();
    _arrivals.clear();
    AbstractScreenView::preDestroy();
}

void GameScreenView::setLayout(const rules::Spread& spread) {
    _layoutCards = spread.layoutCards;
    _dealer.deal(spread, _drawDeck ? _drawDeck->height() : 0);
    // The number shown is one less than the pile's size: 24 cards show 23. The size is cast before
    // the subtraction, so an empty pile gives -1 and not a huge unsigned number.
    updateDrawNum(static_cast<int>(spread.drawPileCards.size()) - 1);
    if (const auto& profile = _widgets.userProfileDisplay()) profile->deactivateCards();
    if (const auto& profile = _widgets.opponentProfileDisplay(); profile && live()) profile->deactivateCards();
}

void GameScreenView::showEndGameTimer(int seconds) { _endGameBanner.show(viewToken(), seconds); }
void GameScreenView::hideEndGameTimer() { _endGameBanner.hide(); }

void GameScreenView::doPile(int id) { _flights.doPile(id); }
void GameScreenView::drawJoker(int id) {
    const auto& joker = _widgets.buyJokerBtn();
    // Without a joker button the flight starts from x 0.
    _flights.drawJoker(id, joker ? joker->x() : 0);
}
void GameScreenView::moveCardToDraw(int id) { _flights.moveCardToDraw(id); }
void GameScreenView::moveCardToPile(int id) { _flights.moveCardToPile(id); }
void GameScreenView::moveCardToLayout(const rules::Card& record) { _flights.moveCardToLayout(record); }
void GameScreenView::rearrangePile(const rules::CardList& drawPile) { _dealer.rearrangePile(drawPile); }
void GameScreenView::setTouchableCards(const rules::CardList& records) { _gestures.setTouchableCards(records); }
void GameScreenView::coverCards(const rules::CardList& records) { _gestures.coverCards(records); }
void GameScreenView::prepareBoughtCards(const rules::CardList& drawPile) { _dealer.prepareBoughtCards(drawPile); }
void GameScreenView::removeLastPileCard(int id) { _flights.removeLastPileCard(id); }
void GameScreenView::moveDeclined(int id) { _gestures.moveDeclined(id); }
void GameScreenView::moveHint(const std::vector<int>& ids) { _gestures.moveHint(ids); }
void GameScreenView::moveSingleKeyCard(int id) { _gestures.moveSingleKeyCard(id); }
void GameScreenView::changeOverlayedCard(int id) { _gestures.changeOverlayedCard(id); }
void GameScreenView::changeMatchedTwice(int id) { _gestures.changeMatchedTwice(id); }

void GameScreenView::updateDrawNum(int count) { _widgets.updateDrawNum(count); }
void GameScreenView::showDrawNum() { _widgets.showDrawNum(); }
void GameScreenView::showBuyCardsBtn() { _widgets.showBuyCardsBtn(); }

void GameScreenView::moveUserGoldenCard(int id, bool collectedFirst) {
    _goldFlights.moveUserGoldenCard(id, collectedFirst, _widgets.userProfileDisplay());
}

void GameScreenView::moveOpponentGoldenCard(int id, bool collectedFirst) {
    _goldFlights.moveOpponentGoldenCard(id, collectedFirst, _widgets.opponentProfileDisplay());
}

void GameScreenView::addXpAnimation(int id, int xp) { _celebrations->addXpAnimation(id, xp); }

void GameScreenView::addStreakNotification(std::string_view message, const std::shared_ptr<DisplayObject>& follow) {
    _celebrations->addStreakNotification(message, follow);
}

void GameScreenView::onStreakItemCollected(std::shared_ptr<const CollectionItem> item) {
    const auto& meter = _widgets.streakMeter();
    // Without a streak meter the celebration is still called, with null as its display. The item
    // is moved on and must not be used here afterwards.
    _celebrations->onStreakItemCollected(viewToken(), std::move(item), meter ? meter->seqNumDisplay() : nullptr);
}

void GameScreenView::animateButtonLoop(DisplayObject& button, DisplayObject& glow, int cycles) {
    _celebrations->animateButtonLoop(button, glow, cycles);
}

void GameScreenView::highlightUndoBtn() {
    const auto& undo = _widgets.undoBtn();
    const auto& paid = _widgets.buyUndoBtn();
    // Both buttons are needed, or neither pulses. The glow has no check of its own, so it must
    // exist whenever the two buttons do.
    if (!undo || !paid) return;
    _celebrations->animateButtonLoop(*undo, *_widgets.buyUndoBtnGlow(), 1);
    // A glow of its own that is never on the table: only the paid button is seen to pulse.
    auto unseen = std::make_shared<Image>(_widgets.buyUndoBtnGlow()->texture());
    _celebrations->animateButtonLoop(*paid, *unseen, 1);
}

void GameScreenView::animateJoker(int cycles) {
    if (_widgets.buyJokerBtn()) _celebrations->animateButtonLoop(*_widgets.buyJokerBtn(), *_widgets.buyJokerGlow(), cycles);
}

void GameScreenView::animateCoinsValue(const DisplayObject& object, std::string_view text) {
    // Compares addresses, so only the very same button counts. A button that was not made gives
    // null, which never equals the address of a real object.
    const bool aboveUndo = &object == _widgets.undoBtn().get() || &object == _widgets.buyUndoBtn().get();
    _celebrations->animateCoinsValue(object, text, aboveUndo, *_textsFactory);
}

// True in the two modes that show an opponent: it decides whether the opponent's profile takes
// part in placing, touches and the reset at a new deal.
bool GameScreenView::live() const { return _match->gameMode() == MULTI || _match->gameMode() == TOURNAMENT; }

void GameScreenView::addListeners() {
    if (Stage* stage = this->stage()) _touches.play(*stage);
    _widgets.setPicturesTouchable(true, live());
}

void GameScreenView::removeListeners() {
    // Back to modal mode and not to a full stop, so that addListeners can open the table again;
    // stopping is left to preDestroy.
    if (Stage* stage = this->stage()) _touches.modal(*stage);
    _widgets.setPicturesTouchable(false, live());
}

void GameScreenView::onOutsideTap(const Touch& touch) {
    // A tap on the button itself is left to the button: closing the panel here as well would work
    // against its own toggle.
    if (!_settingsBtn || TableTouches::touches(touch, *_settingsBtn)) return;
    // The panel counts only while it is on the stage. Once closed it keeps its old place, and a
    // tap there must be treated as outside.
    if (_settingsWidget && _settingsWidget->onStage() && TableTouches::touches(touch, *_settingsWidget)) return;
    hideSettings();
    _settingsBtn->setIsPressed(false);
}

void GameScreenView::showSettings() {
    if (_settingsWidget) _viewManager->addView(_settingsWidget);
}

void GameScreenView::hideSettings() {
    // Also reached when the panel is not open, from an outside tap or from preDestroy. The widget
    // itself is kept, so showSettings can add the same one again.
    if (_settingsWidget) _viewManager->removeView(*_settingsWidget);
}

void GameScreenView::updateSettingsButtonSize(bool small) {
    // Only a tournament on a screen strictly wider than the limit has two sizes; a ratio equal to
    // the limit leaves the button as it is.
    if (!_settingsBtn || _match->gameMode() != TOURNAMENT || !(_scene.w / _scene.h > TableLayout::WIDE_SCREEN)) return;
    // The unpressed face's own height: the button measures the face it shows, and the pressed one is larger.
    const float faceHeight = _settingsFaceHeight;
    if (small) {
        // The scaled height is subtracted, so the shrunken face still rests with its lower edge on
        // the line. With a scale of 0.8, a face 100 high would begin 80 above it.
        _settingsBtn->setPosition(
            whole(TableLayout::SETTINGS_SMALL_X_PART * _scene.w),
            whole(TableLayout::SETTINGS_SMALL_Y_PART * _scene.h - TableLayout::SETTINGS_SMALL_SCALE * faceHeight));
        _settingsBtn->setScale(static_cast<float>(TableLayout::SETTINGS_SMALL_SCALE));
    } else {
        _settingsBtn->setScale(1);
        _settingsBtn->setPosition(whole(TableLayout::SETTINGS_X_PART * _scene.w),
                                  whole(TableLayout::SETTINGS_Y_PART * _scene.h - faceHeight));
    }
}

void GameScreenView::addSettingsButtonToView() {
    if (!_settingsBtn) return;
    // Set to unpressed first, so the button does not come back showing an open panel. Here it
    // becomes a direct child of this view, while postConstruct adds it through the view manager.
    _settingsBtn->setIsPressed(false);
    addChild(_settingsBtn);
}

void GameScreenView::addSettingsButtonToViewManager() {
    if (_settingsBtn) _viewManager->addView(_settingsBtn);
}

void GameScreenView::showResignButton(bool visible) {
    if (_resignBtn) _resignBtn->setVisible(visible);
}

// The holder is used without a check, so this may be called only after postConstruct has made the
// layers.
void GameScreenView::setGameHolderVisible(bool visible) { _scene.gameHolder->setVisible(visible); }

void GameScreenView::setPlayersWidgetsVisible(bool visible) { _widgets.setPlayersWidgetsVisible(visible); }

void GameScreenView::addOpponentProfileWidget() { _widgets.addOpponentProfileWidget(); }

void GameScreenView::addTip() { _widgets.addTip(); }

}  // namespace rez
