/*
 * Simulates an advert's life as a sequence of events. start() schedules the first PLAYABLE notice,
 * play() puts up a sheet, and its three buttons lead to finish(), which closes the sheet and tells
 * how the advert ended. _startTold is shared by play()'s delayed notice and finish(), so that
 * STARTED goes out once for an advert, whichever runs first.
 */
#include "standins/LocalVideoAds.hpp"

#include <algorithm>
#include <utility>

#include "engine/display/Container.hpp"

namespace rez {

namespace {

constexpr const char* SERVICE = "Video adverts";

}  // namespace

LocalVideoAds::LocalVideoAds(WallClock& clock, Container& layer, float screenWidth, float screenHeight)
    : _clock(clock), _layer(layer), _screenWidth(screenWidth), _screenHeight(screenHeight) {}

LocalVideoAds::~LocalVideoAds() { closeSheet(); }

std::optional<std::string> LocalVideoAds::start(const std::vector<std::string>& appIds) {
    if (_started) return std::nullopt;
    // any_of is false for an empty list, so that case needs its own check. A refused start leaves
    // _started unset and can be tried again.
    if (appIds.empty() || std::any_of(appIds.begin(), appIds.end(), [](const std::string& id) { return id.empty(); }))
        return "the network needs an application id for every system";
    _started = true;
    // The first advert is fetched as the network starts.
    later(0, [this] { setPlayable(true); });
    return std::nullopt;
}

void LocalVideoAds::play(const VideoAdPlayback& playback) {
    if (!isAdPlayable()) return;
    _lastUserTag = playback.userTag;
    _startTold = false;
    const std::string reward = playback.incentivized ? "The reward is tagged " + playback.userTag + "." : "No reward.";
    std::vector<StandInSheet::Outcome> outcomes = {{WATCHED, StandInSheet::Tone::Confirm, [this] { finish(true, false); }},
                                                   {CLOSED_EARLY, StandInSheet::Tone::Neutral, [this] { finish(false, false); }},
                                                   {FAILED, StandInSheet::Tone::Fail, [this] { finish(false, true); }}};
    _sheet = std::make_shared<StandInSheet>(_screenWidth, _screenHeight, SERVICE, "A video advert plays",
                                            std::vector<std::string>{reward, "Pick how it ends."}, std::move(outcomes));
    _sheet->build();
    _layer.addChild(_sheet);
    later(0, [this] {
        // By this turn a button may have closed the sheet, or finish() may have told the start
        // already.
        if (!_sheet || _startTold) return;
        _startTold = true;
        _events.dispatch(VideoAdEvent::STARTED);
    });
}

void LocalVideoAds::finish(bool successfulView, bool brokeOff) {
    closeSheet();
    // An advert always starts before it ends, even when its end is picked at once.
    if (!_startTold) {
        _startTold = true;
        _events.dispatch(VideoAdEvent::STARTED);
    }
    _events.dispatch(VideoAdEvent::FINISHED, VideoAdEnd{successfulView});
    if (!brokeOff) return;
    // Only a broken-off advert makes the network unplayable for RELOAD_MS. After the other two
    // endings the next play() can follow at once.
    setPlayable(false);
    later(RELOAD_MS, [this] { setPlayable(true); });
}

void LocalVideoAds::setPlayable(bool playable) {
    _playable = playable;
    _events.dispatch(VideoAdEvent::PLAYABLE, VideoAdPlayability{playable});
}

void LocalVideoAds::closeSheet() {
    if (!_sheet) return;
    // The move empties _sheet before the removal, so code that runs during the removal already
    // finds no sheet open.
    const std::shared_ptr<StandInSheet> sheet = std::move(_sheet);
    sheet->removeFromParent(true);
}

void LocalVideoAds::later(WallClock::Milliseconds delay, std::function<void()> work) {
    _clock.setTimeout(*this, delay, std::move(work));
}

}  // namespace rez
