/*
 * Builds the common lobby screen and runs its carousel of locations. postConstruct() works out the
 * layout numbers and builds the children; updateLocations() later fills the carousel with one
 * entry per location and a blank at each end, so that page n shows location n in the middle of
 * three slots. Scrolling leads to refreshCentre(), which sizes the icons and matches the arrows,
 * the play button and the unlock caption to the centred location. Newly unlocked and upgraded
 * locations are played one at a time, each step scrolling to an icon, animating it and calling the
 * next.
 */
#include "app/views/lobby/LobbyScreenView.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/models/vo/LocationData.hpp"
#include "app/providers/IViewsProvider.hpp"
#include "app/views/common/PresetEmitter.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/lobby/FreeCoinsButton.hpp"
#include "app/views/lobby/LocationIcon.hpp"
#include "app/views/lobby/UnlockAtTextField.hpp"
#include "app/views/web/WebLobbySettingsWidget.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "engine/display/Touch.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/web/IForeground.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/TextureUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

constexpr const char* PLAY_LABEL = "PLAY";
constexpr const char* UNLOCKS_AT = "UNLOCKS AT LEVEL ";
constexpr const char* FIRST_UNLOCK_TEXT = "UNLOCKS AT LEVEL 10";

// Cuts towards zero, so 12.9 gives 12 and -12.9 gives -12. Used for positions and sizes that
// should fall on whole pixels.
float whole(double value) { return static_cast<float>(static_cast<int>(value)); }
constexpr const char* FREE_COINS_LABEL = "FREE COINS";
constexpr int FREE_COINS_HALO_PARTICLES = 10;

// Climbs from the object through its parents. The object counts as being within itself, and a null
// object is within nothing.
bool within(const DisplayObject* object, const DisplayObject& ancestor) {
    for (const DisplayObject* node = object; node != nullptr; node = node->parent()) {
        if (node == &ancestor) return true;
    }
    return false;
}

/// Whether a touch that ended at `global` (having begun on `target`) lies on `object` or anything inside it.
bool endsOn(const Touch& touch, const DisplayObject& object) {
    // A touch that began on the object counts wherever it ended; any other counts by its end
    // point, and then just while the object is visible.
    if (within(touch.target, object)) return true;
    if (!object.visible()) return false;
    return object.bounds(nullptr).contains(touch.global);
}

}  // namespace

LobbyScreenView::LobbyScreenView()
    : _viewsProvider(this, "ViewsProvider"),
      _random(this),
      _isActive(this, "ActivityManager", &IForeground::isActive, &LobbyScreenView::setIsActive) {}

LobbyScreenView::~LobbyScreenView() = default;

void LobbyScreenView::postConstruct() {
    AbstractScreenView::postConstruct();
    _atlas = _assetManager->getTextureAtlas(AtlasEnum::LOBBY_ASSETS);
    _permanentAtlas = _assetManager->getTextureAtlas(AtlasEnum::PERMANENT_ASSETS);
    // The screen's shape against a width of 1.8 heights. At 1024 x 768 the ratio is 1.333 / 1.8 =
    // 0.741, which gives a scale of about 1.36 and a button row at about 0.934 of the height; at
    // exactly 1.8 they are 1 and 0.915. The casts keep the division from being done in whole
    // numbers.
    _ratio = (static_cast<double>(*_w) / static_cast<double>(*_h)) / 1.8;
    _scale = lerp(2.4, 1, _ratio);
    _buttonsY = lerp(0.99, 0.915, _ratio);
    // Atlases, ratio, scale and row height must be set by now, as the create methods read them.
    // The settings panel is made afterwards and so starts above the rest.
    initGui();
    createSettingsWidget();
    if (Stage* screen = stage()) screen->listen(this, DisplayEvents::TOUCH, &LobbyScreenView::onStageTouch);
}

void LobbyScreenView::preDestroy() {
    // Listeners go before the members they work on. The scroll callback is dropped too, because it
    // may hold this view and a step of the unlock sequence.
    if (Stage* screen = stage()) screen->unlistenAll(*this);
    _dispatcher->unlistenAll(*this);
    _onScrollCompleteCallBack = nullptr;
    AbstractScreenView::preDestroy();
    _list.reset();
    _locations.clear();
    _prevLocation.reset();
    _settingsWidget.reset();
    _settingsMenu.reset();
    _freeCoinsBtn.reset();
}

void LobbyScreenView::initGui() {
    // Returning here leaves the buttons and the carousel unset, which is why the methods called
    // later check their members before use.
    if (!_atlas || !_permanentAtlas) {
        Logging::getLogger<LobbyScreenView>()->error("the lobby's atlases are missing: the lobby shows nothing");
        return;
    }
    // The order is the drawing order: each part is added above those before it. It also carries
    // dependencies, since a switch button made after this method copies the home button's
    // position.
    createBackground();
    createShelf();
    createTableCloth();
    createCarousel();
    createButtons();
    createUnlockCaption();
    createScrollButtons();
    createFreeCoinsButton();
}

// Called from initGui(), so a subclass that does not override it fails with this exception as soon
// as its screen is built.
void LobbyScreenView::createBackground() { throw std::logic_error("Neew override method createBackground() in LobbyScreenView"); }

void LobbyScreenView::createShelf() {
    const double sf = *_sf;
    auto texture = _atlas->texture("shelf-texture");
    if (!texture) return;
    auto shelf = std::make_shared<ThreeSlice>(texture, static_cast<float>(sf), static_cast<float>(sf));
    shelf->setWidth(static_cast<float>(*_w));
    // The height is taken off the bottom edge, so the shelf ends flush with the screen.
    shelf->setY(static_cast<float>(*_h) - shelf->height());
    // Its narrow middle is stretched across the whole screen: sampled sharp, its rows of colour stay crisp.
    shelf->setSmoothing(false);
    shelf->setTouchable(false);
    addChild(shelf);
}

void LobbyScreenView::createTableCloth() {
    const double sf = *_sf;
    auto texture = _atlas->texture("table-cloth");
    if (!texture) return;
    auto cloth = std::make_shared<ThreeSlice>(texture, whole(TABLE_CLOTH_FIRST * sf), TABLE_CLOTH_MIDDLE);
    // Unlike the shelf, the cloth has a fixed design width and is centred, whatever the width of
    // the screen.
    cloth->setWidth(static_cast<float>(TABLE_CLOTH_WIDTH * sf));
    cloth->setPosition(whole((*_w - cloth->width()) / 2), static_cast<float>(*_h) - cloth->height());
    cloth->setTouchable(false);
    addChild(cloth);
}

void LobbyScreenView::createCarousel() {
    _list = std::make_shared<Carousel>(*_juggler, ScrollDirection::Horizontal);
    // Room for three icons and the two gaps between them: icons 200 wide with gaps of 20 need 3 *
    // 220 - 20 = 640. The sizes set here are provisional; layoutCarousel() sets them again from
    // the art of the first location.
    _list->setViewSize(static_cast<float>(3 * _fullItemWidth - _gap), static_cast<float>(_itemHeight));
    _list->setItemSize(static_cast<float>(_itemWidth), static_cast<float>(_itemHeight));
    _list->setGap(static_cast<float>(_gap));
    _list->setPageSize(static_cast<float>(_fullItemWidth));
    _list->setSnapToPages(true);
    _list->setScale(static_cast<float>(_scale));
    // The lambda reads the item size when it runs, not now, so icons made after layoutCarousel()
    // get the size measured there.
    _list->setRendererFactory(*this, [this] {
        auto icon = std::make_shared<LocationIcon>(viewToken(), _itemWidth, _itemHeight);
        return icon;
    });
    _list->listen(this, LocationIcon::TRIGGERED, &LobbyScreenView::onCarouselTriggered);
    _list->listen(this, ScrollEvents::SCROLL, &LobbyScreenView::onScroll);
    _list->listen(this, ScrollEvents::SCROLL_START, &LobbyScreenView::onScrollStart);
    _list->listen(this, ScrollEvents::SCROLL_COMPLETE, &LobbyScreenView::onScrollComplete);
    addChild(_list);
}

std::shared_ptr<ZoneButton> LobbyScreenView::createRowButton(std::string_view up, std::string_view zone, std::string_view down,
                                                             std::optional<Point> bodyOffset) {
    auto upTexture = _atlas->texture(up);
    // Without its main texture there is no button, and callers have to handle the null. The
    // horizontal position is left to them as well.
    if (!upTexture) return nullptr;
    auto button = std::make_shared<ZoneButton>(upTexture, _atlas->texture(zone), bodyOffset);
    button->setDownState(_atlas->texture(down));
    // Row buttons stand on their middles; one with a body offset has its body drawn about its origin already.
    if (!bodyOffset) button->setPivot(whole(button->width() / 2), whole(button->height() / 2));
    button->setY(whole(*_h * _buttonsY));
    addChild(button);
    return button;
}

std::shared_ptr<ZoneButton> LobbyScreenView::createSwitchButton(std::string_view up, std::string_view zone, std::string_view down,
                                                                Point bodyOffset) {
    const double sf = *_sf;
    // Scaled and then cut towards zero: an offset of (-22, -21) at a factor of 1.5 becomes (-33,
    // -31).
    const Point offset{whole(bodyOffset.x * sf), whole(bodyOffset.y * sf)};
    auto button = createRowButton(up, zone, down, offset);
    if (!button) return nullptr;
    // The touch zone is given the same offset as the body, so that the two stay together.
    button->adjustZoneCoords(offset);
    // Stands exactly where the home button is, so createButtons() must have run first. It starts
    // hidden, and whoever shows one of the two should keep the other hidden.
    if (_switchToHomeLobbyBtn) button->setPosition(_switchToHomeLobbyBtn->x(), _switchToHomeLobbyBtn->y());
    button->setVisible(false);
    return button;
}

void LobbyScreenView::createButtons() {
    const double sf = *_sf;
    // The row is laid out as a chain: messages are placed from settings and home from messages.
    // Changing one distance moves every button after it, and a missing button counts as standing
    // at 0.
    _settingsBtn = createRowButton("settings-button-out", "settings-button-zonet", "settings-button-down");
    if (_settingsBtn) _settingsBtn->setX(whole(SETTINGS_X * sf));
    _messagesBtn = createRowButton("message-center-button-out", "message-center-button-zone", "message-center-button-down");
    if (_messagesBtn) {
        _messagesBtn->setX(whole((_settingsBtn ? _settingsBtn->x() : 0) + MESSAGES_AFTER_SETTINGS * sf));
        _messagesBtn->setVisible(false);
    }
    // The home and gift buttons have no zone art of their own; their normal texture serves as the
    // touch zone.
    _switchToHomeLobbyBtn = createRowButton("home-button-out", "home-button-out", "home-button-down");
    if (_switchToHomeLobbyBtn) {
        _switchToHomeLobbyBtn->setX(whole((_messagesBtn ? _messagesBtn->x() : 0) + HOME_AFTER_MESSAGES * sf));
        _switchToHomeLobbyBtn->setVisible(false);
    }
    createPlayButton();
    _giftBtn = createRowButton("gift-icon-up", "gift-icon-up", "gift-icon-down");
    if (_giftBtn) {
        _giftBtn->setX(whole(*_w / 2.0 + GIFTS_RIGHT_OF_CENTRE * sf));
        _giftBtn->setVisible(false);
    }
}

void LobbyScreenView::createPlayButton() {
    _playBtn = _uiFactory->createPurpleBrickButton(*_permanentAtlas, PLAY_LABEL, PLAY_WIDTH, *_sf, PLAY_FONT_SIZE);
    _playBtn->setPosition(whole(*_w / 2.0), whole(*_h * lerp(1, 0.895, _ratio)));
    addChild(_playBtn);
}

// Measured in this view's coordinates. Without a play button the result is an empty rectangle at
// the origin.
Rect LobbyScreenView::playBounds() const { return _playBtn ? _playBtn->boundsInParent() : Rect{}; }

void LobbyScreenView::createUnlockCaption() {
    _unlockFrame = std::make_shared<Image>(_atlas->texture("unlocks-at-frame"));
    _unlockFrame->setPivot(_unlockFrame->width() / 2, _unlockFrame->height() / 2);
    _unlockFrame->setPosition(whole(*_w / 2.0), whole(*_h * lerp(1, 0.9, _ratio)));
    _unlockFrame->setTouchable(false);
    // Frame and caption start hidden, and refreshCentre() shows them together when the centred
    // location is locked. The caption is added second and so lies on the frame.
    _unlockFrame->setVisible(false);
    addChild(_unlockFrame);

    // Starts with a sample text, so the field already has a size to be centred by.
    _unlockCaption = UpdatableTextField::make<UnlockAtTextField>(viewToken(), _assetManager.get(), FIRST_UNLOCK_TEXT, *_sf);
    _unlockCaption->setTouchable(false);
    _unlockCaption->setVisible(false);
    centreCaption();
    addChild(_unlockCaption);
}

void LobbyScreenView::centreCaption() {
    const double sf = *_sf;
    // The pivot depends on the width of the text, so this has to run after every change of text: a
    // level of 10 makes a wider line than a level of 9.
    _unlockCaption->setPivot(_unlockCaption->width() / 2, _unlockCaption->height() / 2);
    _unlockCaption->setPosition(whole(*_w / 2.0 + CAPTION_RIGHT * sf), whole(*_h * lerp(1.005, 0.905, _ratio) - CAPTION_UP * sf));
}

void LobbyScreenView::createScrollButtons() {
    const double sf = *_sf;
    const float middle = whole(*_h / 2.0 - SCROLL_BUTTONS_ABOVE_MIDDLE * sf);
    // Sets all that the two arrows share and adds them to the view; the caller sets the horizontal
    // position. The pressed and the disabled state use the same texture.
    auto makeButton = [this, middle] {
        auto button =
            std::make_shared<ZoneButton>(_atlas->texture("carousel-button-out"), _atlas->texture("carousel-button-out"));
        button->setDownState(_atlas->texture("carousel-button-disabled"));
        button->setDisabledState(_atlas->texture("carousel-button-disabled"));
        button->setPivotY(button->height() / 2);
        button->setY(middle);
        addChild(button);
        return button;
    };
    _scrollRightBtn = makeButton();
    _scrollRightBtn->setX(whole(*_w - SCROLL_BUTTON_MARGIN * sf - _scrollRightBtn->width()));
    _scrollLeftBtn = makeButton();
    // The mirror image: flipped about its left edge, so that edge moves to the right.
    _scrollLeftBtn->setScaleX(-1);
    // With a margin of 10 and a width of 60 at a factor of 1 the origin goes to 70, and the
    // flipped arrow covers 10 to 70.
    _scrollLeftBtn->setX(whole(SCROLL_BUTTON_MARGIN * sf + _scrollLeftBtn->width()));
    _scrollLeftBtn->listen(*this, ButtonEvents::TRIGGERED, [this] { onScrollLeft(); });
    _scrollRightBtn->listen(*this, ButtonEvents::TRIGGERED, [this] { onScrollRight(); });
}

void LobbyScreenView::createSettingsWidget() {
    // The provider decides which class of panel is used. With none, the view works without a
    // panel, and toggleSettingsWidget() and onStageTouch() do nothing.
    const ViewClass* panelClass = _viewsProvider->LobbySettings();
    if (panelClass == nullptr) return;
    _settingsWidget = panelClass->make(viewToken());
    if (!_settingsWidget) return;
    // The same panel under its web type; null when the provider's panel is of another class.
    _settingsMenu = std::dynamic_pointer_cast<WebLobbySettingsWidget>(_settingsWidget);
    _settingsWidget->setVisible(false);
    addChild(_settingsWidget);
}

void LobbyScreenView::layoutCarousel(const LocationData& first) {
    const double sf = *_sf;
    const std::shared_ptr<TextureAtlas> icons = _assetManager->getTextureAtlas(first.atlasID());
    const std::shared_ptr<Texture> symbol = icons ? icons->texture(first.symbolID()) : nullptr;
    // All slots take the size of the first location's symbol. If the texture cannot be found, the
    // previous size stays in force.
    if (symbol) {
        _itemWidth = symbol->width();
        _itemHeight = symbol->height();
    }
    // The gap must be known before the full width, which is the step from one icon to the next:
    // 200 and 20 give 220.
    _gap = CAROUSEL_GAP * sf;
    _fullItemWidth = _itemWidth + _gap;
    const std::shared_ptr<Texture> title = _permanentAtlas ? _permanentAtlas->texture(first.textID()) : nullptr;
    const double titleHeight = title ? title->height() : 0;
    _list->setItemSize(static_cast<float>(_itemWidth), static_cast<float>(_itemHeight));
    _list->setGap(static_cast<float>(_gap));
    // Three icons and two gaps wide; the height adds the title and some room to the icon.
    _list->setViewSize(static_cast<float>(3 * _fullItemWidth - _gap),
                       static_cast<float>(_itemHeight + titleHeight + TITLE_ROOM * sf));
    // The list itself is scaled, so its width and the icon height are multiplied by the scale
    // here. The vertical place is a line set by the screen's shape, less the lift and one icon
    // height.
    _list->setPosition(
        static_cast<float>((*_w - 3 * _fullItemWidth * _scale) / 2 - _gap / 2),
        whole(*_h * lerp(1.07, 0.86, _ratio) - static_cast<int>(CAROUSEL_LIFT * _scale * sf + _itemHeight * _scale)));
    // Icons stand on the middle of their foot, about which they grow towards the middle slot.
    _list->setRendererAnchor({static_cast<float>(_itemWidth / 2), static_cast<float>(_itemHeight)});
    // Icon width and half a gap: the pages drift from the icons' pitch by half a gap each.
    _list->setPageSize(static_cast<float>(_fullItemWidth - _gap / 2));
    _list->setSnapToPages(true);
}

void LobbyScreenView::updateLocations(const std::vector<std::shared_ptr<LocationData>>* pLocations,
                                      const std::vector<int>* upgradedLocations, const std::vector<int>* unlockedLocations,
                                      int pActiveIndex) {
    // No list, or an empty one, leaves the carousel as it was instead of clearing it.
    if (pLocations == nullptr || pLocations->empty() || !_list) return;
    const std::vector<std::shared_ptr<LocationData>>& locations = *pLocations;
    _upgradedLocations = upgradedLocations != nullptr ? *upgradedLocations : std::vector<int>{};
    _unlockedLocations = unlockedLocations != nullptr ? *unlockedLocations : std::vector<int>{};
    // The comparison is with copies taken at the last rebuild. The caller's records are shared and
    // may change in place, so comparing them with themselves would miss such a change.
    if (!_locations.empty() && _locations.size() == locations.size() &&
        std::equal(locations.begin(), locations.end(), _locations.begin(),
                   [](const auto& fresh, const auto& copy) { return fresh->isEqual(*copy); })) {
        Logging::getLogger<LobbyScreenView>()->info("Try updateLocations, but there are no changes. So skip this action...");
        return;
    }
    const int last = static_cast<int>(locations.size()) - 1;
    // An index out of range is drawn to the nearest end: with five locations, 9 becomes 4 and -1
    // becomes 0.
    pActiveIndex = std::clamp(pActiveIndex, 0, last);

    // Emptied at once, so that every icon lets go of the location it showed.
    _list->setData({});
    // Comes before the entries are made, since the blanks and the locations are initialised with
    // the item size it measures.
    layoutCarousel(*locations.front());

    std::vector<std::shared_ptr<LocationIconDataVO>> entries;
    // Two more than the locations, for the blanks that let the first and the last location reach
    // the middle slot. Five locations make seven entries; location 0 is entry 1 and is centred by
    // page 0.
    entries.reserve(locations.size() + 2);
    auto blank = [this] {
        auto record = std::make_shared<LocationData>(nullptr);
        record->init(_itemWidth, _itemHeight, false);
        return std::make_shared<LocationIconDataVO>(record, false, false);
    };
    entries.push_back(blank());
    std::vector<std::shared_ptr<LocationData>> copies;
    copies.reserve(locations.size());
    // Plain search through the ids; the lists are short-lived, as the animation steps empty them.
    auto listed = [](const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    for (const std::shared_ptr<LocationData>& location : locations) {
        location->init(_itemWidth, _itemHeight);
        entries.push_back(std::make_shared<LocationIconDataVO>(location, listed(_upgradedLocations, location->id()),
                                                               listed(_unlockedLocations, location->id())));
        // Cloned after init(), so the copy holds the record as it is shown now and serves the next
        // comparison.
        copies.push_back(location->clone());
    }
    entries.push_back(blank());
    _locations = std::move(copies);
    _list->setData(std::move(entries));

    // Nothing to animate: jump to the requested location at once. When there are animations
    // pActiveIndex is not scrolled to, as the sequence picks its own targets.
    if (_upgradedLocations.empty() && _unlockedLocations.empty()) {
        _list->scrollToPage(static_cast<std::size_t>(pActiveIndex));
        refreshCentre(true);
        // Sent here as well because refreshCentre() stays silent when no location was centred
        // before or the same one still is. Listeners thus hear of the location after each rebuild
        // of this kind.
        dispatchEvent(AppEvent::LOCATION_SWAP, LocationChoice{locations[static_cast<std::size_t>(pActiveIndex)]});
        _index = pActiveIndex;
        return;
    }
    // The centre is worked out before the sequence too, so that a sequence that never scrolls still leaves a
    // centred location behind.
    refreshCentre(true);
    unlockStep();
}

void LobbyScreenView::refreshCentre(bool rebuilt) {
    if (!_list || _list->data().empty()) return;
    const auto& entries = _list->data();
    const double position = _list->scrollPosition();
    // The nearest page, from the position in icon widths. With icons 200 wide and gaps of 20 a
    // page is 210, so page 1 gives 210 / 200 = 1.05, rounded to 1.
    _index = static_cast<int>(std::lround(position / _itemWidth));
    // Three slots and the entry that may be sliding in at the right. The index can be negative
    // when the list is pulled past its start, hence the check inside.
    for (int k = _index; k < _index + 4 && k < static_cast<int>(entries.size()); ++k) {
        if (k < 0) continue;
        LocationIcon* icon = iconOfEntry(static_cast<std::size_t>(k));
        if (icon == nullptr) continue;
        // The distance from the left edge of the view. An entry one full width in stands in the
        // middle and gets 1; at a full width of 220, an offset of 110 gives 0.5 and an offset of 0
        // or 440 gives 0. Entries farther out get values below 0.
        const double offset = k * _fullItemWidth - position;
        icon->update(1 - std::abs(offset - _fullItemWidth) / _fullItemWidth);
    }
    if (_scrollLeftBtn) _scrollLeftBtn->setVisible(_index > 0);
    // The last page is three less than the number of entries: with seven entries the right arrow
    // disappears at page 4.
    if (_scrollRightBtn) _scrollRightBtn->setVisible(_index < static_cast<int>(entries.size()) - 3);

    // The middle slot is one entry after the first visible one. The negative index is ruled out
    // first, as the conversion to an unsigned number would turn it into a huge one.
    const std::size_t middle = static_cast<std::size_t>(_index + 1);
    if (_index < 0 || middle >= entries.size()) return;
    const std::shared_ptr<LocationData>& centred = entries[middle]->locationData();
    // A rebuild shows the centred location's state anew even when the same record stays centred: its lock may
    // have changed in place since the last rebuild.
    const bool known = centred == _prevLocation;
    // While the same location stays centred, scrolling ends here, so the event and the text update
    // are not repeated for each scroll step.
    if (!centred || !centred->visible() || (known && !rebuilt)) return;
    // The first location ever centred is not a swap, so no event is sent for it from here.
    if (_prevLocation && !known) dispatchEvent(AppEvent::LOCATION_SWAP, LocationChoice{centred});
    _prevLocation = centred;
    // Two conditions: the location is open and the controls are on. setAccessiblityForControls()
    // applies the same pair, so change them together.
    if (_playBtn) _playBtn->setVisible(!centred->locked() && _isControlsAccessible);
    const bool locked = centred->locked();
    if (_unlockFrame) _unlockFrame->setVisible(locked);
    if (_unlockCaption) {
        _unlockCaption->setVisible(locked);
        if (locked) {
            _unlockCaption->setText(UNLOCKS_AT + std::to_string(centred->level()));
            // The text has just changed, so the pivot must be worked out again.
            centreCaption();
        }
    }
}

LocationIcon* LobbyScreenView::iconOfEntry(std::size_t index) const {
    // Null when there is no list or no location icon is on hand for the entry; callers must check.
    return _list ? dynamic_cast<LocationIcon*>(_list->rendererFor(index)) : nullptr;
}

void LobbyScreenView::onScroll() { refreshCentre(); }

void LobbyScreenView::onScrollStart() {
    // Play stays off while the centred location may still change; onScrollComplete() turns it on
    // again.
    if (_playBtn) _playBtn->setEnabled(false);
}

void LobbyScreenView::onScrollComplete() {
    // Undoes the block that scrollToTarget() sets for the length of its scroll.
    _list->setTouchable(true);
    if (_playBtn) _playBtn->setEnabled(true);
    if (_onScrollCompleteCallBack) {
        // Moved out and cleared before it runs, because the action may call setLocation() and
        // store a new callback. Clearing it afterwards would wipe that one and stop the unlock
        // sequence.
        std::function<void()> action = std::move(_onScrollCompleteCallBack);
        _onScrollCompleteCallBack = nullptr;
        action();
    }
}

void LobbyScreenView::onCarouselTriggered(const std::shared_ptr<LocationData>* location, EventContext& context) {
    // An icon's tap stops here; the view tells its own listeners only of an open location.
    context.stopPropagation();
    if (location == nullptr || !*location) return;
    // A tap on a locked location is dropped without an event.
    if (!(*location)->locked()) dispatchEvent(AppEvent::LOCATION_TRIGGERED, *location);
}

void LobbyScreenView::setLocation(const LocationData& locationData, bool pAnimated, std::function<void()> onScrollComplete) {
    if (!_list) return;
    const std::optional<std::size_t> entry = entryIndexOf(locationData.id());
    // Stored before the scroll starts, so that a scroll which completes at once already finds it.
    // A callback still waiting from an earlier call is replaced and never runs.
    _onScrollCompleteCallBack = std::move(onScrollComplete);
    // The page is one less than the entry because of the leading blank: entry 3 is centred by page
    // 2. An unknown id leads to page 0.
    const std::size_t page = entry && *entry > 0 ? *entry - 1 : 0;
    _list->scrollToPage(page, pAnimated ? LOCATION_SCROLL_TIME : 0);
}

// Gives the index of an entry, not of a page; the leading blank is counted. Records that are not
// visible are passed over before their id is compared.
std::optional<std::size_t> LobbyScreenView::entryIndexOf(int id) const {
    const auto& entries = _list->data();
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const auto& record = entries[k]->locationData();
        if (record && record->visible() && record->id() == id) return k;
    }
    return std::nullopt;
}

// Searches the copies kept by the last rebuild, so the result is not the caller's own record. Null
// for an unknown id.
std::shared_ptr<LocationData> LobbyScreenView::copyWithId(int id) const {
    const auto found =
        std::find_if(_locations.begin(), _locations.end(), [id](const auto& location) { return location->id() == id; });
    return found != _locations.end() ? *found : nullptr;
}

// First half of the sequence: each call plays one unlock and comes back here until the list is
// empty, then the upgrades follow.
void LobbyScreenView::unlockStep() {
    if (_unlockedLocations.empty()) {
        upgradeStep();
        return;
    }
    animateNext(_unlockedLocations, &LobbyScreenView::unlockStep, &LocationIcon::playUnlockAnimation);
}

void LobbyScreenView::upgradeStep() {
    if (_upgradedLocations.empty()) {
        // Sent once both lists are used up, also when none of their ids could be played.
        dispatchEvent(AnimationEvent::FINISH_UNLOCK_LOCATION_ANIMATION);
        return;
    }
    animateNext(_upgradedLocations, &LobbyScreenView::upgradeStep, &LocationIcon::playUpgradeAnimation);
}

void LobbyScreenView::animateNext(std::vector<int>& ids, void (LobbyScreenView::*step)(), IconAnimation play) {
    // Taken from the end, so {3, 5} plays 5 and then 3. The list must not be empty; both callers
    // check that. The id is removed before anything else, which makes sure the sequence ends even
    // if every id is unknown.
    const int id = ids.back();
    ids.pop_back();
    const std::shared_ptr<LocationData> location = copyWithId(id);
    if (!location) {
        (this->*step)();
        return;
    }
    setLocation(*location, true, [this, id, step, play] {
        // Runs from onScrollComplete(), which has just turned the list and the play button on, so
        // they are turned off again for the animation. The next completed scroll or
        // setAccessiblityForControls() brings them back.
        _list->setTouchable(false);
        if (_playBtn) _playBtn->setEnabled(false);
        // Looked up when the scroll is over rather than before, since the entries and their icons
        // may have changed meanwhile.
        const std::optional<std::size_t> entry = entryIndexOf(id);
        LocationIcon* icon = entry ? iconOfEntry(*entry) : nullptr;
        // Without an icon there is nothing to play; going straight on keeps the sequence from
        // hanging.
        if (icon == nullptr) {
            (this->*step)();
            return;
        }
        (icon->*play)(*this, [this, step] { (this->*step)(); });
    });
}

void LobbyScreenView::onScrollLeft() {
    const int target = _index - 1;
    // Page 0 is the first, so there is nothing further to the left.
    if (target < 0) return;
    scrollToTarget(target);
}

void LobbyScreenView::onScrollRight() {
    const int target = _index + 1;
    if (!_list || target > static_cast<int>(_list->data().size()) - 2) return;
    scrollToTarget(target);
}

void LobbyScreenView::scrollToTarget(int target) {
    // A drag during the scroll would compete with it. The target must not be negative, as it is
    // converted to an unsigned page number.
    _list->setTouchable(false);
    _list->scrollToPage(static_cast<std::size_t>(target), BUTTON_SCROLL_TIME);
}

void LobbyScreenView::setAccessiblityForControls(bool pIsEnable) {
    // Remembered because refreshCentre() and updatePrizeValue() also decide what to show and must
    // not bring controls back while they are off.
    _isControlsAccessible = pIsEnable;
    if (_scrollLeftBtn) _scrollLeftBtn->setEnabled(pIsEnable);
    if (_scrollRightBtn) _scrollRightBtn->setEnabled(pIsEnable);
    if (_list) _list->setTouchable(pIsEnable);
    if (_xpCaption) _xpCaption->setVisible(pIsEnable);
    if (_xpValue) _xpValue->setVisible(pIsEnable);
    if (_playBtn) {
        // A match starts only at an open location, so the button comes back only for one.
        _playBtn->setVisible(pIsEnable && _prevLocation && !_prevLocation->locked());
        _playBtn->setEnabled(pIsEnable);
    }
}

void LobbyScreenView::updatePrizeValue(const LocationData& pLocationData) {
    // A locked location shows no prize; the images are kept, hidden, for the next open one.
    if (pLocationData.locked()) {
        if (_xpCaption) _xpCaption->setVisible(false);
        if (_xpValue) _xpValue->setVisible(false);
        return;
    }
    if (!_playBtn) return;
    const double sf = *_sf;
    const Rect play = playBounds();
    // Placed from the play button's left edge, so it follows that button's width.
    const float x = whole(play.x - XP_LEFT_OF_PLAY * sf);
    const float y = whole(*_h * lerp(0.98, 0.885, _ratio) + XP_BELOW_ROW * sf);
    _xpValueText = "x" + shortestText(pLocationData.xpMultiplayer());
    // Each value has a texture of its own, so the old one is released before the new image takes
    // its place. The "XP" lettering never changes and is made once.
    if (_xpValue) {
        _xpValue->removeFromParent();
        if (_xpValue->texture()) _xpValue->texture()->release();
    }
    _xpValue = std::make_shared<Image>(_textsFactory->createOrangeGradientedFigure(_xpValueText, XP_VALUE_SIZE));
    _xpValue->setPivot(_xpValue->width() / 2, _xpValue->height() / 2);
    _xpValue->setPosition(x, y);
    _xpValue->setTouchable(false);
    addChild(_xpValue);
    if (!_xpCaption) {
        _xpCaption = std::make_shared<Image>(_textsFactory->createOrangeGradientedFigure("XP", XP_CAPTION_SIZE));
        _xpCaption->setPivot(_xpCaption->width() / 2, _xpCaption->height() / 2);
        _xpCaption->setTouchable(false);
        addChild(_xpCaption);
    }
    // Set on each call, so the lettering moves with the value beneath it.
    _xpCaption->setPosition(x, whole(y - XP_CAPTION_UP * sf));
    _xpCaption->setVisible(_isControlsAccessible);
    _xpValue->setVisible(_isControlsAccessible);
}

void LobbyScreenView::updateMessagesNumber(int num) {
    if (!_messagesBtn || !_atlas) return;
    const double sf = *_sf;
    // Made on the first call and then kept, shown or hidden as the number asks.
    if (!_messagesBadge) {
        _messagesBadge = std::make_shared<Image>(_atlas->texture("message-notifications-background"));
        _messagesBadge->setPivot(_messagesBadge->width() / 2, _messagesBadge->height() / 2);
        _messagesBadge->setPosition(whole(_messagesBtn->x() - BADGE_LEFT * sf), whole(_messagesBtn->y() - BADGE_UP * sf));
        _messagesBadge->setTouchable(false);
        addChild(_messagesBadge);
    }
    // The old number goes before the new one is looked at, so a count of zero leaves neither image
    // nor texture behind.
    if (_messagesNumber) {
        _messagesNumber->removeFromParent();
        if (_messagesNumber->texture()) _messagesNumber->texture()->release();
        _messagesNumber.reset();
    }
    // Negative numbers are treated like zero: the badge is hidden.
    if (num <= 0) {
        _messagesBadge->setVisible(false);
        return;
    }
    _messagesBadge->setVisible(true);
    GradientTextLook look;
    look.size = static_cast<int>(BADGE_FONT_SIZE * sf);
    look.colors = {0xFFFFFF};
    look.bold = true;
    _messagesNumber = std::make_shared<Image>(_textureUtil->createGradientedText(std::to_string(num), look));
    _messagesNumber->setPivot(_messagesNumber->width() / 2, _messagesNumber->height() / 2);
    _messagesNumber->setPosition(_messagesBadge->x(), _messagesBadge->y());
    _messagesNumber->setTouchable(false);
    // Added after the badge, so the number lies on it.
    addChild(_messagesNumber);
}

void LobbyScreenView::toggleSettingsWidget() {
    if (!_settingsWidget || !_settingsBtn) return;
    if (_settingsWidget->visible()) {
        _settingsWidget->setVisible(false);
        return;
    }
    const double sf = *_sf;
    // Placed anew at each opening and lifted above all other children, since the prize and the
    // message badge may have been added after the panel.
    _settingsWidget->setPosition(whole(_settingsBtn->x() - SETTINGS_PANEL_LEFT * sf),
                                 whole(_settingsBtn->y() - SETTINGS_PANEL_UP * sf));
    setChildIndex(_settingsWidget.get(), numChildren() - 1);
    _settingsWidget->setVisible(true);
}

void LobbyScreenView::onStageTouch(const TouchEvent& event) {
    if (!_settingsWidget || !_settingsWidget->visible()) return;
    for (const Touch& touch : event.touches) {
        if (touch.phase != TouchPhase::Ended) continue;
        // Left to the button itself: if the panel were closed here, a toggleSettingsWidget() that
        // followed would find it hidden and open it again.
        if (_settingsBtn && endsOn(touch, *_settingsBtn)) continue;
        if (endsOn(touch, *_settingsWidget)) continue;
        _settingsWidget->setVisible(false);
        return;
    }
}

void LobbyScreenView::setIsActive(bool isActive) {
    Logging::getLogger<LobbyScreenView>()->info("isActive {}", isActive);
    // Back in the foreground: the carousel is laid out again, as textures may have been restored meanwhile.
    if (isActive && _list) _list->setViewSize(_list->viewWidth(), _list->viewHeight());
}

void LobbyScreenView::createFreeCoinsButton() {
    const double sf = *_sf;
    const auto body = _atlas->texture("free-coins-button");
    // Without the body texture there is no button, and the two update methods below just log.
    if (!body) return;
    _freeCoinsBtn =
        std::make_shared<FreeCoinsButton>(*_textureUtil, body, _atlas->texture("message-notifications-bg-red"),
                                          _assetManager->getBitmapFont(AtlasEnum::FACEBOOK_NAMES_FONT), sf, *_juggler);
    _freeCoinsBtn->setText(FREE_COINS_LABEL);
    _freeCoinsBtn->setPivot(_freeCoinsBtn->width() / 2, _freeCoinsBtn->height() / 2);
    _freeCoinsBtn->setPosition(whole(*_w - FREE_COINS_FROM_RIGHT * sf), whole(*_h * _buttonsY));
    addChild(_freeCoinsBtn);

    auto halo = makePresetEmitter(*_assetManager, "notification-bubbles", _permanentAtlas->find("halo"), *_juggler, *_random);
    // The halo is an extra: without its preset the button works all the same.
    if (!halo) return;
    const auto scale = static_cast<float>(sf);
    // A reference, so the changes below act on the emitter's own settings. They are all made
    // before start().
    ParticleConfig& config = halo->config();
    config.maxParticles = FREE_COINS_HALO_PARTICLES;
    // A fifth of the preset's speed, scaled to the screen: 100 at a factor of 2 becomes 100 * 0.2
    // * 2 = 40.
    config.speed = {config.speed.value * 0.2f * scale, 0};
    // A quarter of the button to each side of the centre, so the bubbles rise from its middle
    // half.
    config.sourcePositionVariance = {_freeCoinsBtn->width() / 4, _freeCoinsBtn->height() / 4};
    // Particles shrink as they age. At a factor of 1.5 the start values are 82 and 7, cut from
    // 82.5 and 7.5.
    config.startSize = {whole(55 * sf), whole(5 * sf)};
    config.finishSize = {whole(5 * sf), whole(2 * sf)};
    config.blendFuncSource = ParticleConfig::BLEND_SRC_ALPHA;
    config.blendFuncDestination = ParticleConfig::BLEND_ONE_MINUS_SRC_ALPHA;
    // From white to a pale yellow, some of them paler still.
    config.startColor = {{1, 1, 1, 1}, {0, 0, 0, 0}};
    config.finishColor = {{1, 1, 0x88 / 255.0f, 1}, {0, 0, 0x44 / 255.0f, 0}};
    config.fadeInTime = 0.1f;
    config.fadeOutTime = 0.2f;
    // Upwards, as y grows towards the bottom of the screen.
    config.angle = {-90, 0};
    config.lifespan = {1.5f, 0};
    halo->start();
    // setHalo() also refreshes the button, so the running halo is hidden at once if no offer is
    // ready.
    _freeCoinsBtn->setHalo(halo);
}

void LobbyScreenView::updateFreeCoinsButtonCoinBonus(bool isReady) {
    Logging::getLogger<LobbyScreenView>()->info("updateFreeCoinsButtonCoinBonus:  isReady {}", isReady);
    // The button keeps this flag apart from the other one, so the two updates may come in any
    // order.
    if (_freeCoinsBtn) _freeCoinsBtn->updateCoinBonus(isReady);
}

void LobbyScreenView::updateFreeCoinsButtonAdv(bool isReady) {
    Logging::getLogger<LobbyScreenView>()->info("updateFreeCoinsButtonAdv:  isReady {}", isReady);
    if (_freeCoinsBtn) _freeCoinsBtn->updateAdv(isReady);
}

}  // namespace rez
