/*
 * Builds the fixed stack of layers on the root view and keeps two kinds of content on them. Placed
 * views are recorded with their layer in _placed, which holds them until removeView() or
 * removeAll() lets them go. The current screen is held apart in _current and replaced by
 * setView(), so removeView() does not know it.
 */
#include "app/managers/ViewManager.hpp"

#include <algorithm>

#include "engine/display/Container.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

ViewManager::ViewManager(Container& root)
    : _root(root),
      _layers{{{MAIN_LAYER, std::make_shared<Container>()},
               {POPUP_LAYER, std::make_shared<Container>()},
               {TUTORIAL_LAYER, std::make_shared<Container>()},
               {ANIMATION_LAYER, std::make_shared<Container>()},
               {ERROR_LAYER, std::make_shared<Container>()}}},
      _log(Logging::getLogger<ViewManager>()) {
    // The layers are added in array order, so one further down the array lies above those before
    // it.
    for (const auto& [name, layer] : _layers) {
        layer->setName(std::string(name));
        _root.addChild(layer);
    }
}

ViewManager::~ViewManager() = default;

Container& ViewManager::layer(std::string_view name) const {
    const auto found = std::find_if(_layers.begin(), _layers.end(), [&](const auto& entry) { return entry.first == name; });
    // An unknown name gives the main layer without a log entry, unlike addView().
    return found != _layers.end() ? *found->second : *_layers.front().second;
}

DisplayObject& ViewManager::addView(std::shared_ptr<DisplayObject> view, std::string_view layerName) {
    auto target = std::find_if(_layers.begin(), _layers.end(), [&](const auto& entry) { return entry.first == layerName; });
    if (target == _layers.end()) {
        _log->error("Attempt to add view to non exist layer: {}, view was added to main_layer", std::string(layerName));
        target = _layers.begin();
    }
    DisplayObject& placed = *view;
    const bool recorded =
        std::any_of(_placed.begin(), _placed.end(), [&](const auto& entry) { return entry.first.get() == &placed; });
    if (recorded) return placed;
    // The name recorded is the array's own, not the caller's argument, whose text may not outlive
    // the call.
    _placed.emplace_back(view, target->first);
    target->second->addChild(std::move(view));
    return placed;
}

void ViewManager::removeView(DisplayObject& view, bool dispose) {
    const auto found =
        std::find_if(_placed.begin(), _placed.end(), [&](const auto& entry) { return entry.first.get() == &view; });
    if (found == _placed.end()) return;
    // Kept alive until the removal is over: the layer may hold the last other reference.
    const std::shared_ptr<DisplayObject> keep = found->first;
    _placed.erase(found);
    keep->removeFromParent(dispose);
}

// Goes from the view placed last to the first; removeView() erases the record, which is what ends
// the loop.
void ViewManager::removeAll(bool dispose) {
    while (!_placed.empty()) removeView(*_placed.back().first, dispose);
}

DisplayObject& ViewManager::setView(const ViewClass& viewClass, const ViewParams& params, bool disposeOfLast) {
    if (_current) {
        // The move leaves _current empty until the new screen is made: the old screen is taken off
        // before its successor is built, and currentView() gives null in between.
        const std::shared_ptr<DisplayObject> last = std::move(_current);
        last->removeFromParent(disposeOfLast);
    }
    _current = viewClass.make(params);
    layer(MAIN_LAYER).addChildAt(_current, 0);
    return *_current;
}

}  // namespace rez
