#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClockHandle.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Tween.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "platform/events/EventData.hpp"
#include "platform/ui/IPopup.hpp"
#include "platform/ui/IViewLayers.hpp"

namespace rez {

class AssetsPromiseHelper;
class EventDispatcher;
class FrameClock;
class IAssetsManager;
class ILogger;
class Quad;

/// A priority queue of popup requests for one layer. It shows one popup at a time: it loads the popup's asset
/// tokens, makes the popup, dims the screen behind it, turns the popup's outcome into the events its requester
/// named, and releases the popup's assets when it goes. A more urgent request sends a storable popup back to the
/// head of the queue, to be built anew once the urgent one has closed.
///
/// Only the popup's own outcome ("popup confirmed", "popup declined") raises a request's events, after the
/// popup has gone and before the next request is taken. Removals, pre-emptions, clearing and requests refused
/// as duplicates raise nothing.
class PopupManager : public Wireable {
public:
    static constexpr double FADE_SECONDS = 0.25;

    explicit PopupManager(std::string_view layer = ViewLayer::MAIN_LAYER);
    ~PopupManager() override;

    /// Raises the dim layer: a half-black quad over the screen, on top of the main layer.
    void addPopupBkg();
    /// Fades the dim layer out and takes it away.
    void removePopupBkg();

    /// Queues a request. A class already current or waiting is refused unless `pCanStoreInQueueMultiTime`.
    /// `okCarrier` and `cancelCarrier` are raised on the global dispatcher when the popup confirms or declines;
    /// those that take a `PopupResult` get the popup's.
    void add(const PopupClass* pPopup, std::vector<std::string> tokens, std::optional<EventName> okCarrier = std::nullopt,
             std::optional<EventName> cancelCarrier = std::nullopt, int priority = 0, bool hasPayload = true,
             SharedPopupOptions options = nullptr, bool pCanStoreInQueueMultiTime = false);
    /// Takes the shown popup away without an outcome of its own, after a fade of `fadeOutDuration` seconds, then
    /// raises `carrier` if given. While nothing is shown it only moves the queue on; while a popup is fading already,
    /// an immediate removal (no fade) ends that fade at once, with the outcome the popup was leaving with, and any
    /// other removal only moves the queue on.
    void removePopup(std::optional<EventName> carrier = std::nullopt, const PopupResult& payload = {},
                     double fadeOutDuration = FADE_SECONDS);
    /// Drops the waiting requests of a priority below `priority`; -1 drops them all. The current one stays.
    void clearQueue(int priority = -1);
    /// Drops every waiting request of exactly this class; true when there was one.
    bool removePopupFromQueue(const PopupClass& popupClass);
    /// Whether a request of exactly this class waits; the current one does not count.
    bool isInQueue(const PopupClass& popupClass) const;
    /// Whether the request made with `options` is current (shown, loading or fading) or waits. A requester that
    /// keeps the options it gave tells its own request from others of the same class by them.
    bool holdsRequest(const SharedPopupOptions& options) const;
    /// Takes away the request made with `options`, without an outcome: the popup on screen after a fade of
    /// `fadeOutDuration` seconds (at once by default), the request while it loads its assets or waits. True when
    /// it went.
    bool removeRequest(const SharedPopupOptions& options, double fadeOutDuration = 0);

    /// The popup on the layer, if any: none while idle and while the current request loads.
    IPopup* popup() const { return _popup.get(); }
    /// The class of the current request, also while it loads.
    const PopupClass* popupClass() const;
    /// The priority of the current request, also while it loads; none when there is none.
    std::optional<int> popupPriority() const;
    bool isLoading() const { return _loading; }
    std::string queueDebugInfo() const;
    std::size_t queueLength() const { return _queue.size(); }
    const std::string& layer() const { return _layer; }

protected:
    /// Takes the next request when idle and in the foreground.
    void showPopup();
    bool inBackground() const { return _inBackground; }
    /// Coming back to the foreground runs a destruction that waited for it, then moves the queue on.
    void setInBackground(bool value);
    ILogger& log() const { return *_log; }

private:
    struct Request {
        const PopupClass* popup = nullptr;
        std::string popupClassName;
        std::vector<std::string> tokens;
        std::optional<EventName> okCarrier;
        std::optional<EventName> cancelCarrier;
        int priority = 0;
        bool hasPayload = true;
        SharedPopupOptions options;
    };

    /// The current request, unless its popup is gone already and only waits for the foreground to be destroyed.
    bool hasLiveRequest() const { return _data && !_isNeedDestroyPopupAfterReturnToForeground; }
    bool showsPopup() const { return _showing && !_isNeedDestroyPopupAfterReturnToForeground; }
    void insert(std::shared_ptr<Request> request);
    void startLoading();
    void onPopupAssetsReady();
    void onPopupAssetsFailed();
    /// The current request goes before its popup is made: what it held is released, and the queue moves on.
    void dropCurrentRequest();
    /// Puts the current request back at the head and makes the first waiting one of a higher priority current;
    /// false when there is none.
    bool jumpAhead();
    void finishRemoval(const std::optional<EventName>& carrier, const PopupResult& payload);
    void destroyPopup();
    void raise(const EventName& carrier, const PopupResult& payload);
    void fadeDimIfIdle();
    std::string prefix() const { return "[" + _layer + "] "; }
    static bool hasTween(const Request& request) { return request.options && request.options->tween.has_value(); }
    static bool withoutBackground(const Request& request) {
        return request.options && request.options->hasBackground.has_value() && !*request.options->hasBackground;
    }

    Inject<IViewLayers> _viewManager;
    Inject<FrameClock> _juggler;
    Inject<EventDispatcher> _dispatcher;
    Inject<IAssetsManager> _assetManager;
    Bound<int> _w;
    Bound<int> _h;

    std::shared_ptr<Request> _data;
    std::shared_ptr<IPopup> _popup;
    bool _loading = false;
    bool _showing = false;
    bool _removing = false;
    std::unique_ptr<AssetsPromiseHelper> _assetsPromise;
    /// The outcome events of the shown popup.
    Owner _eventMap;
    std::shared_ptr<Quad> _popupBkg;
    ClockHandle _tween;
    /// The fade-out of the popup being removed, while `_removing`.
    TweenHandle _fade;
    std::string _layer;
    bool _inBackground = false;
    bool _isNeedDestroyPopupAfterReturnToForeground = false;
    std::deque<std::shared_ptr<Request>> _queue;
    std::shared_ptr<ILogger> _log;
};

}  // namespace rez
