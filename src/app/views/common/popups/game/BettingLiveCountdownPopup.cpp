/*
 * Runs the live match's waiting screen as a chain of events on top of the practice countdown.
 * `processView` lays out the players and prepares the figures, while global events report the end
 * of matching, the opponent's arrival in the room and the start of the count. The opponent's
 * profile and arrival may come in either order; `showOpponentInfo` goes on once both are there. It
 * then starts the betting animation, a timed chain from `playBettingAnimation` through
 * `animateValues` to `fadeOut`. Its completion event is handed to a separate keeper at the start,
 * so it does not hang on the popup's own tweens.
 */
#include "app/views/common/popups/game/BettingLiveCountdownPopup.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "app/animations/StreamAnimation.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/DialogPanel.hpp"
#include "app/views/common/popups/game/BettingCountdownOptions.hpp"
#include "app/views/common/popups/game/ICountdownFinishes.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/enums/ConfigFeaturesEnum.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/IMatchOpponent.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/managers/web/configs/ConfigFeature.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/GuiUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

namespace {

constexpr DialogPanel PANEL{
    .width = 580, .height = 330, .innerWidth = 530, .innerHeight = 278, .glowWidth = 430, .glowHeight = 210};

// The layout, in design pixels.
/// The words stand this far above the panel's bottom edge. The plate's top lies this far below the middle, so
/// that its middle (43 below its top) stands where the count's words stand, 68 above the bottom edge.
constexpr double WORD_HEIGHT = 63;
constexpr double PLATE_TOP = 54;
/// The pictures' tops lie this far below the panel's top.
constexpr double PICTURE_TOP = 38;
/// The bet stands under the name.
constexpr double BET_BELOW_PICTURE = 34;
/// The versus sign's middle, above the panel's middle; the prize plate's middle, and its title's.
constexpr double VS_MIDDLE = -98;
constexpr double PRIZE_MIDDLE = -4;
constexpr double PRIZE_TITLE_MIDDLE = -44;
constexpr double PRIZE_TITLE_SIZE = 42;
constexpr float PRIZE_TITLE_SCALE = 0.85f;
constexpr float PRIZE_COIN_SCALE = 1.3f;
constexpr double PRIZE_FIELD_WIDTH = 140;
constexpr double FIELD_HEIGHT = 50;
constexpr double BET_FIELD_MAX_WIDTH = 140;
constexpr double BET_FACTOR = 0.8;
constexpr double COMMA_WIDTH = 12;
constexpr double DIGIT_WIDTH = 30;
constexpr double COIN_GAP = 4;

constexpr std::string_view TEXT_MATCHED = "countdown-matched";
constexpr std::string_view TEXT_WAITING = "countdown-waiting";
constexpr std::string_view TEXT_SEARCH = "countdown-search";
constexpr std::string_view CLOSE_BTN_TIMER = "closeBtnTimer";

// Getter and setter are paired so that the juggler can tween a figure like any display property;
// each step then rewrites the text through the setter.
constexpr auto PRIZE_VAL = memberProperty<&BettingLiveCountdownPopup::prizeVal, &BettingLiveCountdownPopup::setPrizeVal>;
constexpr auto BET_VAL = memberProperty<&BettingLiveCountdownPopup::betVal, &BettingLiveCountdownPopup::setBetVal>;

// Cuts towards zero to whole pixels: 63 design pixels at scale 1.5 are 94.5 and give 94.
float px(double designPixels, double sf) { return static_cast<float>(truncateToInt(designPixels * sf)); }

// Counts the groups by their commas: "1,250,000" has two commas, so three groups. Text without a
// comma, even empty text, counts as one.
int groups(std::string_view text) { return static_cast<int>(std::count(text.begin(), text.end(), ',')) + 1; }

}  // namespace

const PopupClass BettingLiveCountdownPopup::CLASS{"app.views.common.popups.game::BettingLiveCountdownPopup",
                                                  &PracticeCountdownPopup::CLASS, true, &makePopup<BettingLiveCountdownPopup>};

BettingLiveCountdownPopup::BettingLiveCountdownPopup(const SharedPopupOptions& options)
    : PracticeCountdownPopup(CLASS, options), _random(this) {}

BettingLiveCountdownPopup::~BettingLiveCountdownPopup() = default;

// Null stands for no options of this type; `hasPlayAgain` and `isPlayAgain` both read it as false.
const BettingCountdownOptions* BettingLiveCountdownPopup::options() const {
    return PopupOptions::as<BettingCountdownOptions>(_options);
}

bool BettingLiveCountdownPopup::hasPlayAgain() const { return options() != nullptr && options()->hasPlayAgain(); }

bool BettingLiveCountdownPopup::isPlayAgain() const { return options() != nullptr && options()->isPlayAgain(); }

void BettingLiveCountdownPopup::postConstruct() {
    PracticeCountdownPopup::postConstruct();
    // The sound belongs to the search, so it is left out when the opponent is already there.
    if (!isPlayAgain()) _dispatcher->dispatch(AppEvent::START_MATCHING_SOUND);
    _dispatcher->listen(_globalEvents, PlatformEvent::MATCHING_FINISHED, [this] { onMatchingFinished(); });
    _dispatcher->listen(_globalEvents, PlatformEvent::OPPONENT_JOINED_ROOM, [this] { onOpponentJoinRoom(); });
    _dispatcher->listen(_globalEvents, AppEvent::START_COUNTDOWN, [this] { onStartCountdown(); });
    if (isPlayAgain()) {
        setNextTextKey(std::string(TEXT_WAITING));
        // No arrival needs to be awaited here, so `showOpponentInfo` depends only on the avatar
        // and the opponent's picture.
        _opponentJoinedRoom = true;
    } else {
        popText(std::string(TEXT_SEARCH));
    }
}

void BettingLiveCountdownPopup::preDestroy() {
    // Taken away while the stakes fly (a redirect to the lobby), it ends its own coins' stream.
    if (_streamLayer) StreamAnimation::removeIn(*_streamLayer);
    PracticeCountdownPopup::preDestroy();
    // The delayed call and the global listeners below capture this popup, so they must not outlive
    // it.
    if (_juggler) _juggler->remove(_dealyShowCloseBtn);
    if (_dispatcher) _dispatcher->unlistenAll(_globalEvents);
}

void BettingLiveCountdownPopup::createBackground() { buildBackground(PANEL, PLATE_TOP); }

void BettingLiveCountdownPopup::prepareTexts() {
    PracticeCountdownPopup::prepareTexts();
    // The three words share one height, so one can take another's place. They are stored under the
    // same keys that `popText`, `setNextTextKey` and `presentOpponent` are given.
    for (std::string_view key : {TEXT_MATCHED, TEXT_WAITING, TEXT_SEARCH})
        createText(*_textsAtlas, std::string(key), WORD_HEIGHT);
}

void BettingLiveCountdownPopup::processView(IMatchContext& matchManager, AppConfigManager& configManager) {
    // The managers are kept even when the atlas is missing, because `scheduleCloseButton`,
    // `initCoinValues` and the animation read them later.
    _matchManager = &matchManager;
    _configManager = &configManager;
    if (!_permanentAtlas) return;
    const double sf = *_sf;

    // The button is made and placed here but not added; `showCloseButton` adds it when giving up
    // becomes possible.
    _closeBtn = UiFactory::createPurpleCloseButton(*_permanentAtlas, sf);
    PANEL.placeCloseButton(*_closeBtn, sf);
    _closeBtn->listen(*this, ButtonEvents::TRIGGERED, [this] { onTriggered(); });

    facePlayers(PANEL, PICTURE_TOP, VS_MIDDLE);

    if (!isPlayAgain()) startSearchingAnimation();
    // The test is whether the value is present, not whether it is true. With `playAgain` false the
    // search runs, but the button comes only through `onMatchingFinished`.
    if (!hasPlayAgain()) scheduleCloseButton();
    // The figures must exist before an opponent is set below: `playBettingAnimation` returns at
    // once while `_prizeValue` is null.
    initCoinValues();
    if (isPlayAgain()) {
        // The match context also keeps the opponent, under the interface of its own.
        const auto* known = dynamic_cast<const IMatchOpponent*>(&matchManager);
        std::shared_ptr<UserAvatar> opponent = known != nullptr ? known->opponentAvatar() : nullptr;
        // An unknown opponent gets an empty avatar instead of null, since `showOpponentInfo` stops
        // on a null one and the animation would not start.
        setOpponentAvatar(opponent ? opponent : std::make_shared<UserAvatar>());
    }
}

// The players.

void BettingLiveCountdownPopup::setUserAvatar(std::shared_ptr<UserAvatar> avatar) {
    PracticeCountdownPopup::setUserAvatar(std::move(avatar));
    nameUser();
}

void BettingLiveCountdownPopup::setOpponentAvatar(std::shared_ptr<UserAvatar> avatar) {
    PracticeCountdownPopup::setOpponentAvatar(std::move(avatar));
    // Hiding the button is not enough: a call still pending would add it again later.
    if (_juggler) _juggler->remove(_dealyShowCloseBtn);
    hideCloseButton();
    showOpponentInfo();
}

void BettingLiveCountdownPopup::showOpponentInfo() {
    // Called from both the avatar's and the room's side. The first call usually stops here for
    // want of the other half, and the later one goes through.
    if (!_opponentAvatar || !_opponentJoinedRoom || !_opponentUserPic) return;
    // A repeated arrival or a new avatar must not present the opponent twice or restart the
    // betting.
    if (isOpponentPresented()) {
        Logging::getLogger<BettingLiveCountdownPopup>()->info("animation already started");
        return;
    }
    presentOpponent(std::string(TEXT_MATCHED));
    playBettingAnimation();
}

void BettingLiveCountdownPopup::onOpponentJoinRoom() {
    _opponentJoinedRoom = true;
    showOpponentInfo();
}

// Searching, and giving up.

void BettingLiveCountdownPopup::scheduleCloseButton() {
    // Zero stays in force when the feature, its settings or a numeric value is missing. A value of
    // 7.9 becomes 7 seconds, and -3 is raised to 0.
    double seconds = 0;
    if (const std::shared_ptr<const ConfigFeature> timers = _configManager->getFeature(ConfigFeaturesEnum::GAME_TIMERS)) {
        const SharedJson& settings = timers->settings();
        if (settings && settings->is_object()) {
            const auto found = settings->find(CLOSE_BTN_TIMER);
            if (found != settings->end() && found->is_number()) seconds = std::max(0, truncateToInt(found->get<double>()));
        }
    }
    // Without the setting the player may leave at once: a search with no way out is worse than an early one.
    _dealyShowCloseBtn = _juggler->delayCall(*this, seconds, [this] { showCloseButton(); });
}

// The state is read from the display tree instead of a flag, so it stays right however the button
// was removed.
bool BettingLiveCountdownPopup::isCloseButtonShown() const { return _closeBtn && _closeBtn->parent() == this; }

void BettingLiveCountdownPopup::showCloseButton() {
    // The check makes a second request harmless, as when the timer fires after
    // `onMatchingFinished` has already shown the button.
    if (_closeBtn && !isCloseButtonShown()) addChild(_closeBtn);
}

void BettingLiveCountdownPopup::hideCloseButton() {
    if (isCloseButtonShown()) _closeBtn->removeFromParent();
}

void BettingLiveCountdownPopup::onMatchingFinished() {
    // The end of matching offers the way out at once, without waiting for the timer, and the
    // words' tweens stop.
    showCloseButton();
    removeTweensFromTexts();
}

void BettingLiveCountdownPopup::onTriggered() {
    PopupResult result;
    // The flag tells whoever receives the result that the player gave up the match, not merely
    // closed a popup.
    result.matchCancelled = true;
    decline(result, true);
}

void BettingLiveCountdownPopup::onKeyBackPressed() {
    // Back follows the button: it does nothing before the button appears or after an opponent has
    // hidden it.
    if (isCloseButtonShown()) onTriggered();
}

void BettingLiveCountdownPopup::onStartCountdown() { showCountDown(); }

// The figures.

double BettingLiveCountdownPopup::calculateTextMultiplier(std::string_view groupedText) {
    // More groups need smaller letters: "12,500" gives 0.7, "1,250,000" gives 0.5 and
    // "1,000,000,000" gives 0.3.
    const int count = groups(groupedText);
    if (count <= 2) return 0.7;
    if (count == 3) return 0.5;
    return 0.3;
}

double BettingLiveCountdownPopup::betFieldWidth(std::string_view groupedText) {
    // Commas are narrower than digits, so they are counted apart. For "12,500" the factor is 0.7 *
    // 0.8 = 0.56, and one comma with five digits gives (12 + 150) * 0.56 = 90.72. The factor must
    // match the one `initCoinValues` uses for the font, or the width would not fit the lettering.
    const double factor = calculateTextMultiplier(groupedText) * BET_FACTOR;
    const auto commas = static_cast<double>(groups(groupedText) - 1);
    const double others = static_cast<double>(groupedText.size()) - commas;
    return std::min(BET_FIELD_MAX_WIDTH, (COMMA_WIDTH * commas + DIGIT_WIDTH * others) * factor);
}

void BettingLiveCountdownPopup::initCoinValues() {
    const double sf = *_sf;
    const std::shared_ptr<LocationData> location = _matchManager->location();
    // Without a location both figures are 0, so the fields are still made and the animation can
    // run.
    const std::string prize = GuiUtil::commaNum(location ? location->gamePrize() : 0);
    const std::string bet = GuiUtil::commaNum(location ? location->gameCostCoins() : 0);
    const std::shared_ptr<BitmapFont> font = _assetManager->getBitmapFont(AtlasEnum::END_GAME_FONT);
    const float nativeSize = font ? font->size() : 0;

    // The field starts empty, but its font size comes from the final prize. The lettering so keeps
    // one size while the figure counts up from 0.
    _prizeValue = std::make_shared<BitmapFontTextField>(px(PRIZE_FIELD_WIDTH, sf), px(FIELD_HEIGHT, sf), "", font,
                                                        static_cast<float>(nativeSize * calculateTextMultiplier(prize)));
    _prizeValue->setHAlign(TextAlign::Center);
    _prizeValue->setVAlign(VerticalAlign::Center);
    _prizeValue->setAutoScale(true);

    const double factor = calculateTextMultiplier(bet) * BET_FACTOR;
    // Both bets show the same figure but need a field each, as a display object has one parent at
    // a time. The width is that of the full fee, the largest figure shown, since the tween only
    // counts down from it.
    const auto makeBetField = [&] {
        auto field = std::make_shared<BitmapFontTextField>(px(betFieldWidth(bet), sf), px(FIELD_HEIGHT, sf), bet, font,
                                                           static_cast<float>(nativeSize * factor));
        field->setHAlign(TextAlign::Left);
        field->setVAlign(VerticalAlign::Center);
        field->setAutoScale(true);
        return field;
    };
    _userBetValue = makeBetField();
    _opponentBetValue = makeBetField();
}

void BettingLiveCountdownPopup::setPrizeVal(double value) {
    // A tween passes fractions, so the figure is cut to whole coins: 1249.9 is kept as 1249 and
    // shown as "1,249". The getter returns the cut value too.
    _animateValuePrize = truncateToInt(value);
    if (_prizeValue) _prizeValue->setText(GuiUtil::commaNum(static_cast<std::int64_t>(_animateValuePrize)));
}

void BettingLiveCountdownPopup::setBetVal(double value) {
    _animateValueBet = truncateToInt(value);
    const std::string text = GuiUtil::commaNum(static_cast<std::int64_t>(_animateValueBet));
    // One animated value drives both bets, so they fall in step.
    if (_userBetValue) _userBetValue->setText(text);
    if (_opponentBetValue) _opponentBetValue->setText(text);
}

// The betting animation.

std::shared_ptr<Container> BettingLiveCountdownPopup::makeBet(const UserPic& picture,
                                                              const std::shared_ptr<BitmapFontTextField>& field) {
    const double sf = *_sf;
    auto bet = std::make_shared<Container>();
    auto coin = std::make_shared<Image>(_permanentAtlas->texture("coin_single"));
    const float gap = px(COIN_GAP, sf);
    // Coin, gap and field are centred as one row on the container's origin. Widths of 30, 4 and 90
    // make 124, so the coin starts at -62 and the field at -28.
    const float rowWidth = coin->width() + gap + field->boxWidth();
    coin->setPosition(-rowWidth / 2, -coin->height() / 2);
    field->setPosition(coin->x() + coin->width() + gap, -field->boxHeight() / 2);
    bet->addChild(coin);
    bet->addChild(field);
    // The frame is taken in this popup's coordinates because the returned container is added to
    // the popup, not to the picture. The row's middle lies under the picture's middle.
    const Rect frame = picture.bounds(this);
    bet->setPosition(static_cast<float>(truncateToInt(frame.x + frame.width / 2)),
                     static_cast<float>(truncateToInt(frame.y + frame.height + BET_BELOW_PICTURE * sf)));
    return bet;
}

void BettingLiveCountdownPopup::playBettingAnimation() {
    // `_prizeContainer` also marks that the betting has begun, so a second call does nothing.
    if (_prizeContainer || !_permanentAtlas || !_prizeValue) return;
    const double sf = *_sf;

    _prizeContainer = std::make_shared<Container>();
    std::shared_ptr<Image> plate;
    // The plate is optional. Without it the row is laid out as if on a plate 140 + 60 = 200 design
    // pixels wide.
    if (_popupAtlas && _popupAtlas->texture("bet-holder")) plate = std::make_shared<Image>(_popupAtlas->texture("bet-holder"));
    const float plateWidth = plate ? plate->width() : px(PRIZE_FIELD_WIDTH + 60, sf);
    const float plateHeight = plate ? plate->height() : px(FIELD_HEIGHT, sf);
    if (plate) {
        plate->setPosition(-plateWidth / 2, -plateHeight / 2);
        _prizeContainer->addChild(plate);
    }
    auto coin = std::make_shared<Image>(_permanentAtlas->texture("coin_single"));
    coin->setScale(PRIZE_COIN_SCALE);
    coin->setPosition(-plateWidth / 2 + px(8, sf), -coin->height() / 2);
    _prizeContainer->addChild(coin);
    const float fieldLeft = coin->x() + coin->width() + px(COIN_GAP, sf);
    // The field is centred in the room between the coin and the plate's right margin. At scale 1,
    // with a plate 240 wide and a scaled coin 39 wide, the coin starts at -112 and the room at
    // -69. That leaves 181, so a field 140 wide starts at -48.5.
    const float fieldRoom = plateWidth / 2 - px(8, sf) - fieldLeft;
    _prizeValue->setPosition(fieldLeft + (fieldRoom - _prizeValue->boxWidth()) / 2, -_prizeValue->boxHeight() / 2);
    _prizeContainer->addChild(_prizeValue);
    auto title = std::make_shared<Image>(_textsFactory->createPopupTitleGold("PRIZE", PRIZE_TITLE_SIZE));
    title->setScale(PRIZE_TITLE_SCALE);
    // The title is a child of the prize container, which itself stands at `PRIZE_MIDDLE`, so only
    // the difference counts: -44 + 4 = -40 design pixels.
    title->setPosition(-title->width() / 2, static_cast<float>((PRIZE_TITLE_MIDDLE - PRIZE_MIDDLE) * sf) - title->height() / 2);
    _prizeContainer->addChild(title);
    _prizeContainer->setPosition(0, px(PRIZE_MIDDLE, sf));

    _userBetContainer = makeBet(*_userPic, _userBetValue);
    _opponentBetContainer = makeBet(*_opponentUserPic, _opponentBetValue);
    setBetVal(_matchManager->location() ? _matchManager->location()->gameCostCoins() : 0);

    _streamLayer = std::make_shared<Container>();
    // The flying coins are only a picture and must not catch touches. The layer is added after the
    // three containers so that the coins pass above them.
    _streamLayer->setTouchable(false);
    for (const auto& part : {_prizeContainer, _userBetContainer, _opponentBetContainer}) {
        // Each part starts invisible before it is added, so it fades in without showing at full
        // strength first.
        part->setAlpha(0);
        part->setTouchable(false);
        addChild(part);
        _juggler->tween(*part, FADE_SECONDS).to(props::ALPHA, 1);
    }
    addChild(_streamLayer);
    // The transfer starts at 0.5 + 1 = 1.5 seconds and ends at 3; the bets' fade then ends at 3.5,
    // which is `BETTING_SECONDS`.
    _juggler->delayCall(*_opponentBetContainer, FADE_SECONDS + BET_PAUSE_SECONDS, [this] { animateValues(); });
    // The live match waits for this to report readiness, so it must come even when the popup goes first.
    finishes().raiseAfter(BETTING_SECONDS, AnimationEvent::BETTING_ANIMATION_COMPLETE);
}

void BettingLiveCountdownPopup::animateValues() {
    const std::shared_ptr<LocationData> location = _matchManager->location();
    const int prize = location ? location->gamePrize() : 0;
    const int fee = location ? location->gameCostCoins() : 0;
    // Both figures get their starting values before the tweens are made: the prize rises from 0
    // while the bets fall from the fee.
    setPrizeVal(0);
    setBetVal(fee);
    _juggler->tween(*this, TRANSFER_SECONDS).to(PRIZE_VAL, prize);
    // Both tweens last equally long, so one completion handler is enough and `fadeOut` runs once.
    _juggler->tween(*this, TRANSFER_SECONDS).to(BET_VAL, 0).onComplete(*this, [this] { fadeOut(); });

    // The containers and the coins' layer are children of this popup, and the layer stays at its
    // origin, so their positions serve as the stream's end points unchanged.
    const auto to = std::make_shared<std::vector<Point>>(std::vector<Point>{Point{_prizeContainer->x(), _prizeContainer->y()}});
    for (const auto& bet : {_userBetContainer, _opponentBetContainer}) {
        auto from = std::make_shared<std::vector<Point>>(std::vector<Point>{Point{bet->x(), bet->y()}});
        // Counted from the first coin, the last of 30 leaves after 29 * 0.04 = 1.16 seconds and
        // lands at 1.46, just within the transfer's 1.5.
        StreamAnimation::create(*_juggler, *_random, _permanentAtlas->texture("coin_single"), _streamLayer, from, to,
                                STREAM_FLIGHT_SECONDS, STREAM_COINS, STREAM_GAP_SECONDS);
    }
}

void BettingLiveCountdownPopup::fadeOut() {
    // Only the spent bets go; the prize stays on view.
    for (const auto& bet : {_userBetContainer, _opponentBetContainer}) _juggler->tween(*bet, FADE_SECONDS).to(props::ALPHA, 0);
}

}  // namespace rez
