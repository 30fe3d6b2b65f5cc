#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Owner.hpp"
#include "engine/core/WallClock.hpp"

namespace rez {

class EventDispatcher;
class IAssetsManager;

/// Brings every asset token of one view into the asset manager and raises the creator's completion event when
/// they are all there, or its failure event at the first failed load. It ends once, and has no time limit of
/// its own: a token that is neither held nor loading any more fails it instead of leaving it waiting.
///
/// The creator listens for both events before `start`, which may complete at once. An end may drop the
/// promise: nothing of it is touched after its event is raised.
class AssetsPromiseHelper {
public:
    /// `clock`, when given, times the load for the log.
    AssetsPromiseHelper(std::string viewToken, std::vector<std::string> tokens, Event<> onCompleteCarrier, Event<> onFailCarrier,
                        IAssetsManager& assetManager, EventDispatcher& dispatcher, const WallClock* clock = nullptr);
    AssetsPromiseHelper(const AssetsPromiseHelper&) = delete;
    AssetsPromiseHelper& operator=(const AssetsPromiseHelper&) = delete;
    ~AssetsPromiseHelper();

    /// Records the view as holder of its tokens and asks for the missing ones; with none missing it raises
    /// the completion event before returning. Runs once.
    void start();
    /// Tells the creator alone how the load ended (true: complete), just before the event is raised: the events
    /// carry nothing, so a creator that shares their names with others learns of its own load here.
    void setReport(std::function<void(bool completed)> report) { _report = std::move(report); }
    /// Stops waiting, raising nothing; the view keeps its holdings.
    void dispose();

    /// The completion event's name, by which a loader tells a request already under way.
    const Event<>& onComplete() const { return _onCompleteCarrier; }
    /// The number of tokens it waits for: 0 when it completed at once.
    std::size_t tokensToLoadAmount() const { return _tokensToLoad.size(); }

private:
    enum class State { NEW, WAITING, COMPLETED, FAILED, DISPOSED };

    void onRequestedAssetLoaded();
    void onRequestedAssetFailed();
    bool isReady(const std::string& token) const;
    WallClock::Milliseconds elapsed() const;
    /// Takes the listeners off and raises `carrier`; touches nothing of this object afterwards.
    void end(State state, const Event<>& carrier);

    std::string _viewToken;
    std::vector<std::string> _tokens;
    std::vector<std::string> _tokensToLoad;
    Event<> _onCompleteCarrier;
    Event<> _onFailCarrier;
    IAssetsManager& _assetManager;
    EventDispatcher& _dispatcher;
    const WallClock* _clock;
    WallClock::Milliseconds _startTime = 0;
    State _state = State::NEW;
    std::function<void(bool)> _report;
    Owner _registrations;
};

}  // namespace rez
