#pragma once

#include <memory>
#include <string_view>

namespace rez {

class DisplayObject;

/// The layers above the current screen, bottom to top.
namespace ViewLayer {
inline constexpr std::string_view MAIN_LAYER = "main_layer";
inline constexpr std::string_view POPUP_LAYER = "popup_layer";
inline constexpr std::string_view TUTORIAL_LAYER = "tutorial_layer";
inline constexpr std::string_view ANIMATION_LAYER = "animation_layer";
inline constexpr std::string_view ERROR_LAYER = "error_layer";
}  // namespace ViewLayer

/// Places views on the named layers of the view manager.
class IViewLayers {
public:
    virtual ~IViewLayers() = default;
    /// Puts the view on top of a layer, unless it is placed already; gives it back.
    virtual DisplayObject& addView(std::shared_ptr<DisplayObject> view, std::string_view layer = ViewLayer::MAIN_LAYER) = 0;
    /// Takes a placed view off its layer, disposing it when asked; a view not placed is left alone.
    virtual void removeView(DisplayObject& view, bool dispose = false) = 0;
};

}  // namespace rez
