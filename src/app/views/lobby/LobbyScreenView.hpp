#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/models/vo/LocationIconDataVO.hpp"
#include "app/views/common/AbstractScreenView.hpp"
#include "engine/controls/ScrollList.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/ClassDescriptor.hpp"

namespace rez {

class EventContext;
class FreeCoinsButton;
class Random;
class IViewsProvider;
class Image;
class LocationData;
class LocationIcon;
class Scale3ZoneButton;
class TextureAtlas;
class UnlockAtTextField;
class WebLobbySettingsWidget;
class ZoneButton;
struct TouchEvent;

/// The common body of both lobbies: a carousel of location icons with three slots, the middle one holding the
/// chosen location, the play button under it, the unlock caption of a locked location, the button row with the
/// settings panel and the message count, the XP multiplier label, and the unlock and upgrade sequence a level-up
/// leaves behind. It knows nothing of matches or the server: its mediator feeds it and listens to what it raises.
class LobbyScreenView : public AbstractScreenView {
public:
    static constexpr ClassDescriptor CLASS{"app.views.lobby::LobbyScreenView"};
    using Carousel = ScrollList<std::shared_ptr<LocationIconDataVO>>;

    // Layout, in design pixels unless a name says otherwise.
    static constexpr double CAROUSEL_GAP = 10;
    static constexpr double DEFAULT_ICON_WIDTH = 280;
    static constexpr double DEFAULT_ICON_HEIGHT = 250;
    static constexpr double DEFAULT_GAP = 50;
    static constexpr double TITLE_ROOM = 8;
    static constexpr double CAROUSEL_LIFT = 85;
    static constexpr double SETTINGS_X = 50;
    static constexpr double MESSAGES_AFTER_SETTINGS = 40;
    static constexpr double HOME_AFTER_MESSAGES = 44;
    static constexpr double GIFTS_RIGHT_OF_CENTRE = 230;
    static constexpr double SCROLL_BUTTON_MARGIN = 24;
    static constexpr double SCROLL_BUTTONS_ABOVE_MIDDLE = 25;
    static constexpr double TABLE_CLOTH_WIDTH = 380;
    static constexpr double TABLE_CLOTH_FIRST = 34;
    static constexpr float TABLE_CLOTH_MIDDLE = 8;
    static constexpr int PLAY_WIDTH = 137;
    static constexpr double PLAY_FONT_SIZE = 24;
    static constexpr double CAPTION_RIGHT = 5;
    static constexpr double CAPTION_UP = 5;
    static constexpr double SETTINGS_PANEL_LEFT = 40;
    static constexpr double SETTINGS_PANEL_UP = 30;
    static constexpr double BADGE_LEFT = 21;
    static constexpr double BADGE_UP = 20;
    static constexpr double BADGE_FONT_SIZE = 14;
    static constexpr double XP_LEFT_OF_PLAY = 55;
    static constexpr double XP_BELOW_ROW = 20;
    static constexpr double XP_VALUE_SIZE = 20;
    static constexpr double XP_CAPTION_SIZE = 30;
    static constexpr double XP_CAPTION_UP = 25;
    static constexpr double FREE_COINS_FROM_RIGHT = 100;
    // Seconds.
    static constexpr double LOCATION_SCROLL_TIME = 0.7;
    static constexpr double BUTTON_SCROLL_TIME = 0.5;

    /// The interpolation the lobby lays out with: `a` at `t` 0, `b` at 1, and on beyond either end.
    static double lerp(double a, double b, double t) { return a + (b - a) * t; }

    LobbyScreenView();
    ~LobbyScreenView() override;
    const ClassDescriptor* classDescriptor() const override { return &CLASS; }

    void postConstruct() override;
    void preDestroy() override;

    /// Rebuilds the carousel from `pLocations`, then centres the one at `pActiveIndex` (the last when it lies beyond)
    /// or, when either id list holds anything, plays every unlock and then every upgrade, each list from its end, and
    /// raises "finish_unlock_animation". An absent or empty list, or one equal to the last, changes nothing.
    virtual void updateLocations(const std::vector<std::shared_ptr<LocationData>>* pLocations,
                                 const std::vector<int>* upgradedLocations, const std::vector<int>* unlockedLocations,
                                 int pActiveIndex = 0);
    /// Scrolls `locationData` into the middle slot, over 0.7 s when animated; `onScrollComplete` runs once when
    /// that scroll is done (at once when the carousel stands there already).
    void setLocation(const LocationData& locationData, bool pAnimated, std::function<void()> onScrollComplete = {});
    /// Turns the carousel, the scroll buttons, the play button and the XP multiplier label on or off. The play
    /// button comes back only for an open centred location.
    virtual void setAccessiblityForControls(bool pIsEnable);
    /// The XP multiplier of an open location beside the play button; hidden for a locked one.
    void updatePrizeValue(const LocationData& pLocationData);
    /// The message count on the messages button; none for 0.
    void updateMessagesNumber(int num);
    /// Hides the settings panel, or opens it above and left of the settings button.
    void toggleSettingsWidget();
    /// The states of the free-coins button's two offers; its glow shows while either is ready.
    void updateFreeCoinsButtonCoinBonus(bool isReady);
    void updateFreeCoinsButtonAdv(bool isReady);

    /// The centred location; none before the carousel first centred one.
    const std::shared_ptr<LocationData>& location() const { return _prevLocation; }
    const std::shared_ptr<Carousel>& carousel() const { return _list; }
    const std::shared_ptr<Scale3ZoneButton>& playBtn() const { return _playBtn; }
    const std::shared_ptr<ZoneButton>& settingsButton() const { return _settingsBtn; }
    /// The settings panel of the catalogue; none when the catalogue has no such class.
    const std::shared_ptr<DisplayObject>& settingsPanel() const { return _settingsWidget; }
    /// The same panel, for its buttons; none when the catalogue's panel is of another kind.
    const std::shared_ptr<WebLobbySettingsWidget>& settingsWidget() const { return _settingsMenu; }
    const std::shared_ptr<ZoneButton>& messagesBtn() const { return _messagesBtn; }
    const std::shared_ptr<ZoneButton>& giftBtn() const { return _giftBtn; }
    const std::shared_ptr<FreeCoinsButton>& freeCoinsBtn() const { return _freeCoinsBtn; }
    const std::shared_ptr<ZoneButton>& switchToHomeLobbyBtn() const { return _switchToHomeLobbyBtn; }
    const std::shared_ptr<ZoneButton>& scrollLeftBtn() const { return _scrollLeftBtn; }
    const std::shared_ptr<ZoneButton>& scrollRightBtn() const { return _scrollRightBtn; }
    const std::shared_ptr<Image>& unlockFrame() const { return _unlockFrame; }
    const std::shared_ptr<UnlockAtTextField>& unlockCaption() const { return _unlockCaption; }
    /// The message count badge and its number; none before the first count.
    const std::shared_ptr<Image>& messagesBadge() const { return _messagesBadge; }
    const std::shared_ptr<Image>& messagesNumber() const { return _messagesNumber; }
    /// The XP multiplier's caption and value; none before the first `updatePrizeValue` of an open location.
    const std::shared_ptr<Image>& xpCaption() const { return _xpCaption; }
    const std::shared_ptr<Image>& xpValue() const { return _xpValue; }
    /// The words of the XP value shown last.
    const std::string& xpValueText() const { return _xpValueText; }
    int centreIndex() const { return _index; }
    bool isControlsAccessible() const { return _isControlsAccessible; }

protected:
    /// Builds every child in order; the lobbies add theirs after the base's.
    virtual void initGui();
    /// Each lobby has its own; the base has none and refuses to be built.
    virtual void createBackground();
    virtual void createPlayButton();

    /// A zone button of the lobby atlas on the button row, standing on its middle unless its body is offset.
    std::shared_ptr<ZoneButton> createRowButton(std::string_view up, std::string_view zone, std::string_view down,
                                                std::optional<Point> bodyOffset = std::nullopt);
    /// A hidden button in the home-lobby button's place: its body, drawn `bodyOffset` design pixels from its origin,
    /// is centred where the home-lobby button's is, and its touch zone moves with it.
    std::shared_ptr<ZoneButton> createSwitchButton(std::string_view up, std::string_view zone, std::string_view down,
                                                   Point bodyOffset);
    /// The play button's box on the screen.
    Rect playBounds() const;

    std::shared_ptr<DisplayObject> _background;
    std::shared_ptr<TextureAtlas> _atlas;
    std::shared_ptr<TextureAtlas> _permanentAtlas;
    std::shared_ptr<ZoneButton> _messagesBtn;
    std::shared_ptr<Scale3ZoneButton> _playBtn;
    double _ratio = 1;
    double _scale = 1;
    double _buttonsY = 0.915;
    int _index = 0;
    bool _isControlsAccessible = true;

private:
    void createShelf();
    void createTableCloth();
    void createCarousel();
    void createButtons();
    void createUnlockCaption();
    void createScrollButtons();
    void createSettingsWidget();
    void createFreeCoinsButton();
    void centreCaption();

    void layoutCarousel(const LocationData& first);
    void refreshCentre(bool rebuilt = false);
    void onScroll();
    void onScrollStart();
    void onScrollComplete();
    void onCarouselTriggered(const std::shared_ptr<LocationData>* location, EventContext& context);
    void onScrollLeft();
    void onScrollRight();
    void scrollToTarget(int target);
    void onStageTouch(const TouchEvent& event);
    /// Follows the foreground flag: back in the foreground, the carousel is laid out again.
    void setIsActive(bool isActive);

    void unlockStep();
    void upgradeStep();
    using IconAnimation = void (LocationIcon::*)(const Owner&, std::function<void()>);
    /// Scrolls to the location of the last id, takes it off the list, plays its icon's animation and then `step`;
    /// straight to `step` for an id without a location or an icon.
    void animateNext(std::vector<int>& ids, void (LobbyScreenView::*step)(), IconAnimation play);
    std::shared_ptr<LocationData> copyWithId(int id) const;
    /// The location of the carousel entry with that id, and its index; none for a blank entry or an unknown id.
    std::optional<std::size_t> entryIndexOf(int id) const;
    LocationIcon* iconOfEntry(std::size_t index) const;

    Inject<IViewsProvider> _viewsProvider;
    Inject<Random> _random;
    Bound<bool> _isActive;

    std::shared_ptr<Carousel> _list;
    double _itemWidth = DEFAULT_ICON_WIDTH;
    double _itemHeight = DEFAULT_ICON_HEIGHT;
    double _gap = DEFAULT_GAP;
    double _fullItemWidth = DEFAULT_ICON_WIDTH + DEFAULT_GAP;
    std::shared_ptr<LocationData> _prevLocation;
    std::vector<std::shared_ptr<LocationData>> _locations;
    std::vector<int> _unlockedLocations;
    std::vector<int> _upgradedLocations;
    std::function<void()> _onScrollCompleteCallBack;

    std::shared_ptr<ZoneButton> _settingsBtn;
    std::shared_ptr<ZoneButton> _giftBtn;
    std::shared_ptr<FreeCoinsButton> _freeCoinsBtn;
    std::shared_ptr<ZoneButton> _switchToHomeLobbyBtn;
    std::shared_ptr<ZoneButton> _scrollLeftBtn;
    std::shared_ptr<ZoneButton> _scrollRightBtn;
    std::shared_ptr<Image> _unlockFrame;
    std::shared_ptr<UnlockAtTextField> _unlockCaption;
    std::shared_ptr<DisplayObject> _settingsWidget;
    std::shared_ptr<WebLobbySettingsWidget> _settingsMenu;
    std::shared_ptr<Image> _messagesBadge;
    std::shared_ptr<Image> _messagesNumber;
    std::shared_ptr<Image> _xpCaption;
    std::shared_ptr<Image> _xpValue;
    std::string _xpValueText;
};

}  // namespace rez
