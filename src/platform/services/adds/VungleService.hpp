#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Owner.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class BasicUserStatsModel;
class EventDispatcher;
class ILogger;
class IVideoAds;
class Random;
struct VideoAdEnd;
struct VideoAdPlayability;

/// The game's side of the rewarded video-advert network, registered as "VungleService": it starts the network
/// once, passes on whether an advert can be played, and plays one rewarded advert at a time under a new
/// transaction id, which the advert is tagged with beside the player's id so that the back end can match the
/// claim to the view. Its notices go to the global dispatcher as "adv_loaded", "adv_started" and "adv_complete".
class VungleService : public Wireable {
public:
    /// `ids`: the network's ids of this application, the iOS one first.
    explicit VungleService(std::vector<std::string> ids);
    ~VungleService() override;

    void preDestroy() override;

    const std::vector<std::string>& ids() const { return _ids; }
    /// Starts the network, once; a failed start is logged and tried again by the next call.
    void init();
    bool isVideoAvailable() const;
    /// Plays a rewarded advert, unless the network is not started, one plays already or none is available.
    void tryShowVideo();

    bool initialised() const { return _initialised; }
    bool playing() const { return _playing; }

private:
    void onPlayable(const VideoAdPlayability& playability);
    void onStarted();
    void onFinished(const VideoAdEnd& end);

    std::vector<std::string> _ids;
    std::shared_ptr<ILogger> _log;
    bool _initialised = false;
    bool _playing = false;
    std::string _transactionId;
    /// The start and finish notices are heard only while an advert of ours plays.
    Owner _playback;

    Inject<EventDispatcher> _events;
    Inject<IVideoAds> _sdk;
    Inject<BasicUserStatsModel> _stats;
    Inject<Random> _random;
};

}  // namespace rez
