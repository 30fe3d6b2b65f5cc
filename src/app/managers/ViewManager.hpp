#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/wiring/ClassDescriptor.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/ui/IViewLayers.hpp"

namespace rez {

class Container;
class ILogger;

/// What a screen or widget class is built with: nothing, or a view token.
using ViewParams = std::optional<std::string>;
/// A screen or widget class that can be built by name.
using ViewClass = TypedClassDescriptor<DisplayObject, ViewParams>;

/// The layers on the root view: the current screen at the very bottom of the main layer, and above it the
/// named layers for popups, overlays, tutorial hints and the debug buttons. Injected by type.
class ViewManager final : public Wireable, public IViewLayers {
public:
    static constexpr std::string_view MAIN_LAYER = ViewLayer::MAIN_LAYER;
    static constexpr std::string_view POPUP_LAYER = ViewLayer::POPUP_LAYER;
    static constexpr std::string_view TUTORIAL_LAYER = ViewLayer::TUTORIAL_LAYER;
    static constexpr std::string_view ANIMATION_LAYER = ViewLayer::ANIMATION_LAYER;
    static constexpr std::string_view ERROR_LAYER = ViewLayer::ERROR_LAYER;

    /// Adds the five layers on top of the root's children.
    explicit ViewManager(Container& root);
    ~ViewManager() override;

    /// An unknown layer is logged and taken as the main layer; a view placed already stays where it is.
    DisplayObject& addView(std::shared_ptr<DisplayObject> view, std::string_view layer = MAIN_LAYER) override;
    void removeView(DisplayObject& view, bool dispose = false) override;
    /// Takes every placed view off; the current screen stays.
    void removeAll(bool dispose = false);
    /// Takes the current screen off (disposing it only when asked), builds one of `viewClass` and puts it under
    /// everything on the main layer.
    DisplayObject& setView(const ViewClass& viewClass, const ViewParams& params = std::nullopt, bool disposeOfLast = false);

    DisplayObject* currentView() const { return _current.get(); }
    Container& layer(std::string_view name) const;

private:
    Container& _root;
    std::array<std::pair<std::string_view, std::shared_ptr<Container>>, 5> _layers;
    /// Placed views and the layer of each.
    std::vector<std::pair<std::shared_ptr<DisplayObject>, std::string_view>> _placed;
    std::shared_ptr<DisplayObject> _current;
    std::shared_ptr<ILogger> _log;
};

}  // namespace rez
