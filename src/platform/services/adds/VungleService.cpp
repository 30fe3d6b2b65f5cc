/*
 * Runs the rewarded advert cycle between the advert network and the global dispatcher. `init` must
 * succeed before an advert can be offered. `tryShowVideo` then picks a transaction id and hooks up
 * `_playback`, and the network's notices drive `onStarted` and `onFinished`, which keep `_playing`
 * current and pass the news on.
 */
#include "platform/services/adds/VungleService.hpp"

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Random.hpp"
#include "engine/services/IVideoAds.hpp"
#include "platform/events/AdvertisementEvent.hpp"
#include "platform/features/models/BasicUserStatsModel.hpp"
#include "platform/utils/common/GUID.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

VungleService::VungleService(std::vector<std::string> ids)
    : _ids(std::move(ids)),
      _log(Logging::getLogger<VungleService>()),
      _events(this),
      _sdk(this),
      _stats(this, "StatsModel"),
      _random(this) {}

VungleService::~VungleService() = default;

void VungleService::preDestroy() {
    if (_sdk) _sdk->events().unlistenAll(*this);
    _playback.endRegistrations();
}

void VungleService::init() {
    if (_initialised) return;
    if (const auto failure = _sdk->start(_ids)) {
        _log->error("could not create instance. e={}", *failure);
        return;
    }
    // Registered only after a successful start, so repeated attempts after a failure don't add the
    // listener twice.
    _sdk->events().listen(this, VideoAdEvent::PLAYABLE, &VungleService::onPlayable);
    _initialised = true;
}

bool VungleService::isVideoAvailable() const { return _initialised && _sdk->isAdPlayable(); }

void VungleService::tryShowVideo() {
    if (!_initialised || _playing || !isVideoAvailable()) return;
    _transactionId = GUID::create(*_random);
    const auto& avatar = _stats->userAvatar();
    // Without an avatar the id is empty: player "42" with transaction "ab" is tagged "42:ab", no
    // avatar gives ":ab".
    const std::string userId = avatar ? avatar->uid() : std::string();
    EventDispatcher& sdk = _sdk->events();
    // Drops listeners left from an earlier play whose finish was never heard; otherwise one notice
    // would be handled twice.
    _playback.endRegistrations();
    sdk.listen(_playback, VideoAdEvent::STARTED, [this] { onStarted(); });
    sdk.listen(_playback, VideoAdEvent::FINISHED, [this](const VideoAdEnd& end) { onFinished(end); });
    _sdk->play({true, userId + ":" + _transactionId});
}

void VungleService::onPlayable(const VideoAdPlayability& playability) {
    _events->dispatch(AdvertisementEvent::ADV_LOADED, AdvReadiness{playability.playable});
}

void VungleService::onStarted() {
    _playing = true;
    _events->dispatch(AdvertisementEvent::ADV_STARTED);
}

void VungleService::onFinished(const VideoAdEnd& end) {
    _playback.endRegistrations();
    // Cleared before the dispatch, so that `tryShowVideo` is not refused as still playing when a
    // listener of the notice calls it.
    _playing = false;
    _events->dispatch(AdvertisementEvent::ADV_COMPLETE, AdvCompletion{end.successfulView, _transactionId});
}

}  // namespace rez
