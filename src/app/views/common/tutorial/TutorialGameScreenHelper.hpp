#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/views/common/gamescreen/CardViews.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/core/Owner.hpp"

namespace rez {

class Container;
class EventDispatcher;
class FrameClock;
class IAssetsManager;
class IMatchSession;
class IMatchTutorial;
class IViewLayers;
class Image;
class MaskedSprite;
class StreakMeterWidget;
class TutorialsEnum;
class UserProfileWidget;
struct PopupResult;

/// The table's side of the two scripted tutorial games. While a step's message shows on the tutorial layer, it
/// dims the table on the main layer, lets the gold card the step is about show through a card-shaped hole, and
/// lifts the part of the table the step speaks of (a player's shelf, the layer the cards fly in, the streak meter)
/// above the dim; it puts everything back when the step is done, when the steps have moved past it, or when the
/// table goes. The table makes one for every match and it acts only on the tutorial's events.
///
/// Lifted widgets leave the table and are built again where they go, so each is given back what it showed: a
/// shelf its raised slots and its player.
class TutorialGameScreenHelper : public Owner {
public:
    static constexpr float DIM_LAYER_ALPHA = 0.7f;
    static constexpr double FADE_SECONDS = 0.25;
    /// The card box of the holes, in design pixels: one pixel taller than the table's card.
    static constexpr double BOX_WIDTH = 78;
    static constexpr double BOX_HEIGHT = 118;
    static constexpr double BOX_CORNER = 10;
    /// The cards that lie over the gold cards of the tutorial spreads, as rounded squares inside the box.
    static constexpr double COVER_SIDE = 100;
    static constexpr double COVER_CORNER = 10;
    /// How far the masked glows of the second game's gold card reach beyond its box, and the mask's parts.
    static constexpr double GLOW_SHIFT = 30;
    static constexpr double GLOW_TOP_BAND = 90;
    static constexpr double GLOW_LEFT_BAND = 61;
    static constexpr double GLOW_CORNER = 10;
    /// The masked glows are composed anew this often, this many times, so that their blink shows through.
    static constexpr double GLOW_REFRESH_SECONDS = 0.01;
    static constexpr int GLOW_REFRESHES = 200;
    /// The gold cards the steps speak of, by card id.
    static constexpr int FIRST_GAME_GOLD_CARD = 1;
    static constexpr int SECOND_GAME_GOLD_CARD = 2;
    static constexpr std::string_view CARD_DIM_KEY = "dim texture for golden card in tutorial";
    static constexpr std::string_view GLOW_MASK_KEY = "mask for card red glow in second tutorial";

    /// What the helper takes from the table.
    struct Table {
        /// The game screen, into which the shelves go back.
        Container& screen;
        EventDispatcher& events;
        IViewLayers& views;
        FrameClock& clock;
        /// None in a build without tutorials: then nothing is ever dimmed.
        const IMatchTutorial* tutorials;
        const IMatchSession& match;
        IAssetsManager& assets;
        std::string viewToken;
        float w;
        float h;
        float sf;
        std::shared_ptr<UserProfileWidget> userProfile;
        std::shared_ptr<UserProfileWidget> opponentProfile;
        std::shared_ptr<StreakMeterWidget> streakMeter;
    };

    /// `dimLayer` is a layer to start from (none: the first dim makes one); `cards` the table's card views by id;
    /// `motions` the layer the cards fly in; `gameHolder` the table's game layer.
    TutorialGameScreenHelper(Table table, std::shared_ptr<Container> dimLayer, std::shared_ptr<const CardViews> cards,
                             std::shared_ptr<Container> motions, std::shared_ptr<Container> gameHolder);
    ~TutorialGameScreenHelper() override;

    /// Hears the tutorial games' events: the first game's only while the current step belongs to it.
    void start();
    /// Puts back at once whatever is lifted, takes the dim away and hears nothing more. Safe to call again.
    void destroy();

    /// What puts the first game's dims away; none while none is shown.
    const std::function<void()>& destroyDimLayerCallBack() const { return _destroyDimLayer; }
    void setDestroyDimLayerCallbackToNull() { _destroyDimLayer = nullptr; }

    /// Whether the steps have come to `awaited` or gone past it. No current step counts as past every step: the
    /// tutorial has ended or was switched off.
    static bool isAtOrPast(const TutorialsEnum* current, const TutorialsEnum& awaited);

    /// The dim shown now, on the main layer; none when there is none.
    const std::shared_ptr<Container>& dimLayer() const { return _dimLayer; }
    /// The masked glows of the second game's gold card while they show above the dim.
    const std::shared_ptr<MaskedSprite>& glowSprite() const { return _glowSprite; }

private:
    void onReleasedFirstGoldCard();
    void onOneMoreGoldCardToGo();
    void onOpponentCollectedGoldCard();
    void onPlayerCollectedSecondGoldCard();
    void onStartStreak();
    void onConditionalCompleted(const PopupResult& result);
    /// Once the controller has handled a completed step, puts the glow dim or the streak dim away when due.
    void checkGlowRestore();
    void checkStreakRestore();

    /// A fresh dim layer on the main layer, replacing one still shown, fading in.
    Container& makeDimLayer();
    void addFullScreenDim(Container& container) const;
    /// Dims all but the box of a gold card, and inside the box its corners and the cards over it.
    void addCardDim(Container& container, int cardId);
    void addGlowSprite(Container& layer);
    void liftUserShelf(Container& layer);
    void liftOpponentShelf(Container& layer);
    /// Fades the dim away and takes it off the main layer; at once when `now`.
    void fadeOut(bool now);

    void restoreAll();
    void restoreFirstGame(bool now);
    void restoreGlows(bool now);
    void restoreStreakMeter(bool now);
    void putUserShelfBack();
    void putOpponentShelfBack();
    void putBelowGameHolder(const std::shared_ptr<UserProfileWidget>& shelf);
    const TutorialsEnum* currentStep() const;
    /// The top-left corner of a gold card's box on the screen; none when the card is not dealt.
    bool cardBox(int cardId, float& left, float& top) const;

    Table _table;
    std::shared_ptr<Container> _dimLayer;
    std::shared_ptr<Container> _dimmContainer;
    ClockHandle _dimLayerTween;
    std::function<void()> _destroyDimLayer;
    std::shared_ptr<const CardViews> _cards;
    std::shared_ptr<Container> _motions;
    std::shared_ptr<Container> _gameHolder;
    int _cardWidth;
    int _cardHeight;

    /// The glows of the second game's gold card, while they lie in the masked sprite.
    std::shared_ptr<MaskedSprite> _glowSprite;
    std::shared_ptr<Image> _outlineRed;
    std::shared_ptr<Image> _glowRed;
    std::shared_ptr<Image> _glowPurple;
    float _glowShift = 0;
    bool _firstGameLifted = false;
    bool _streakLifted = false;

    /// The registrations that end on their own: the first game's two dims, each once; the waits for the steps
    /// that put the glow dim and the streak dim away; the glows' refreshes.
    Owner _firstGameEvents;
    Owner _glowWait;
    Owner _streakWait;
};

}  // namespace rez
