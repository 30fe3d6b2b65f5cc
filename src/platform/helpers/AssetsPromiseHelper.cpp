/*
 * Waits until a set of asset tokens is loaded for a view, then reports the outcome once, through a
 * callback and an event. Starting asks the asset manager which tokens still need loading and
 * completes at once when there are none. Otherwise two dispatcher events drive the wait: a loaded
 * event makes it check its tokens again, a failed one ends it. The state only moves forward, so
 * one object serves one wait.
 */
#include "platform/helpers/AssetsPromiseHelper.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

ILogger& logger() {
    static const std::shared_ptr<ILogger> instance = Logging::getLogger<AssetsPromiseHelper>();
    return *instance;
}

std::string listText(const std::vector<std::string>& tokens) { return fmt::format("{}", fmt::join(tokens, ",")); }

}  // namespace

AssetsPromiseHelper::AssetsPromiseHelper(std::string viewToken, std::vector<std::string> tokens, Event<> onCompleteCarrier,
                                         Event<> onFailCarrier, IAssetsManager& assetManager, EventDispatcher& dispatcher,
                                         const WallClock* clock)
    : _viewToken(std::move(viewToken)),
      _tokens(std::move(tokens)),
      _onCompleteCarrier(onCompleteCarrier),
      _onFailCarrier(onFailCarrier),
      _assetManager(assetManager),
      _dispatcher(dispatcher),
      _clock(clock) {}

// The handlers capture this, so they have to be gone before the object is.
AssetsPromiseHelper::~AssetsPromiseHelper() { _dispatcher.unlistenAll(_registrations); }

void AssetsPromiseHelper::start() {
    if (_state != State::NEW) return;
    _tokensToLoad = _assetManager.getTokensWhichWillBeLoaded(_viewToken, _tokens);
    if (_tokensToLoad.empty()) {
        logger().debug("END nothing to load for view {}, tokens {}", _viewToken, listText(_tokens));
        // This outcome is raised before start returns, and its receivers may drop this object, so
        // no member is touched afterwards.
        end(State::COMPLETED, _onCompleteCarrier);
        return;
    }
    _state = State::WAITING;
    // Heard before the load is asked for, so that a load that ends during the call still counts.
    _dispatcher.listen(_registrations, PlatformEvent::REQUESTED_ASSET_LOADED, [this] { onRequestedAssetLoaded(); });
    _dispatcher.listen(_registrations, PlatformEvent::REQUESTED_ASSET_FAILED, [this] { onRequestedAssetFailed(); });
    if (_clock != nullptr) _startTime = _clock->msSinceStart();
    logger().debug("START view {}, tokens {}", _viewToken, listText(_tokensToLoad));
    // Comes last because the load may end inside the call, and with it this object's life; the
    // clock and the state are already set by then.
    _assetManager.loadFromLocalStoreRequestedAssets(_tokensToLoad);
}

// Ends a running wait silently, with neither callback nor event. Before start it does nothing, so
// a later start still runs.
void AssetsPromiseHelper::dispose() {
    if (_state != State::WAITING) return;
    _state = State::DISPOSED;
    _dispatcher.unlistenAll(_registrations);
}

void AssetsPromiseHelper::onRequestedAssetLoaded() {
    if (_state != State::WAITING) return;
    // The event only says that the queue ran empty, for every waiter alike.
    std::vector<std::string> missing;
    for (const std::string& token : _tokensToLoad) {
        if (!isReady(token)) missing.push_back(token);
    }
    if (missing.empty()) {
        logger().debug("END tokens: {}, time {}, view {}", listText(_tokensToLoad), elapsed(), _viewToken);
        end(State::COMPLETED, _onCompleteCarrier);
        return;
    }
    // A token that is neither in the store nor on its way would be waited for without end.
    const auto lost = std::find_if(missing.begin(), missing.end(),
                                   [this](const std::string& token) { return !_assetManager.isAssetLoading(token); });
    // Every missing token is still on its way, so a later event will settle the wait. With "a"
    // stored and "b" loading it goes on; with "b" neither stored nor loading it fails.
    if (lost == missing.end()) return;
    logger().warn("requested tokens will not come: {}, view {}", listText(missing), _viewToken);
    onRequestedAssetFailed();
}

void AssetsPromiseHelper::onRequestedAssetFailed() {
    // Also reached directly from the loaded handler, when a token is lost.
    if (_state != State::WAITING) return;
    logger().error("cannot load assets  tokens left: {}, time {}, view {}", listText(_tokensToLoad), elapsed(), _viewToken);
    end(State::FAILED, _onFailCarrier);
}

// A token does not say which kind of asset it names, so it is ready as soon as one of the kinds
// has it.
bool AssetsPromiseHelper::isReady(const std::string& token) const {
    return _assetManager.getTextureAtlas(token) || _assetManager.getTexture(token) || _assetManager.getXml(token) ||
           _assetManager.getSound(token) || _assetManager.getBitmapFont(token);
}

WallClock::Milliseconds AssetsPromiseHelper::elapsed() const {
    // Without a clock the log lines show a time of 0.
    return _clock != nullptr ? _clock->msSinceStart() - _startTime : 0;
}

void AssetsPromiseHelper::end(State state, const Event<>& carrier) {
    _dispatcher.unlistenAll(_registrations);
    // Set before the outcome is reported, so a start, dispose or asset event that arrives from
    // inside the report finds the wait over and returns.
    _state = state;
    // The creator and the listeners of the outcome may drop this promise: what the raise needs lives on the stack.
    EventDispatcher& dispatcher = _dispatcher;
    const Event<> raised = carrier;
    const std::function<void(bool)> report = std::move(_report);
    // The callback runs before the event, and is true only for a completed load.
    if (report) report(state == State::COMPLETED);
    dispatcher.dispatch(raised);
}

}  // namespace rez
