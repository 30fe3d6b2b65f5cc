#include "app/views/common/popups/game/SecondFTUECountdownPopup.hpp"

#include "app/views/common/popups/DialogPanel.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/utils/common/Assert.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

namespace {

constexpr DialogPanel PANEL{
    .width = 540, .height = 310, .innerWidth = 490, .innerHeight = 258, .glowWidth = 400, .glowHeight = 190};

// The layout, in design pixels.
/// The words stand this far above the panel's bottom edge; the plate's top lies this far below the middle, so
/// that its middle stands where the words stand.
constexpr double WORD_HEIGHT = 63;
constexpr double PLATE_TOP = 49;
/// The pictures' tops lie this far below the panel's top.
constexpr double PICTURE_TOP = 34;
/// The versus sign's middle, above the panel's middle.
constexpr double VS_MIDDLE = -72;

constexpr std::string_view TEXT_MATCHED = "countdown-matched";
constexpr std::string_view TEXT_SEARCH = "countdown-search";
constexpr std::string_view NOT_AN_AVATAR = "Something is wrong  20160505121527";

}  // namespace

const PopupClass SecondFTUECountdownPopup::CLASS{"app.views.common.popups.game::SecondFTUECountdownPopup",
                                                 &PracticeCountdownPopup::CLASS, true, &makePopup<SecondFTUECountdownPopup>};

SecondFTUECountdownPopup::SecondFTUECountdownPopup(const SharedPopupOptions& options) : PracticeCountdownPopup(CLASS, options) {}

SecondFTUECountdownPopup::~SecondFTUECountdownPopup() = default;

void SecondFTUECountdownPopup::postConstruct() {
    PracticeCountdownPopup::postConstruct();
    if (_textsAtlas) popText(std::string(TEXT_SEARCH));
    _dispatcher->dispatch(AppEvent::START_MATCHING_SOUND);
    _dispatcher->listen(_globalEvents, AppEvent::ON_RANDOM_BOT_AVATAR_READY,
                        [this](const BotAvatarReady& ready) { onBotAvatarReady(ready); });
}

void SecondFTUECountdownPopup::preDestroy() {
    if (_dispatcher) _dispatcher->unlistenAll(_globalEvents);
    if (_juggler) _juggler->remove(_matchStart);
    PracticeCountdownPopup::preDestroy();
}

void SecondFTUECountdownPopup::createBackground() { buildBackground(PANEL, PLATE_TOP); }

void SecondFTUECountdownPopup::prepareTexts() {
    PracticeCountdownPopup::prepareTexts();
    for (std::string_view key : {TEXT_SEARCH, TEXT_MATCHED}) createText(*_textsAtlas, std::string(key), WORD_HEIGHT);
}

void SecondFTUECountdownPopup::processView(IMatchContext& matchManager, AppConfigManager& configManager) {
    _matchManager = &matchManager;
    _configManager = &configManager;
    if (!_permanentAtlas) return;
    facePlayers(PANEL, PICTURE_TOP, VS_MIDDLE);
    startSearchingAnimation();
    setTouchable(false);
}

// The players.

void SecondFTUECountdownPopup::setUserAvatar(std::shared_ptr<UserAvatar> avatar) {
    PracticeCountdownPopup::setUserAvatar(std::move(avatar));
    nameUser();
}

void SecondFTUECountdownPopup::setOpponentAvatar(std::shared_ptr<UserAvatar> avatar) {
    PracticeCountdownPopup::setOpponentAvatar(std::move(avatar));
    presentOpponent(std::string(TEXT_MATCHED));
}

// The bot, and the start of the game.

void SecondFTUECountdownPopup::onBotAvatarReady(const BotAvatarReady& ready) {
    if (!Assert::assertTrue(ready.avatar != nullptr, NOT_AN_AVATAR)) return;
    // The count runs once: a profile that comes later changes nothing.
    if (_botArrived) return;
    _botArrived = true;
    setOpponentAvatar(ready.avatar);
    _dispatcher->dispatch(AppEvent::ON_FAKE_MATCHING_FOUND_SOUND);
    _matchStart = _juggler->delayCall(*this, MATCHED_SECONDS, [this] { startMatch(); });
}

void SecondFTUECountdownPopup::startMatch() {
    _dispatcher->dispatch(AppEvent::START_COUNTDOWN);
    _dispatcher->dispatch(AppEvent::MATCH_READY);
    showCountDown();
}

void SecondFTUECountdownPopup::finishCountdown() { confirm({}, true); }

// The popup's own confirmation reaches its queue first; the game starts right after, even without the popup.
std::optional<Event<>> SecondFTUECountdownPopup::lastingFinish() const { return AppEvent::FINISH_COUNTDOWN; }

void SecondFTUECountdownPopup::onKeyBackPressed() {}

}  // namespace rez
