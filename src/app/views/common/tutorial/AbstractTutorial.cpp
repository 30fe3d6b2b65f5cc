/*
 * Gives tutorial popups their dim, arrows and message box, on three layers stacked in that order,
 * and ends them at the first touch released anywhere on the stage. postConstruct must run before
 * the drawing helpers, which do nothing while their layer is missing. A touch leads through
 * onTouch to notifyTutorialComplete, which passes the popup, its key and the next tutorial's key
 * to confirm. The remaining methods work out where cards, the draw pile and the buttons lie on the
 * screen.
 */
#include "app/views/common/tutorial/AbstractTutorial.hpp"

#include <algorithm>

#include "app/controllers/AppController.hpp"
#include "app/controllers/TutorialController.hpp"
#include "app/models/match/PracticeModel.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/gamescreen/BuyUndoButton.hpp"
#include "app/views/common/gamescreen/StreakMeterWidget.hpp"
#include "app/views/common/tutorial/AnimatedArrow.hpp"
#include "app/views/common/tutorial/TutorialDialogBox.hpp"
#include "app/views/common/tutorial/TutorialHoleMask.hpp"
#include "app/views/common/tutorial/TutorialPopupOptions.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/Touch.hpp"
#include "engine/drawing/ShapeRasterizer.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/ui/MaskedSprite.hpp"
#include "platform/utils/common/DynamicAsset.hpp"

namespace rez {

namespace {

// The arrows' bob: how far, in design pixels, and how long one way takes for each unit of scale.
constexpr double ARROW_SHIFT = 10;
constexpr double ARROW_SECONDS = 0.5;
// The card's size and the draw pile's place, in design pixels: the pile's strip is 225 wide and centred, the box
// starts a fifth into it and ends 7.75 above the bottom edge.
constexpr double CARD_WIDTH = 78;
constexpr double CARD_HEIGHT = 117;
constexpr double DECK_STRIP = 225;
constexpr double DECK_SHARE = 0.2;
constexpr double DECK_BOTTOM = 7.75;

}  // namespace

const ClassDescriptor AbstractTutorial::CLASS{"app.views.common.tutorial::AbstractTutorial", &AbstractPopup::CLASS};

// Each of the four is injected only if registered and may be empty, so gameScreen and
// jokerBtnCoords test theirs before use.
AbstractTutorial::AbstractTutorial(const PopupClass& popupClass, SharedPopupOptions options)
    : AbstractPopup(popupClass, std::move(options)),
      _tutorialController(this, "TutorialController", InjectNeed::IfRegistered),
      _appController(this, "AppController", InjectNeed::IfRegistered),
      _matchManager(this, "MatchManager", InjectNeed::IfRegistered),
      _practiceModel(this, "PracticeModel", InjectNeed::IfRegistered) {}

AbstractTutorial::~AbstractTutorial() = default;

void AbstractTutorial::postConstruct() {
    AbstractPopup::postConstruct();
    _backgroundLayer = std::make_shared<Container>();
    _arrowsLayer = std::make_shared<Container>();
    _dialogLayer = std::make_shared<Container>();
    addChild(_backgroundLayer);
    addChild(_arrowsLayer);
    addChild(_dialogLayer);
    if (const std::shared_ptr<TextureAtlas> permanent = atlas(AtlasEnum::PERMANENT_ASSETS)) {
        _arrowTexture = permanent->texture("tutorial-arrow-up");
    }
    setEventMap();
}

void AbstractTutorial::preDestroy() {
    AbstractPopup::preDestroy();
    if (_juggler) _juggler->remove(_tutorialCompleteTimer);
    _tutorialCompleteTimer = {};
    _eventMap.endRegistrations();
    // The listener captures this view, so it must be off the stage before the view goes.
    if (Stage* stage = this->stage()) stage->unlistenAll(_eventMap);
    _arrows.clear();
    _dialogBox.reset();
    _maskBkg.reset();
    // With the layers gone, a late call to addArrow, addDialogBox or addMask returns without
    // drawing.
    _backgroundLayer.reset();
    _arrowsLayer.reset();
    _dialogLayer.reset();
}

void AbstractTutorial::setEventMap() {
    if (Stage* stage = this->stage()) {
        stage->listen(_eventMap, DisplayEvents::TOUCH, [this](const TouchEvent& event) { onTouch(event); });
    }
}

void AbstractTutorial::onTouch(const TouchEvent& event) {
    const bool ended = std::any_of(event.touches.begin(), event.touches.end(),
                                   [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    if (!ended) return;
    // Unsubscribes before reporting, so that a second finger lifted later cannot complete the
    // tutorial twice. One ended touch among several in the event is enough.
    if (Stage* stage = this->stage()) stage->unlistenAll(_eventMap);
    notifyTutorialComplete();
}

void AbstractTutorial::notifyTutorialComplete() {
    PopupResult result;
    result.popup = &popupClass();
    result.nextTutorialKey = _nextTutorialKey;
    if (const TutorialPopupOptions* given = tutorialOptions()) result.tutorialKey = given->tutorialKey;
    confirm(result, true);
}

// Returns null when the atlas or the layer is missing. _dialogBox keeps the last box made, and
// that is the one removeDialogBox takes away.
std::shared_ptr<TutorialDialogBox> AbstractTutorial::addDialogBox(std::string_view message, double x, double y,
                                                                  double fieldWidth) {
    const std::shared_ptr<TextureAtlas> permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    if (!permanent || !_dialogLayer) return nullptr;
    auto box = _uiFactory->createTutorialDialogBox(*permanent, *_sf, std::string(message), DIALOG_FONT_SIZE, fieldWidth);
    box->setPosition(static_cast<float>(truncateToInt(x)), static_cast<float>(truncateToInt(y)));
    // The words never stand between the player and the cards beneath them.
    box->setTouchable(false);
    _dialogLayer->addChild(box);
    _dialogBox = box;
    return box;
}

void AbstractTutorial::removeDialogBox() {
    if (!_dialogBox) return;
    _dialogBox->removeFromParent(true);
    _dialogBox.reset();
}

std::shared_ptr<AnimatedArrow> AbstractTutorial::addArrow(Point point, float rotation) {
    if (!_arrowTexture || !_arrowsLayer) return nullptr;
    const double sf = *_sf;
    // Distance and time both grow with the scale, so the arrow's speed stays the same: 10 pixels
    // in 0.5 s at a factor of 1, 15 in 0.75 s at 1.5, both 20 pixels a second.
    auto arrow =
        std::make_shared<AnimatedArrow>(_arrowTexture, static_cast<float>(truncateToInt(ARROW_SHIFT * sf)), ARROW_SECONDS * sf);
    arrow->setPosition(point.x, point.y);
    arrow->setRotation(rotation);
    arrow->setTouchable(false);
    _arrowsLayer->addChild(arrow);
    _arrows.push_back(arrow);
    return arrow;
}

// Keeps _arrows[i] matched to places[i] and reuses the arrows already there. Going from three
// arrows to one place removes the last two and moves the first; going from one to three moves it
// and adds two. A failed addArrow ends the loop, since the missing texture or layer would fail the
// rest too.
void AbstractTutorial::setArrows(const std::vector<ArrowPlace>& places) {
    while (_arrows.size() > places.size()) {
        _arrows.back()->removeFromParent(true);
        _arrows.pop_back();
    }
    for (std::size_t i = 0; i < _arrows.size(); ++i) {
        _arrows[i]->setPosition(places[i].x, places[i].y);
        _arrows[i]->setRotation(places[i].rotation);
    }
    for (std::size_t i = _arrows.size(); i < places.size(); ++i) {
        if (!addArrow({places[i].x, places[i].y}, places[i].rotation)) break;
    }
}

void AbstractTutorial::addTransparentBlackBkg() {
    if (!_backgroundLayer) return;
    const auto w = static_cast<float>(*_w);
    const auto h = static_cast<float>(*_h);
    auto quad = std::make_shared<Quad>(w, h, 0x000000);
    quad->setPosition(-w / 2, -h / 2);
    quad->setAlpha(DIM_ALPHA);
    _backgroundLayer->addChild(quad);
}

// The holes must come from left to right, with boxes that do not overlap across the screen,
// because each strip starts where the previous box ended. The pieces are opaque black and the
// opacity sits on their container. A new call replaces the former mask.
void AbstractTutorial::addMask(const std::vector<TutorialHole>& holes) {
    if (!_backgroundLayer) return;
    const auto w = static_cast<float>(*_w);
    const auto h = static_cast<float>(*_h);
    if (_maskBkg) _maskBkg->removeFromParent(true);
    _maskBkg = std::make_shared<Container>();
    _maskBkg->setPosition(-w / 2, -h / 2);
    _maskBkg->setAlpha(DIM_ALPHA);
    _backgroundLayer->addChild(_maskBkg);
    // The dim is the holes' boxes and plain strips around them; none overlaps another, so nothing is dimmed twice.
    float previousRight = 0;
    for (std::size_t i = 0; i < holes.size(); ++i) {
        const Rect box = TutorialHoleMask::boxOf(holes[i]);
        addHoleBox(holes[i], box);
        // On a 1000 x 600 screen, one box at (100, 200) of 300 x 150 gives a strip 100 wide at its
        // left, one 200 high above it, one 250 high below it from y 350, and, as it is the last,
        // one 600 wide at its right.
        addDimStrip(previousRight, 0, box.x - previousRight, h);
        addDimStrip(box.x, 0, box.width, box.y);
        addDimStrip(box.x, box.y + box.height, box.width, h - (box.y + box.height));
        if (i + 1 == holes.size()) addDimStrip(box.x + box.width, 0, w - (box.x + box.width), h);
        previousRight = box.x + box.width;
    }
    if (holes.empty()) addDimStrip(0, 0, w, h);
}

// Needs _maskBkg, which addMask makes first. The box is a black quad whose mask, drawn for this
// hole, decides where the black shows.
void AbstractTutorial::addHoleBox(const TutorialHole& hole, const Rect& box) {
    if (box.width <= 0 || box.height <= 0) return;
    auto bitmap = std::make_shared<Bitmap>(TutorialHoleMask::draw(hole));
    std::shared_ptr<Texture> texture = ShapeRasterizer::toTexture(bitmap);
    // Released with the view's other run-time textures.
    if (_assetManager) {
        _assetManager->storeDynamicAsset(viewToken(), std::make_shared<DynamicAsset>(bitmap, texture, std::string(HOLES_KEY)));
    }
    auto holeBox = std::make_shared<MaskedSprite>();
    holeBox->addChild(std::make_shared<Quad>(box.width, box.height, 0x000000));
    holeBox->setMask(std::make_shared<Image>(texture));
    holeBox->setPosition(box.x, box.y);
    _maskBkg->addChild(holeBox);
    holeBox->refreshRenderTextures();
}

void AbstractTutorial::addDimStrip(float x, float y, float width, float height) {
    if (width <= 0 || height <= 0) return;
    auto strip = std::make_shared<Quad>(width, height, 0x000000);
    strip->setPosition(x, y);
    _maskBkg->addChild(strip);
}

// Takes a card's centre, in design pixels from the middle of the screen, to its upper left corner
// in screen pixels; the card's size is already scaled. At a factor of 2 on a screen 1000 wide, x
// 50 and a card 156 wide give 100 - 78 + 500 = 522.
Point AbstractTutorial::layoutCoordsToGlobal(double x, double y, double cardWidth, double cardHeight) const {
    const double sf = *_sf;
    return {static_cast<float>(x * sf - cardWidth / 2 + *_w / 2), static_cast<float>(y * sf - cardHeight / 2 + *_h / 2)};
}

Point AbstractTutorial::deckCardCoords(double cardWidth, double cardHeight) const {
    const double sf = *_sf;
    (void)cardWidth;
    // At a factor of 2 on a screen 1000 wide, the strip is 450 wide and starts at 275; a fifth of
    // it, 90, puts the card at 365.
    return {static_cast<float>((*_w - DECK_STRIP * sf) / 2 + DECK_SHARE * DECK_STRIP * sf),
            static_cast<float>(*_h - (cardHeight + DECK_BOTTOM * sf))};
}

std::optional<Point> AbstractTutorial::undoBtnCoords() const {
    const GameScreenView* table = gameScreen();
    if (table == nullptr || !table->buyUndoBtn()) return std::nullopt;
    const DisplayObject& button = *table->buyUndoBtn();
    // The button's x and y are in its parent's space, so the parent converts them; without a
    // parent they are returned as they stand.
    return button.parent() != nullptr ? button.parent()->localToGlobal({button.x(), button.y()}) : Point{button.x(), button.y()};
}

std::optional<Point> AbstractTutorial::streakBtnCoords() const {
    const GameScreenView* table = gameScreen();
    if (table == nullptr || !table->streakMeter()) return std::nullopt;
    const DisplayObject& meter = *table->streakMeter();
    return meter.parent() != nullptr ? meter.parent()->localToGlobal({meter.x(), meter.y()}) : Point{meter.x(), meter.y()};
}

Point AbstractTutorial::jokerBtnCoords() const {
    return _tutorialController ? _tutorialController->getJokerBtnPosition() : Point{};
}

// Null when there is no controller or another view is showing. The lock ends on return and the
// pointer owns nothing, so use it at once and do not store it.
GameScreenView* AbstractTutorial::gameScreen() const {
    if (!_appController) return nullptr;
    const std::shared_ptr<DisplayObject> current = _appController->currentView().lock();
    return dynamic_cast<GameScreenView*>(current.get());
}

const TutorialPopupOptions* AbstractTutorial::tutorialOptions() const { return options<TutorialPopupOptions>(); }

std::string AbstractTutorial::message() const {
    const TutorialPopupOptions* given = tutorialOptions();
    return given != nullptr && given->message ? *given->message : std::string();
}

// Whole screen pixels: at a factor of 1.5 the card is 117 wide and 175 high, cut from 175.5.
int AbstractTutorial::cardWidth() const { return truncateToInt(CARD_WIDTH * *_sf); }
int AbstractTutorial::cardHeight() const { return truncateToInt(CARD_HEIGHT * *_sf); }

}  // namespace rez
