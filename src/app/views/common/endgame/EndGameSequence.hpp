#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "app/views/common/popups/IRematchScene.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/wiring/Inject.hpp"
#include "platform/events/EventData.hpp"

namespace rez {

class AnimationStep;
class CardsFactory;
class DeckFan;
class FbShareBox;
class GameResultWidget;
class IAppScreens;
class IMatchCollections;
class LiveModel;
class MatchManager;
class RadialAnimation;
class PracticeModel;
class Random;
class ResultBar;
class ResultNotification;
class Scale3ZoneButton;
class TopBar;
class UserProfileWidget;
class UserStatsModel;
class ZoneButton;
struct RewardStream;
class MatchAward;
namespace rules {
struct Card;
}

/// The animated result of a finished match, shown as a popup over the table. It plays four screens in turn:
/// congrats (the result banner over both players' shelves), results (the purple bar counts the match's XP and
/// coins), refill (the figures stream into the top bar and are credited) and rematch (the buttons slide in).
/// It does not run itself: it builds its elements and its steps, and its mediator ("EndGameMediator") performs
/// them, skips a screen on a tap and announces the rematch screen. Variants add to the steps or change how one is
/// shown; every show operation signals its sub-step exactly once, also when it has nothing to show.
class EndGameSequence : public AbstractPopup, public IRematchScene {
public:
    /// The class the scenes' mediators handle, with its direct subclasses.
    static const ClassDescriptor CLASS;
    using StepList = std::vector<std::shared_ptr<AnimationStep>>;
    using ScreenCounts = std::vector<int>;

    /// Every base duration and delay of the scene is multiplied by this.
    static constexpr double ANIMATIONS_TIME_MULTIPLIER = 0.8;

    static constexpr std::string_view SHOW_CONGRATS = "show_congrats";
    static constexpr std::string_view SHOW_MAIN_UI = "show_main_ui";
    static constexpr std::string_view ANIMATE_COINS_AND_XP_SIGHTS = "animate_coins_and_xp_sights";
    static constexpr std::string_view ANIMATE_XP_AND_COINS_VALUES = "animate_xp_and_coins_values";
    static constexpr std::string_view ANIMATE_XP_FOR_DECK = "animate_xp_for_deck";
    static constexpr std::string_view HIDE_DRAW_DECK = "hide_draw_deck";
    static constexpr std::string_view SHOW_TOP_BAR = "show_top_bar";
    static constexpr std::string_view STREAM_FROM_XP_TO_XP_WIDGET = "stream_from_xp_to_xp_widget";
    static constexpr std::string_view UPDATE_XP_WIDGET = "update_xp_widget";
    static constexpr std::string_view STREAM_FROM_COINS_TO_COINS_WIDGET = "stream_from_coins_to_coins_widget";
    static constexpr std::string_view UPDATE_COINS_WIDGET = "update_coins_widget";
    static constexpr std::string_view HIDE_PURPLE_BAR = "hide_purple_bar";
    static constexpr std::string_view SHOW_BUTTONS_BLOCK = "show_buttons_block";

    ~EndGameSequence() override;

    void postConstruct() override;
    void preDestroy() override;

    /// The mediator's lists, handed in before any step is built: the steps, and after each screen the number of
    /// steps built so far.
    void setAnimationSteps(std::shared_ptr<StepList> steps) { _animationSteps = std::move(steps); }
    void setStepsPerScreen(std::shared_ptr<ScreenCounts> counts) { _stepsPerScreen = std::move(counts); }
    const std::shared_ptr<StepList>& animationSteps() const { return _animationSteps; }
    const std::shared_ptr<ScreenCounts>& stepsPerScreen() const { return _stepsPerScreen; }

    /// Builds every step, screen by screen.
    void setupAnimations();
    /// One centred "Rematch" button in place of the two.
    virtual void setRematchOnlyMode();
    /// The state the congrats, results and refill screens leave behind, for a tap that skips one.
    virtual void prepareResultsScene();
    virtual void prepareRefillScene();
    virtual void prepareEndScene();
    /// Opens the scene at its rematch screen, building no step.
    virtual void prepareRematchScene();
    /// Stops every tween the steps started and forgets them.
    void flushAnimations();
    /// The first step of that name, or none.
    AnimationStep* getStepByName(std::string_view name) const;

    /// The match's result; never none.
    const MatchEndData& matchEndOptions() const { return _matchEndOptions; }
    bool isRematchSceneReady() const override { return _isRematchSceneReady; }

    /// The figures on the purple bar.
    int xp() const;
    void setXp(int value);
    int coins() const;
    void setCoins(int value);

    const std::shared_ptr<FbShareBox>& shareBox() const { return _shareBox; }
    const std::shared_ptr<Scale3ZoneButton>& playAgainBtn() const { return _playAgainBtn; }
    const std::shared_ptr<Scale3ZoneButton>& playAgainOnlyBtn() const { return _playAgainOnlyBtn; }
    const std::shared_ptr<Scale3ZoneButton>& playNewBtn() const { return _playNewBtn; }
    const std::shared_ptr<ZoneButton>& homeBtn() const { return _homeBtn; }
    const std::shared_ptr<GameResultWidget>& resultWidget() const { return _resultWidget; }
    const std::shared_ptr<ResultBar>& resultBar() const { return _bar; }
    const std::shared_ptr<DeckFan>& deckFan() const { return _deck; }
    const std::shared_ptr<UserProfileWidget>& userCard() const { return _userCard; }
    const std::shared_ptr<UserProfileWidget>& opponentCard() const { return _opponentCard; }

    void addNotificationToPlayer(std::string_view text);
    void addNotificationToOpponent(std::string_view text);
    void removeNotificationFromPlayer();
    void removeNotificationFromOpponent();

    /// Raises "egs_sub_step_complete" on the scene: one sub-step has finished.
    void notifyAnimationComplete();
    /// Puts a tween of the steps into the list that `flushAnimations` stops.
    void addTween(const ClockHandle& tween);
    /// An empty timer of the steps that signals its sub-step when it ends.
    void signalAfter(double seconds);
    /// The award shown; an empty one when the match gave none.
    const MatchAward& award() const;
    /// Whether the cards left in the draw pile give XP.
    bool hasDeckXp() const;
    /// In design pixels times the scale factor, cut to whole pixels.
    float px(double designPixels) const;

protected:
    EndGameSequence(const PopupClass& popupClass, SharedPopupOptions options);

    void onKeyBackPressed() override;

    virtual void initGui();
    virtual void setupCongratsAnimations();
    virtual void setupResultAnimations();
    virtual void setupRefillTopBarAnimations();
    virtual void setupRematchAnimations();
    /// Appends a step of its own to the list and gives it back for its sub-steps.
    AnimationStep& addStep(std::string_view name);
    /// Appends a sub-step whose end is "egs_sub_step_complete".
    void addSubStep(AnimationStep& step, void (EndGameSequence::*show)(), void (EndGameSequence::*complete)());

    // Congrats.
    /// How far above the middle a scene's banner stands, in design pixels.
    static constexpr float BANNER_RISE = 20;
    virtual std::shared_ptr<DisplayObject> createCongratsText();
    /// The "winner!" banner of the won scenes, centred at the banner's place; none without the texts atlas.
    std::shared_ptr<DisplayObject> createWinnerBanner();
    virtual std::string_view leftButtonText() const;
    virtual std::string_view rightButtonText() const;
    void showCongrats();
    void showCongratsComplete();
    void hideCongrats();
    void removeCongrats();
    virtual void showUserAndOpponentCards();
    void hideUserAndOpponentCards();
    void hideUserAndOpponentCardsComplete();
    /// Makes both shelves and lights `user` and `opponent` gold cards on them.
    void addShelves(int user, int opponent);
    void showUserAvatars();
    void showUserAvatarsComplete();
    void showUserAvatarsForDeck();
    void showUserAvatarsForDeckComplete();

    // Results: the bar and its figures.
    void showPurpleBar();
    void showPurpleBarComplete();
    void showPurpleBarForDeck();
    void showPurpleBarForDeckComplete();
    void hidePurpleBar();
    void hidePurpleBarComplete();
    void showXpAndCoinsSights();
    void showXpAndCoinsSightsComplete();
    void showCollectionItem();
    void showCollectionItemComplete();
    void animateXpValue();
    void animateXpValueComplete();
    void showLocationBonusMultiplier();
    void showLocationBonusMultiplierComplete();
    void animateCoinsValue();
    void animateCoinsValueComplete();
    /// The cards left in the draw pile at the end of the match.
    virtual std::vector<std::shared_ptr<rules::Card>> fetchDrawCards() const;
    void showDeck();
    void showDeckComplete();
    void hideDeck();
    void removeDeck();
    void animateXpForDeck();
    void removeDeckStreams();
    void animateXpValueTotal();
    void animateXpValueTotalComplete();

    // Refill: the top bar.
    /// The top bar of the overlay; none before the overlay is made.
    std::shared_ptr<TopBar> topBar() const;
    /// Runs before the top bar is shown, with and without its slide.
    virtual void initTopBar();
    void showTopBar();
    void showTopBarComplete();
    void hideTopBar();
    void hideTopBarComplete();
    void animateXpToWidget();
    void animateXpToWidgetComplete();
    void animateTopBarXp();
    void animateTopBarXpComplete();
    void animateCoinsToWidget();
    void animateCoinsToWidgetComplete();
    virtual void animateTopBarCoins();
    virtual void animateTopBarCoinsComplete();

    // Rematch.
    void showButtonsBlock();
    void showButtonsBlockComplete();
    void showHomeButton();
    void showHomeButtonComplete();
    void initShareBox();
    void animateShareBox();
    void animateShareBoxComplete();

    Inject<IAppScreens> _appController;
    Inject<MatchManager> _matchManager;
    Inject<UserStatsModel> _statsModel;
    Inject<PracticeModel> _practiceModel;
    Inject<LiveModel> _liveModel;
    Inject<CardsFactory> _cardsFactory;
    Inject<IMatchCollections> _collectionController;
    Inject<Random> _random;

    std::shared_ptr<TextureAtlas> _endGameAtlas;
    std::shared_ptr<TextureAtlas> _permanentAtlas;
    std::shared_ptr<TextureAtlas> _rematchAtlas;

private:
    /// The y of the buttons at rest.
    float buttonsY() const;
    float shareBoxY() const;
    /// Where the header rests, in the scene's space: over the bar standing at that share of the height, and once
    /// the bar has gone.
    float headerOverBarY(float heightShare, float barShare) const;
    float headerRestY() const;
    /// Where the shelves stand, as on the table.
    float shelvesTop() const;
    /// The bar to `heightShare` of the screen's height, dropping in when animated.
    void moveBarTo(float heightShare, bool animated);
    /// A burst into the top bar for a figure of `total`, signalling its sub-step when it lands.
    RewardStream burstOf(int total);
    void moveHeaderTo(float y, bool animated);
    void onRematchSceneReady();

    MatchEndData _matchEndOptions;
    std::shared_ptr<StepList> _animationSteps;
    std::shared_ptr<ScreenCounts> _stepsPerScreen;
    std::vector<ClockHandle> _tweens;
    bool _isRematchSceneReady = false;

    std::shared_ptr<DisplayObject> _congratsText;
    std::shared_ptr<ResultNotification> _congrats;
    std::shared_ptr<UserProfileWidget> _userCard;
    std::shared_ptr<UserProfileWidget> _opponentCard;
    std::shared_ptr<GameResultWidget> _resultWidget;
    /// The header has been brought to a place of its own: until then it waits above the screen, and the bar's
    /// departure does not call it in.
    bool _headerPlaced = false;
    std::shared_ptr<ResultBar> _bar;
    std::shared_ptr<DeckFan> _deck;
    std::shared_ptr<Scale3ZoneButton> _playAgainBtn;
    std::shared_ptr<Scale3ZoneButton> _playAgainOnlyBtn;
    std::shared_ptr<Scale3ZoneButton> _playNewBtn;
    std::shared_ptr<ZoneButton> _homeBtn;
    std::shared_ptr<FbShareBox> _shareBox;
    std::shared_ptr<RadialAnimation> _xpBurst;
    std::shared_ptr<RadialAnimation> _coinsBurst;
    Owner _globalEvents;
};

}  // namespace rez
