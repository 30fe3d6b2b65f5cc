#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/EventDispatcher.hpp"

namespace rez {

/// Whether the network holds an advert that can be played now.
struct VideoAdPlayability {
    bool playable = false;
};

/// How an advert ended: a view counts as successful when the player watched it to its end.
struct VideoAdEnd {
    bool successfulView = false;
};

namespace VideoAdEvent {
inline constexpr Event<VideoAdPlayability> PLAYABLE{"video ad playable"};
inline constexpr Event<> STARTED{"video ad started"};
inline constexpr Event<VideoAdEnd> FINISHED{"video ad finished"};
}  // namespace VideoAdEvent

/// What an advert is played with: rewarded adverts are tagged with a text that the network hands back to the
/// game's back end, so that the reward can be checked.
struct VideoAdPlayback {
    bool incentivized = true;
    std::string userTag;
};

/// The rewarded video-advert network as the game reaches it: it is started with the application's ids, tells
/// when an advert can be played, and plays one over the whole screen, in the advert's own orientation.
///
/// Calls return at once. Every notice comes later, on the network's own dispatcher, never during the call that
/// caused it; an advert that starts always finishes, with or without a successful view.
class IVideoAds {
public:
    virtual ~IVideoAds() = default;

    /// Where the notices are raised.
    virtual EventDispatcher& events() = 0;
    /// Starts the network with the application's ids; the reason when it cannot be started, none when it is.
    virtual std::optional<std::string> start(const std::vector<std::string>& appIds) = 0;
    /// Whether an advert can be played now; false before a successful start.
    virtual bool isAdPlayable() const = 0;
    /// Plays an advert; nothing happens when none is playable.
    virtual void play(const VideoAdPlayback& playback) = 0;
};

}  // namespace rez
