#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

#include "engine/wiring/ClassDescriptor.hpp"

namespace rez {

class DisplayObject;

/// What a popup request hands to its popup. The queue reads the placement and removal keys below; a popup
/// class that takes more derives a record of its own and reads it with `as`.
struct PopupOptions {
    PopupOptions() = default;
    PopupOptions(const PopupOptions&) = default;
    PopupOptions& operator=(const PopupOptions&) = default;
    virtual ~PopupOptions() = default;

    /// The popup's position; centred on the screen where absent.
    std::optional<float> x;
    std::optional<float> y;
    /// False: no dim layer behind the popup.
    std::optional<bool> hasBackground;
    /// Present (whatever its value): the popup goes without fading out.
    std::optional<bool> tween;

    /// The record for the log; derived records add their own keys.
    virtual nlohmann::json toJson() const;

    template <class T>
    static const T* as(const std::shared_ptr<const PopupOptions>& options) {
        return dynamic_cast<const T*>(options.get());
    }
};

using SharedPopupOptions = std::shared_ptr<const PopupOptions>;

/// A popup as its queue sees it.
class IPopup {
public:
    virtual ~IPopup() = default;
    /// Whether a more urgent popup may send it back to the queue, to be built anew later.
    virtual bool canStoreInQueue() const = 0;
    /// The popup on the display tree.
    virtual DisplayObject& view() = 0;
};

/// A popup class: its name (the popup's view token), its base, and how one is made from a request's options.
using PopupClass = TypedClassDescriptor<IPopup, SharedPopupOptions>;

}  // namespace rez
