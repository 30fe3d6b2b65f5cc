#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/controllers/FreeCoinsController.hpp"
#include "platform/services/serverapi/responsesvo/freeCoins/VideoadsBenefitsRespDataVO.hpp"

namespace rez {

class ISoundManager;
struct CollectWatchRewardOptions;
class ServerApiExt;
class VungleService;
struct AdvCompletion;
struct AdvReadiness;
struct ServerReply;

/// The free-coins controller as the device registers it ("FreeCoinsController"): the timed bonus of its base,
/// and the rewarded videos. The back end's video offer ("/videoads/benefits") says whether videos are offered,
/// what one pays and how long until the next; the offer is fetched once the back end is reachable, after each
/// claim and each time the free-coins popup is asked for, which opens when the offer's answer is in. A watched
/// video is rewarded through the reward popup's claim ("collect_video_bonus"); music falls silent while a
/// video plays, without touching the player's own switch.
class MobileFreeCoinsController final : public FreeCoinsController {
public:
    /// What the reward popup says when the offer says nothing.
    static constexpr std::string_view DEFAULT_TITLE = "You Won!";
    static constexpr std::string_view DEFAULT_DESC = "We will reward you with {} coins!";
    static constexpr std::string_view DEFAULT_BUTTON = "Colelct!";
    static constexpr int DEFAULT_BONUS = 200;
    static constexpr std::string_view DEFAULT_IMAGE = "coins-pack-3-big";
    static constexpr int REWARD_POPUP_PRIORITY = 20;

    MobileFreeCoinsController();
    ~MobileFreeCoinsController() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Fetches the video offer, then queues the popup; a failed fetch opens it without videos.
    void showPopup() override;
    void showAdVideo() override;
    void collectAdvBonus() override;
    bool isAdvertiseVideoEnable() const override;
    int advertiseReward() const override;

    /// The offer's seconds until the next video, 0 once its countdown ran out; 0 without an offer.
    int timeToNextVideo() const;
    const std::optional<VideoadsBenefitsRespDataVO>& previousResponce() const { return _previousResponce; }
    /// What the reward popup of a watched video shows: the last offer's data record as the back end sent it, or
    /// the game's own texts, bonus and picture when the last reply had no data record.
    static std::shared_ptr<CollectWatchRewardOptions> rewardOptions(const std::optional<VideoadsBenefitsRespDataVO>& offer);
    const std::string& transactionID() const { return _transactionID; }

private:
    void onServerExtReady();
    void onLoginInfoReady();
    void fetchWhenReady();
    void fetchBenefits(bool thenShowPopup);
    void applyBenefits(const std::optional<VideoadsBenefitsRespDataVO>& reply);
    void onWatchWaitEnd();
    void announceAdv();

    void onAdvLoaded(const AdvReadiness& readiness);
    void onAdvStarted();
    void onAdvComplete(const AdvCompletion& completion);
    void onClaimAnswer(const ServerReply& reply);

    std::optional<VideoadsBenefitsRespDataVO> _previousResponce;
    /// The countdown of the last offer has run out.
    bool _watchWaitOver = false;
    /// The last fetch for the popup failed: no video is offered until an offer comes.
    bool _benefitsFailed = false;
    std::string _transactionID;
    std::string _claimedTransactionID;
    bool _isLobbyMusicMuted = false;
    bool _serverExtReady = false;
    bool _isLoginInfoReady = false;
    Owner _fetches;

    Inject<VungleService> _vungle;
    Inject<ISoundManager> _sounds;
    Inject<ServerApiExt> _apiExt;
    SecondsCountdown _completeWatchAdvTimer;
};

}  // namespace rez
