/*
 * Runs popup requests through one slot: waiting in _queue, then current in _data while assets
 * load, then shown, then removed. showPopup takes the next request and is called again wherever
 * the slot may have come free, so it does nothing while the slot is busy. A load ends in
 * onPopupAssetsReady or onPopupAssetsFailed, and both first let a more urgent waiting request go
 * ahead. Removal runs from removePopup through an optional fade to finishRemoval, which destroys
 * the popup, raises its event and moves the queue on. In the background, destruction is put off
 * until setInBackground(false).
 */
#include "platform/managers/web/PopupManager.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Quad.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/helpers/AssetsPromiseHelper.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

PopupManager::PopupManager(std::string_view layer)
    : _viewManager(this),
      _juggler(this),
      _dispatcher(this),
      _assetManager(this, "AssetsManager"),
      _w(this, "Environment", &EnvironmentUtil::width),
      _h(this, "Environment", &EnvironmentUtil::height),
      _layer(layer),
      _log(Logging::getLogger<PopupManager>()) {}

// Defined here because the header only declares AssetsPromiseHelper, and destroying the unique_ptr
// to it needs the full type.
PopupManager::~PopupManager() = default;

void PopupManager::add(const PopupClass* pPopup, std::vector<std::string> tokens, std::optional<EventName> okCarrier,
                       std::optional<EventName> cancelCarrier, int priority, bool hasPayload, SharedPopupOptions options,
                       bool pCanStoreInQueueMultiTime) {
    const std::string name = pPopup != nullptr ? std::string(pPopup->name()) : std::string("NULL");
    _log->info(prefix() + "Add popup to queue: {} options:{}", name, options ? options->toJson().dump() : std::string("NULL"));
    if (!pCanStoreInQueueMultiTime) {
        // Duplicates are told by class name, not by options. A popup that is fading out is still
        // current, so its class is refused until the fade ends.
        if (hasLiveRequest() && _data->popupClassName == name) {
            _log->info(prefix() + "{} is already added", name);
            return;
        }
        if (std::any_of(_queue.begin(), _queue.end(), [&](const auto& waiting) { return waiting->popupClassName == name; })) {
            _log->info(prefix() + "{} is already in queue", name);
            return;
        }
    }
    auto request = std::make_shared<Request>(
        Request{pPopup, name, std::move(tokens), okCarrier, cancelCarrier, priority, hasPayload, std::move(options)});
    bool inserted = false;
    // Only a strictly higher priority interrupts: over a shown popup of priority 2, a request of 2
    // waits and one of 3 takes over. During a fade the slot is about to come free anyway, so the
    // request simply queues.
    if (!_removing && hasLiveRequest() && priority > _data->priority && showsPopup()) {
        if (_popup->canStoreInQueue()) {
            _log->info(prefix() + "hidePopupToQueue: {} {}", _data->popupClassName, queueDebugInfo());
            _queue.push_front(_data);
            // A removal without a fade moves the queue on at once: the new request must be waiting by then.
            if (hasTween(*_data)) {
                insert(request);
                inserted = true;
            }
            removePopup();
        } else {
            // Not to be shown again: it goes at once, and the dim layer stays for the new one.
            destroyPopup();
        }
    }
    // A request still loading is not interrupted: the end of its load lets the higher one go first.
    if (!inserted) insert(std::move(request));
    showPopup();
}

// Places the request before the first one of lower priority, so equals keep their order of
// arrival. With priorities 5, 3, 3 waiting, a 4 goes right after the 5 and another 3 goes last.
void PopupManager::insert(std::shared_ptr<Request> request) {
    const auto lower =
        std::find_if(_queue.begin(), _queue.end(), [&](const auto& waiting) { return waiting->priority < request->priority; });
    _queue.insert(lower, std::move(request));
}

void PopupManager::showPopup() {
    // _showing stays true through a fade and through a destruction put off in the background, so
    // the next request cannot start over a popup that is still on its way out.
    if (_queue.empty() || _loading || _showing || _inBackground) return;
    _data = _queue.front();
    _queue.pop_front();
    startLoading();
}

void PopupManager::startLoading() {
    _loading = true;
    _log->info(prefix() + "showPopup: Start load assets [{}] for: {}", fmt::format("{}", fmt::join(_data->tokens, ",")),
               _data->popupClassName);
    _assetsPromise =
        std::make_unique<AssetsPromiseHelper>(_data->popupClassName, _data->tokens, PlatformEvent::POPUP_ASSETS_LOADED,
                                              PlatformEvent::POPUP_ASSETS_FAILED, *_assetManager, *_dispatcher);
    // The two events are shared by every queue's loads: this one learns of its own from the promise.
    _assetsPromise->setReport([this](bool completed) { completed ? onPopupAssetsReady() : onPopupAssetsFailed(); });
    _assetsPromise->start();
}

// The whole queue is searched because its head need not be the most urgent. With a current request
// of priority 1 and 5, 3 waiting, the 5 becomes current and the queue reads 1, 3; the 3 gets its
// chance to pass when the load of the 1 ends.
bool PopupManager::jumpAhead() {
    const auto higher =
        std::find_if(_queue.begin(), _queue.end(), [&](const auto& waiting) { return waiting->priority > _data->priority; });
    if (higher == _queue.end()) return false;
    std::shared_ptr<Request> next = *higher;
    _queue.erase(higher);
    _queue.push_front(_data);
    _data = std::move(next);
    return true;
}

void PopupManager::onPopupAssetsReady() {
    // The promise is inside its report: it is let go when this returns.
    const std::unique_ptr<AssetsPromiseHelper> finished = std::move(_assetsPromise);
    _loading = false;
    _log->info(prefix() + "onPopupAssetsReady: {} {}", _data->popupClassName, queueDebugInfo());
    if (jumpAhead()) {
        startLoading();
        return;
    }
    // The listeners below keep their own share of the request, so its carriers stay valid after
    // _data is reset or replaced.
    const std::shared_ptr<Request> request = _data;
    std::shared_ptr<IPopup> popup = request->popup->make(request->options);
    DisplayObject& view = popup->view();
    const PopupOptions* options = request->options.get();
    // Each axis is centred unless the options set it: a popup 400 wide on a screen 1000 wide lands
    // at x 300.
    view.setX(options != nullptr && options->x ? *options->x : (static_cast<float>(*_w) - view.width()) / 2);
    view.setY(options != nullptr && options->y ? *options->y : (static_cast<float>(*_h) - view.height()) / 2);
    view.listen(_eventMap, PlatformEvent::POPUP_CONFIRMED,
                [this, request](const PopupResult& result) { removePopup(request->okCarrier, result); });
    view.listen(_eventMap, PlatformEvent::POPUP_DECLINED,
                [this, request](const PopupResult& result) { removePopup(request->cancelCarrier, result); });
    if (!withoutBackground(*request)) addPopupBkg();
    // The state is set before the view is added and the event raised, so a listener that calls
    // removePopup in reply finds a shown popup to remove.
    _showing = true;
    _popup = popup;
    // This pointer shares ownership with `popup` while pointing at its view, so whoever keeps the
    // view keeps the whole popup alive.
    _viewManager->addView(std::shared_ptr<DisplayObject>(popup, &view), _layer);
    _dispatcher->dispatch(PlatformEvent::POPUP_ADDED_TO_STAGE, PopupShown{request->popup});
}

void PopupManager::onPopupAssetsFailed() {
    const std::unique_ptr<AssetsPromiseHelper> finished = std::move(_assetsPromise);
    _loading = false;
    _log->info(prefix() + "Popup assets loading failed: {} {}", _data->popupClassName, queueDebugInfo());
    // A failed request is not lost when a more urgent one passes it: it returns to the head of the
    // queue and is loaded again later.
    if (jumpAhead()) {
        startLoading();
        return;
    }
    // Nothing can be shown for it.
    dropCurrentRequest();
}

// Callers clear _loading first, or showPopup would return without taking the next request. Assets
// are released under the class name, the same name the load was started with.
void PopupManager::dropCurrentRequest() {
    const std::string name = _data->popupClassName;
    _data.reset();
    _assetManager->removeAssets(name);
    showPopup();
    fadeDimIfIdle();
}

void PopupManager::removePopup(std::optional<EventName> carrier, const PopupResult& payload, double fadeOutDuration) {
    if (_removing && fadeOutDuration <= 0) {
        // An immediate removal cuts a fade short: the popup goes now, with the outcome it was leaving with, so that
        // what the caller adds next is not refused as a duplicate of a popup already on its way out.
        _fade.finish();
        return;
    }
    if (!showsPopup() || _removing) {
        showPopup();
        return;
    }
    _log->info(prefix() + "removePopup: {} fadeOutDuration={} {}", _data->popupClassName, fadeOutDuration, queueDebugInfo());
    DisplayObject& view = _popup->view();
    // From here the popup can report no further outcome, so a second press during the fade raises
    // nothing.
    view.unlistenAll(_eventMap);
    // The dim layer stays when the next request wants one too, which spares the screen a flash
    // between two popups.
    if (_queue.empty() || withoutBackground(*_queue.front())) removePopupBkg();
    // Popups whose options carry a tween of their own get no fade here and are removed at once,
    // whatever the duration.
    if (!hasTween(*_data) && fadeOutDuration > 0) {
        _removing = true;
        // The carrier and payload are captured by value, as the caller's payload may be gone by
        // the time the fade ends.
        _fade = _juggler->tween(*this, view, fadeOutDuration, Easing::EASE_IN)
                    .to(props::ALPHA, 0)
                    .onComplete(*this, [this, carrier, payload] {
                        _removing = false;
                        finishRemoval(carrier, payload);
                    });
        return;
    }
    finishRemoval(carrier, payload);
}

// The popup goes before its event is raised, so a listener may add the same class again without it
// being refused as current. The dim layer is looked at last, once it is known whether another
// request has started.
void PopupManager::finishRemoval(const std::optional<EventName>& carrier, const PopupResult& payload) {
    destroyPopup();
    if (carrier) raise(*carrier, payload);
    showPopup();
    fadeDimIfIdle();
}

void PopupManager::destroyPopup() {
    if (!_popup) return;
    // The popup and _data are kept for the later call, but hasLiveRequest() and showsPopup()
    // already treat them as gone.
    if (_inBackground) {
        _isNeedDestroyPopupAfterReturnToForeground = true;
        return;
    }
    _log->info(prefix() + "destroyPopup: {} {}", _data->popupClassName, queueDebugInfo());
    // The popup moves to a local and the state is cleared before the view is removed, so code
    // called from there sees an empty slot, while the popup itself lives until this method
    // returns.
    const std::shared_ptr<IPopup> popup = std::move(_popup);
    const std::string name = _data->popupClassName;
    _data.reset();
    _showing = false;
    _isNeedDestroyPopupAfterReturnToForeground = false;
    popup->view().unlistenAll(_eventMap);
    _viewManager->removeView(popup->view(), true);
    _assetManager->removeAssets(name);
}

// The event type is known only at run time, so the payload type is compared by hand. A carrier
// declared for PopupResult gets the popup's result; any other is raised with an empty payload.
void PopupManager::raise(const EventName& carrier, const PopupResult& payload) {
    EventContext context;
    if (carrier.payload != nullptr && *carrier.payload == typeid(PopupResult)) {
        _dispatcher->dispatchRaw(carrier.name, &typeid(PopupResult), &payload, context);
    } else {
        static const NoPayload none;
        _dispatcher->dispatchRaw(carrier.name, &typeid(NoPayload), &none, context);
    }
}

void PopupManager::addPopupBkg() {
    if (!_popupBkg) _popupBkg = std::make_shared<Quad>(static_cast<float>(*_w), static_cast<float>(*_h), 0x000000);
    // A dim layer that is fading out is taken back: the fade is stopped and the alpha reset, or
    // its end would remove the quad from under the new popup.
    _juggler->remove(_tween);
    _tween = {};
    _popupBkg->setAlpha(0.5f);
    _viewManager->addView(_popupBkg);
}

// Calling it again during a fade starts the fade over, which is why fadeDimIfIdle checks for a
// running one first.
void PopupManager::removePopupBkg() {
    if (!_popupBkg) return;
    _juggler->remove(_tween);
    const std::shared_ptr<Quad> quad = _popupBkg;
    _tween = _juggler->tween(*this, *quad, FADE_SECONDS, Easing::EASE_IN).to(props::ALPHA, 0).onComplete(*this, [this, quad] {
        _viewManager->removeView(*quad, true);
        // The member is cleared only if it still points at the quad that faded, so another quad
        // put there since would be kept.
        if (_popupBkg == quad) _popupBkg.reset();
        _tween = {};
    });
}

// Catches a dim layer that was kept for a next request which then never showed, for example
// because its assets failed to load.
void PopupManager::fadeDimIfIdle() {
    if (!hasLiveRequest() && _queue.empty() && _popupBkg && !_tween.active()) removePopupBkg();
}

void PopupManager::clearQueue(int priority) {
    _log->info(prefix() + "clearQueue start: debuginfo: {}   priority to clear {}", queueDebugInfo(), priority);
    for (auto it = _queue.begin(); it != _queue.end();) {
        // The limit itself stays: with 7, 5 and 3 waiting, clearing with 5 removes only the 3.
        if (priority == -1 || (*it)->priority < priority) {
            _log->info(prefix() + "removed: {}", (*it)->popupClassName);
            it = _queue.erase(it);
        } else {
            ++it;
        }
    }
}

// Compares the address of the class object, whereas the duplicate check in add goes by name.
bool PopupManager::removePopupFromQueue(const PopupClass& popupClass) {
    const auto before = _queue.size();
    std::erase_if(_queue, [&](const auto& waiting) { return waiting->popup == &popupClass; });
    return _queue.size() != before;
}

bool PopupManager::isInQueue(const PopupClass& popupClass) const {
    return std::any_of(_queue.begin(), _queue.end(), [&](const auto& waiting) { return waiting->popup == &popupClass; });
}

bool PopupManager::holdsRequest(const SharedPopupOptions& options) const {
    // Options are matched by identity, not content. Without this check a null would match every
    // request that was made without options.
    if (!options) return false;
    if (hasLiveRequest() && _data->options == options) return true;
    return std::any_of(_queue.begin(), _queue.end(), [&](const auto& waiting) { return waiting->options == options; });
}

bool PopupManager::removeRequest(const SharedPopupOptions& options, double fadeOutDuration) {
    if (!options) return false;
    if (showsPopup() && !_removing && _data->options == options) {
        removePopup(std::nullopt, {}, fadeOutDuration);
        return true;
    }
    // The promise is disposed of before it is released, and _loading is cleared before
    // dropCurrentRequest so that the queue can move on.
    if (_loading && _data->options == options) {
        // Its load would otherwise end in a popup that nobody wants any more.
        _assetsPromise->dispose();
        _assetsPromise.reset();
        _loading = false;
        dropCurrentRequest();
        return true;
    }
    // Also reached for a popup that is fading out. One that was sent back by a more urgent request
    // waits in the queue as well, and erasing it here keeps it from being shown again.
    const auto before = _queue.size();
    std::erase_if(_queue, [&](const auto& waiting) { return waiting->options == options; });
    return _queue.size() != before;
}

const PopupClass* PopupManager::popupClass() const { return hasLiveRequest() ? _data->popup : nullptr; }

// An optional is needed because 0 is an ordinary priority, the default in add.
std::optional<int> PopupManager::popupPriority() const {
    return hasLiveRequest() ? std::optional<int>(_data->priority) : std::nullopt;
}

// With classes A and B waiting, the text reads "_queue.length=2[A B ]".
std::string PopupManager::queueDebugInfo() const {
    std::string info = fmt::format("_queue.length={}[", _queue.size());
    for (const auto& waiting : _queue) info += waiting->popupClassName + " ";
    return info + "]";
}

void PopupManager::setInBackground(bool value) {
    // The flag must change first, since destroyPopup and showPopup both hold back while it is set.
    _inBackground = value;
    if (!value && _isNeedDestroyPopupAfterReturnToForeground) {
        destroyPopup();
        showPopup();
    }
}

}  // namespace rez
