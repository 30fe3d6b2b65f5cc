/*
 * Builds an album of location pages to swipe through and runs the sequence that follows a won
 * item: roll-up, flight, landing, star fill, Continue. _index is the shared page position: setData
 * and scrolling write it, and the arrows' visibility and the page that receives the item are
 * derived from it. The sequence keeps its state in _destanationPoint while rolling and in _flying
 * while the tile is on its way, and a touch that ends moves on whichever is current. The list from
 * postConstruct must exist before setData has any effect, and the tile must be set before the
 * roll-up ends, or Continue comes without a flight.
 */
#include "app/views/common/popups/collections/CollectionPopup.hpp"

#include <algorithm>
#include <cmath>

#include "app/models/vo/CollectionItem.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/collections/CollectionIconSmall.hpp"
#include "app/views/common/collections/CollectionPage.hpp"
#include "app/views/common/collections/CollectionRewardIcon.hpp"
#include "app/views/common/collections/CollectionStarIcon.hpp"
#include "app/views/common/popups/collections/CollectionPopupOptions.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/Touch.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/TutorialEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

namespace {

// Shares of the frame: the light behind the content, the inner panel (lowered a little under the title and the
// stars) and the arrows, which flank the title.
constexpr double LIGHT_SHARE = 0.8;
constexpr double INNER_WIDTH_SHARE = 0.87;
constexpr double INNER_HEIGHT_SHARE = 0.6;
constexpr double INNER_LOWERED = 0.07;
// Arrow places are shares counted from the frame's top left corner. buildArrows takes off 0.5 to
// reach the popup's centred origin: at scale 1, (0.13 - 0.5) * 620 = -229.4, cut to -229.
constexpr double LEFT_ARROW_X = 0.13;
constexpr double RIGHT_ARROW_X = 0.87;
constexpr double ARROWS_Y = 0.1;
// Design pixels.
constexpr int INNER_CORNER = 24;
constexpr double CLOSE_LEFT_OF_EDGE = 40;
constexpr double CLOSE_ABOVE_EDGE = 10;
constexpr double CONTINUE_BELOW_EDGE = 10;
/// The won item's tile stands this share of the screen's width from its left edge.
constexpr double TILE_X_SHARE = 0.1;

constexpr Rgb LIGHT = 0xDFA1FF;
constexpr Rgb INNER_TOP = 0x341460;
constexpr Rgb INNER_BOTTOM = 0x4A2382;

}  // namespace

const PopupClass CollectionPopup::CLASS{"app.views.common.popups.collections::CollectionPopup", &AbstractPopup::CLASS, true,
                                        &makePopup<CollectionPopup>};

CollectionPopup::CollectionPopup(const SharedPopupOptions& options) : AbstractPopup(CLASS, options) {
    // A negative position is raised to 0 before the cast, which would otherwise turn it into a
    // huge page number. The upper bound has to wait for setData, which knows how many pages there
    // are.
    if (const auto* album = this->options<CollectionPopupOptions>(); album != nullptr && album->locationPos) {
        _index = static_cast<std::size_t>(std::max(0, *album->locationPos));
    }
}

CollectionPopup::~CollectionPopup() = default;

// Whole pixels: at scale 1, 0.87 * 620 = 539.4 gives 539. The inner panel, the list's page step
// and the division in onScroll share this value, so they stay in line with each other.
float CollectionPopup::innerWidth() const { return static_cast<float>(truncateToInt(INNER_WIDTH_SHARE * DEFAULT_WIDTH * *_sf)); }

float CollectionPopup::gap() const { return static_cast<float>(truncateToInt(GAP * *_sf)); }

void CollectionPopup::postConstruct() {
    AbstractPopup::postConstruct();
    _permanentAssets = atlas(AtlasEnum::PERMANENT_ASSETS);
    // Without the atlas _list is never made, and setData, scrollTo, page and pageCount all check
    // for that.
    if (!_permanentAssets) return;
    buildFrame();

    const double sf = *_sf;
    const float width = innerWidth();
    const auto height = static_cast<float>(truncateToInt(DEFAULT_HEIGHT * sf));
    const auto gridHeight = static_cast<float>(truncateToInt(INNER_HEIGHT_SHARE * DEFAULT_HEIGHT * sf));
    _list = std::make_shared<PageList>(*_juggler, ScrollDirection::Horizontal);
    _list->setViewSize(width, height);
    _list->setItemSize(width, height);
    _list->setGap(gap());
    // A step covers a page and the gap after it, 539 + 100 = 639 at scale 1, so a snapped page
    // fills the view exactly. onScroll must divide by the same sum.
    _list->setPageSize(width + gap());
    _list->setSnapToPages(true);
    _list->setPosition(-width / 2, -height / 2);
    // The sizes are captured by value because pages are made after postConstruct's locals have
    // gone.
    _list->setRendererFactory(*this, [this, width, height, gridHeight] {
        return std::make_shared<CollectionPage>(viewToken(), width, height, gridHeight);
    });
    _list->listen(*this, ScrollEvents::SCROLL, [this] { onScroll(); });
    _list->listen(*this, ScrollEvents::SCROLL_COMPLETE, [this] { onScrollComplete(); });
    addChild(_list);
    // Listens on the stage rather than on the popup, so that a tap outside the frame counts too.
    if (Stage* screen = stage()) screen->listen(this, DisplayEvents::TOUCH, &CollectionPopup::onStageTouch);
    // The game screen does not load the lobby's atlas: after a match the album has no arrows.
    if (_assetManager->getTextureAtlas(AtlasEnum::LOBBY_ASSETS)) buildArrows();
}

// Children stack in the order they are added: frame, light, inner panel. postConstruct adds the
// list after this call, which puts the pages on top.
void CollectionPopup::buildFrame() {
    const double sf = *_sf;
    addChild(UiFactory::createPurplePopupBkg(*_permanentAssets, DEFAULT_WIDTH, DEFAULT_HEIGHT, sf));
    auto light = centredPicture(_textureUtil->createEllipseTexture(truncateToInt(LIGHT_SHARE * DEFAULT_WIDTH * sf),
                                                                   truncateToInt(LIGHT_SHARE * DEFAULT_HEIGHT * sf),
                                                                   {LIGHT, LIGHT}, 0, 0, {0.4f, 0.0f}, {0, 255}));
    light->setTouchable(false);
    addChild(light);
    auto inner = centredPicture(_textureUtil->createTexture(innerWidth(), truncateToInt(INNER_HEIGHT_SHARE * DEFAULT_HEIGHT * sf),
                                                            {INNER_TOP, INNER_BOTTOM}, truncateToInt(INNER_CORNER * sf), 90));
    inner->setY(static_cast<float>(truncateToInt(INNER_LOWERED * DEFAULT_HEIGHT * sf)));
    inner->setTouchable(false);
    addChild(inner);
}

// Needs the lobby atlas to be loaded; postConstruct checks for it before calling.
void CollectionPopup::buildArrows() {
    const auto lobby = _assetManager->getTextureAtlas(AtlasEnum::LOBBY_ASSETS);
    const double sf = *_sf;
    const auto make = [&lobby, this, sf](double share) {
        auto button =
            UiFactory::createZoneButton(lobby->texture("carousel-button-out"), lobby->texture("carousel-button-out"),
                                        lobby->texture("carousel-button-out"), lobby->texture("carousel-button-disabled"));
        // The left arrow is mirrored with a scale of -1, which turns it about its pivot. With the
        // pivot in a corner the picture would flip over to the other side of its position.
        button->setPivot(button->width() / 2, button->height() / 2);
        button->setPosition(static_cast<float>(truncateToInt((share - 0.5) * DEFAULT_WIDTH * sf)),
                            static_cast<float>(truncateToInt((ARROWS_Y - 0.5) * DEFAULT_HEIGHT * sf)));
        // Hidden until updateArrows has a page count to go by, so an album with one page or none
        // shows no arrows.
        button->setVisible(false);
        addChild(button);
        return button;
    };
    _scrollLeft = make(LEFT_ARROW_X);
    // The arrow's picture points right: the left one is its mirror image about its middle.
    _scrollLeft->setScaleX(-1);
    _scrollRight = make(RIGHT_ARROW_X);
    _scrollLeft->listen(*this, ButtonEvents::TRIGGERED, [this] {
        // The bound is tested before subtracting: _index is unsigned, and at page 0 the
        // subtraction would wrap.
        if (_index >= 1) scrollTo(_index - 1);
    });
    _scrollRight->listen(*this, ButtonEvents::TRIGGERED, [this] {
        // Adding 1 on the left avoids pageCount() - 1, which would wrap for an empty album.
        if (_index + 1 < pageCount()) scrollTo(_index + 1);
    });
}

void CollectionPopup::preDestroy() {
    // The stage listener and the roll-up tween go before the base class tears down and the members
    // are released, so neither calls into a half-emptied popup.
    if (Stage* screen = stage()) screen->unlistenAll(*this);
    if (_juggler) _juggler->remove(_rollUp);
    _destanationPoint.reset();
    _flying = false;
    AbstractPopup::preDestroy();
    _list.reset();
    _rewardIcon.reset();
    _closeBtn.reset();
    _continueBtn.reset();
    _scrollLeft.reset();
    _scrollRight.reset();
    _permanentAssets.reset();
}

const CollectionPopupOptions* CollectionPopup::albumOptions() const { return options<CollectionPopupOptions>(); }

std::size_t CollectionPopup::pageCount() const { return _list ? _list->data().size() : 0; }

// The cast passes a null renderer through as null, so callers need one check for no list, no
// renderer and a renderer of another type.
CollectionPage* CollectionPopup::page(std::size_t index) const {
    return _list ? dynamic_cast<CollectionPage*>(_list->rendererFor(index)) : nullptr;
}

void CollectionPopup::setData(Pages pages) {
    if (!_list) return;
    if (!_indexChosen) {
        // Marked as chosen even when the first pages are empty or hold no match, so the search by
        // id is never repeated and later data leaves the reader's page alone.
        _indexChosen = true;
        // The page of the lobby's location, wherever the other locations' positions put it.
        const auto* album = options<CollectionPopupOptions>();
        if (album != nullptr && album->locationId) {
            // With page ids 4, 7, 9 and a locationId of 7 the index becomes 1, whatever
            // locationPos said. Without a match the position taken in the constructor stands.
            const auto found = std::find_if(pages.begin(), pages.end(),
                                            [id = *album->locationId](const auto& page) { return page && page->id() == id; });
            if (found != pages.end()) _index = static_cast<std::size_t>(found - pages.begin());
        }
    }
    const std::size_t count = pages.size();
    // Keeps the index on a page that exists: 5 with three pages becomes 2. This has to come before
    // the move below, which empties pages, and zero pages are handled apart because count - 1
    // would wrap.
    _index = count == 0 ? 0 : std::min(_index, count - 1);
    _list->setData(std::move(pages));
    _list->scrollToPage(_index);
    updateArrows();
}

void CollectionPopup::updateArrows() {
    const std::size_t count = pageCount();
    // A single page can't be swiped. While the list is scrolling its touch state is left alone,
    // because scrollTo has switched it off for the slide and onScroll comes through here during
    // it.
    if (_list && !_list->scrolling()) _list->setTouchable(count > 1);
    if (_scrollLeft) _scrollLeft->setVisible(_index > 0);
    if (_scrollRight) _scrollRight->setVisible(_index + 1 < count);
}

void CollectionPopup::onScroll() {
    if (!_list) return;
    const double step = innerWidth() + gap();
    // Rounds to the nearest page, so the index changes halfway: with a step of 639, position 300
    // gives 0 and 340 gives 1. A pull before the first page gives a negative number, which max
    // holds at 0.
    _index = static_cast<std::size_t>(std::max(0L, std::lround(_list->scrollPosition() / step)));
    updateArrows();
}

void CollectionPopup::onScrollComplete() {
    // Switches touch back on after scrollTo, without the scrolling check that updateArrows makes.
    if (_list) _list->setTouchable(pageCount() > 1);
    updateArrows();
}

// Touch is off during the slide so that a swipe can't work against it. _index is not set here; it
// follows through onScroll as the list moves.
void CollectionPopup::scrollTo(std::size_t page) {
    if (!_list) return;
    _list->setTouchable(false);
    _list->scrollToPage(page, SCROLL_TIME);
}

void CollectionPopup::setCloseBtn() {
    if (_closeBtn || !_permanentAssets) return;
    const double sf = *_sf;
    _closeBtn = UiFactory::createPurpleCloseButton(*_permanentAssets, sf);
    // At scale 1 this is (270, -220): 40 in from the right edge and 10 above the top one, with y
    // growing downwards.
    _closeBtn->setPosition(static_cast<float>(truncateToInt((DEFAULT_WIDTH / 2.0 - CLOSE_LEFT_OF_EDGE) * sf)),
                           static_cast<float>(truncateToInt((-DEFAULT_HEIGHT / 2.0 - CLOSE_ABOVE_EDGE) * sf)));
    _closeBtn->listen(*this, ButtonEvents::TRIGGERED, [this] { decline({}, true); });
    addChild(_closeBtn);
}

void CollectionPopup::setContinueBtn() {
    // Several ends of the sequence meet here, such as no slot, full stars or a finished star fill.
    // The first makes the button and the rest change nothing.
    if (_continueBtn || !_permanentAssets) return;
    const double sf = *_sf;
    _continueBtn = _uiFactory->createGreenBrickButton(*_permanentAssets, "Continue", static_cast<int>(CONTINUE_WIDTH), sf);
    _continueBtn->setPosition(0, static_cast<float>(truncateToInt((DEFAULT_HEIGHT / 2.0 + CONTINUE_BELOW_EDGE) * sf)));
    _continueBtn->listen(*this, ButtonEvents::TRIGGERED, [this] { decline({}, true); });
    addChild(_continueBtn);
}

void CollectionPopup::setRewardIcon(std::shared_ptr<const CollectionItem> item) {
    if (_rewardIcon || !item) return;
    _rewardIcon = std::make_shared<CollectionRewardIcon>(viewToken(), std::move(item), true);
    // The tile is a child of the popup, so a place given as a share of the screen has to be
    // converted into the popup's coordinates. From then on it travels with the popup.
    const Point left = globalToLocal({static_cast<float>(TILE_X_SHARE * *_w), 0});
    _rewardIcon->setPosition(std::round(left.x), 0);
    addChild(_rewardIcon);
}

void CollectionPopup::setRollUpAnimation(Point destination) {
    if (!_juggler) return;
    listen(*this, CollectionRewardIcon::ICON_ANIMATION_FINISHED, [this] { onIconAnimationFinished(); });
    listen(*this, CollectionStarIcon::STARS_ANIMATION_FINISHED, [this] { setContinueBtn(); });
    // A held destination marks the roll-up as running and tells onStageTouch where to jump to. It
    // is emptied before the flight starts, so that the next tap is taken as hurrying the flight.
    _destanationPoint = destination;
    _juggler->remove(_rollUp);
    _rollUp = _juggler->tween(*this, ROLL_UP_TIME, Easing::EASE_IN_OUT)
                  .to(props::X, destination.x)
                  .to(props::Y, destination.y)
                  .onComplete(*this, [this] {
                      _destanationPoint.reset();
                      startRewardAnimations();
                  });
}

CollectionPage* CollectionPopup::rewardPage() const { return page(_index); }

void CollectionPopup::startRewardAnimations() {
    // Reached from the end of the tween or from a tap; the flag lets the flight start only once.
    if (_isSetRewardAnimations) return;
    _isSetRewardAnimations = true;
    CollectionPage* shown = rewardPage();
    const auto slot = shown != nullptr && _rewardIcon ? shown->getIconById(_rewardIcon->collectionItem()->id()) : nullptr;
    if (!slot) {
        // An item the grid has no room for (or an album without its page) has nowhere to fly: the tile stays where
        // it is and the player goes on.
        setContinueBtn();
        return;
    }
    _dispatcher->dispatch(TutorialEvent::SHOW_EARNED_YOUR_FIRST_ITEM_TUTORIAL);
    // Raised before the flight begins, so that even a finish reported at once is accepted by
    // onIconAnimationFinished.
    _flying = true;
    if (!_rewardIcon->picture()) {
        // A tile without its picture has no flight to wait for.
        landItem();
        return;
    }
    // The slot and the tile have different parents, so the target is handed over as a stage point.
    _rewardIcon->moveIconToGlobalPoint(slot->localToGlobal({0, 0}));
}

// Once a tap has landed the item _flying is down, and a late finish event can't land it again.
void CollectionPopup::onIconAnimationFinished() {
    if (_flying) landItem();
}

void CollectionPopup::landItem() {
    _flying = false;
    CollectionPage* shown = rewardPage();
    if (shown == nullptr || !_rewardIcon) {
        // No star fill will follow to bring Continue, so it is brought here.
        setContinueBtn();
        return;
    }
    const std::string itemId = _rewardIcon->collectionItem()->id();
    shown->setIconEnabled(itemId, true);
    _dispatcher->dispatch(TutorialEvent::SHOW_COLLECT_6_ITEMS_TO_COMPLETE_TUTORIAL);
    // Every star full already: no fill will end, so Continue comes now.
    if (!shown->setStarsStreamAnimation(itemId)) setContinueBtn();
}

void CollectionPopup::onStageTouch(const TouchEvent& event) {
    // One event can carry several touches; a single lifted one is enough.
    const bool ended = std::any_of(event.touches.begin(), event.touches.end(),
                                   [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    if (!ended) return;
    // Each tap moves on by one stage. The else is needed because startRewardAnimations raises
    // _flying, and a separate test would then land the item on the same tap.
    if (_destanationPoint) {
        _juggler->remove(_rollUp);
        setPosition(_destanationPoint->x, _destanationPoint->y);
        _destanationPoint.reset();
        startRewardAnimations();
    } else if (_flying) {
        if (_rewardIcon) _rewardIcon->skipAnimation();
        landItem();
    }
}

}  // namespace rez
