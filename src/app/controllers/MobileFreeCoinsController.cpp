/*
 * Offers rewarded videos among the free coins and pays for those watched. fetchBenefits asks the
 * back end for the offer, applyBenefits stores it and starts the wait for the next video, and a
 * change of offer, wait or loaded video is sent out as a single ADV_READY answer. The lobby music
 * is held while a video plays; a successful view queues the reward popup. collectAdvBonus claims
 * the bonus by transaction id, and the claim's answer leads to a fresh fetch.
 */
#include "app/controllers/MobileFreeCoinsController.hpp"

#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/popups/freecoins/CollectWatchRewardOptions.hpp"
#include "app/views/common/popups/freecoins/FreeCoinsPopup.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/net/HttpClient.hpp"
#include "platform/events/AdvertisementEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/managers/common/sound/ISoundManager.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/ProgressManager.hpp"
#include "platform/services/adds/VungleService.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/services/serverapi/responsesvo/freeCoins/VideoadsBenefitsRespVO.hpp"
#include "platform/utils/common/logging/ILogger.hpp"

namespace rez {

MobileFreeCoinsController::MobileFreeCoinsController()
    : _vungle(this, "VungleService"),
      _sounds(this, "SoundManager"),
      _apiExt(this, "ApiServiceExt"),
      _completeWatchAdvTimer(*this, [this] { onWatchWaitEnd(); }) {}

MobileFreeCoinsController::~MobileFreeCoinsController() = default;

void MobileFreeCoinsController::postConstruct() {
    FreeCoinsController::postConstruct();
    EventDispatcher& dispatcher = events();
    dispatcher.listen(this, AdvertisementEvent::ADV_LOADED, &MobileFreeCoinsController::onAdvLoaded);
    dispatcher.listen(this, AdvertisementEvent::ADV_STARTED, &MobileFreeCoinsController::onAdvStarted);
    dispatcher.listen(this, AdvertisementEvent::ADV_COMPLETE, &MobileFreeCoinsController::onAdvComplete);
    dispatcher.listen(this, AppEvent::LOGIN_INFO_READY, &MobileFreeCoinsController::onLoginInfoReady);
    // The service may have been constructed before this class began to listen, and its ready event
    // would then be missed, so its state is asked first. No fetch starts here, as that needs
    // LOGIN_INFO_READY too.
    if (_apiExt->isConstructed()) {
        _serverExtReady = true;
    } else {
        dispatcher.listen(this, AppEvent::SERVER_SERVICE_EXT_READY, &MobileFreeCoinsController::onServerExtReady);
    }
}

void MobileFreeCoinsController::preDestroy() {
    FreeCoinsController::preDestroy();
    // The reply callbacks registered under _fetches capture this object, so their registrations
    // must not outlive it.
    _fetches.endRegistrations();
    _completeWatchAdvTimer.stop();
}

void MobileFreeCoinsController::onServerExtReady() {
    events().unlisten(this, AppEvent::SERVER_SERVICE_EXT_READY, &MobileFreeCoinsController::onServerExtReady);
    _serverExtReady = true;
    fetchWhenReady();
}

void MobileFreeCoinsController::onLoginInfoReady() {
    _isLoginInfoReady = true;
    fetchWhenReady();
}

void MobileFreeCoinsController::fetchWhenReady() {
    // The two notices may come in either order; the later one starts the fetch. onClaimAnswer
    // passes through here as well, while showPopup goes straight to fetchBenefits.
    if (_serverExtReady && _isLoginInfoReady) fetchBenefits(false);
}

void MobileFreeCoinsController::showPopup() { fetchBenefits(true); }

void MobileFreeCoinsController::fetchBenefits(bool thenShowPopup) {
    _apiExt->getVideoadsBenefits(
        _fetches,
        [this, thenShowPopup](const VideoadsBenefitsRespVO& reply) {
            // Lifts an earlier failure and stores the new offer before the popup is queued, so the
            // popup is not queued on old values.
            _benefitsFailed = false;
            applyBenefits(reply.hasData ? std::optional(reply.d) : std::nullopt);
            if (thenShowPopup) queuePopup();
        },
        [this, thenShowPopup] {
            // A fetch made without the popup changes nothing when it fails: the last offer and its
            // wait stay in force.
            if (!thenShowPopup) return;
            // The timed bonus and the other offers do not depend on the videos: the popup opens without them.
            log().warn("the video offer could not be had; the free-coins popup opens without videos");
            // Kept apart from the stored offer: it closes the videos until a later reply succeeds,
            // while the old record stays available for the reward of a video already watched.
            _benefitsFailed = true;
            announceAdv();
            queuePopup();
        });
}

void MobileFreeCoinsController::applyBenefits(const std::optional<VideoadsBenefitsRespDataVO>& reply) {
    // A reply without its data record offers no videos, and a video watched meanwhile earns the game's own bonus.
    _previousResponce = reply;
    const VideoadsBenefitsRespDataVO benefits = reply.value_or(VideoadsBenefitsRespDataVO{});
    // Reset before the timer restarts; in the reverse order, a wait that ended at once would have
    // its result wiped out.
    _watchWaitOver = false;
    if (benefits.enabled) _vungle->init();
    _completeWatchAdvTimer.restart(clock(), benefits.time_to_next_video);
    announceAdv();
}

void MobileFreeCoinsController::onWatchWaitEnd() {
    // The stored record keeps its original time, so this flag is what ends the wait: with a
    // time_to_next_video of 30, timeToNextVideo gives 30 until the timer fires and 0 from then on.
    _watchWaitOver = true;
    announceAdv();
}

int MobileFreeCoinsController::timeToNextVideo() const {
    if (!_previousResponce || _watchWaitOver) return 0;
    return _previousResponce->time_to_next_video;
}

bool MobileFreeCoinsController::isAdvertiseVideoEnable() const {
    const bool allowed = _previousResponce && _previousResponce->enabled && !_benefitsFailed;
    // A loaded video is not enough: with an enabled offer and a remaining time of 30 the answer is
    // still false, and it turns true when onWatchWaitEnd brings the time to 0.
    return _advertaiseVideoLoaded && allowed && timeToNextVideo() <= 0;
}

int MobileFreeCoinsController::advertiseReward() const { return _previousResponce ? _previousResponce->bonus : 0; }

void MobileFreeCoinsController::announceAdv() {
    // Listeners get the combined verdict, not the bare loaded flag, so callers update their own
    // field first and announce afterwards.
    events().dispatch(AdvertisementEvent::ADV_READY, AdvReadiness{isAdvertiseVideoEnable()});
}

void MobileFreeCoinsController::onAdvLoaded(const AdvReadiness& readiness) {
    _advertaiseVideoLoaded = readiness.isReady;
    announceAdv();
}

void MobileFreeCoinsController::showAdVideo() { _vungle->tryShowVideo(); }

void MobileFreeCoinsController::onAdvStarted() {
    // Remembered so that onAdvComplete releases the music only if the hold was taken here.
    _isLobbyMusicMuted = _sounds->isMusicMuted();
    // Held rather than muted: the player's own switch is stored, and a run that ends during the video must not
    // leave the music off for good.
    if (!_isLobbyMusicMuted) _sounds->holdMusic(true);
    // The cast gives null for another popup or none, so only the free-coins popup is closed.
    if (auto* shown = dynamic_cast<FreeCoinsPopup*>(popups().popup())) shown->decline();
}

void MobileFreeCoinsController::onAdvComplete(const AdvCompletion& completion) {
    // Comes before the test for a successful view, so a video broken off early gives the music
    // back too.
    if (!_isLobbyMusicMuted) _sounds->holdMusic(false);
    _transactionID = completion.transactionID;
    if (!completion.wasSuccessfulView) return;
    popups().add(&popupProvider().collectWatchRewardPopup(), {}, std::nullopt, std::nullopt, REWARD_POPUP_PRIORITY, true,
                 rewardOptions(_previousResponce));
}

std::shared_ptr<CollectWatchRewardOptions> MobileFreeCoinsController::rewardOptions(
    const std::optional<VideoadsBenefitsRespDataVO>& offer) {
    auto options = std::make_shared<CollectWatchRewardOptions>();
    // The defaults replace the offer as a whole; they do not fill single gaps in a record that
    // exists.
    if (!offer) {
        options->title = DEFAULT_TITLE;
        options->desc = DEFAULT_DESC;
        options->buttonText = DEFAULT_BUTTON;
        options->bonus = DEFAULT_BONUS;
        options->image = DEFAULT_IMAGE;
        return options;
    }
    // The back end's record is shown as it stands: an empty text or picture is its own choice.
    options->title = offer->popup_title;
    options->desc = offer->popup_content;
    options->buttonText = offer->button_text;
    options->bonus = offer->bonus;
    options->image = offer->image;
    return options;
}

void MobileFreeCoinsController::collectAdvBonus() {
    // Stopped even if the claim is dropped below; applyBenefits starts the timer again with the
    // next offer.
    _completeWatchAdvTimer.stop();
    // Each watched video is claimed once, whichever of the reward popup's buttons asks.
    if (_transactionID.empty() || _transactionID == _claimedTransactionID) return;
    // Marked before the request is sent, so a second press is dropped while the first claim is
    // still unanswered.
    _claimedTransactionID = _transactionID;
    progress().collectWatchBonus(_transactionID, advertiseReward(), _previousResponce ? _previousResponce->id : std::string(),
                                 _fetches, [this](const ServerReply& reply) { onClaimAnswer(reply); });
}

// The answer's content is not looked at: whatever it says, the offer is fetched again, which
// brings the next waiting time and reward.
void MobileFreeCoinsController::onClaimAnswer(const ServerReply& /*reply*/) { fetchWhenReady(); }

}  // namespace rez
