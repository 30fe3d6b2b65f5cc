#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Owner.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/services/IVideoAds.hpp"
#include "standins/StandInSheet.hpp"

namespace rez {

class Container;

/// The rewarded video-advert network on machines that have none. Where the real network would play an advert,
/// it shows a sheet marked as a test with the three ways an advert ends as buttons: watched to the end, closed
/// early, or broken off, after which the network needs a while before it has another advert to play.
///
/// Every notice comes on a later turn of the wall clock or from a button, never during the call.
class LocalVideoAds final : public IVideoAds, public Owner {
public:
    /// The labels of the sheet's buttons.
    static constexpr const char* WATCHED = "Watched";
    static constexpr const char* CLOSED_EARLY = "Closed early";
    static constexpr const char* FAILED = "Failed";
    /// How long the network takes to find another advert after one broke off.
    static constexpr WallClock::Milliseconds RELOAD_MS = 30'000;

    /// `layer` is where the sheet goes, over the whole screen of the size given.
    LocalVideoAds(WallClock& clock, Container& layer, float screenWidth, float screenHeight);
    ~LocalVideoAds() override;

    EventDispatcher& events() override { return _events; }
    std::optional<std::string> start(const std::vector<std::string>& appIds) override;
    bool isAdPlayable() const override { return _started && _playable && !_sheet; }
    void play(const VideoAdPlayback& playback) override;

    /// The sheet now shown, if any.
    StandInSheet* sheet() const { return _sheet.get(); }
    /// The tag of the last advert played; empty before the first.
    const std::string& lastUserTag() const { return _lastUserTag; }

private:
    void finish(bool successfulView, bool brokeOff);
    void setPlayable(bool playable);
    void closeSheet();
    void later(WallClock::Milliseconds delay, std::function<void()> work);

    WallClock& _clock;
    Container& _layer;
    float _screenWidth;
    float _screenHeight;
    bool _started = false;
    bool _playable = false;
    /// The start of the advert on the sheet has been told.
    bool _startTold = false;
    std::string _lastUserTag;
    std::shared_ptr<StandInSheet> _sheet;
    EventDispatcher _events;
};

}  // namespace rez
