#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Animatable.hpp"

namespace rez {

/// A handle to something on a frame clock, for removing it later; it never keeps it alive.
class ClockHandle {
public:
    ClockHandle() = default;
    explicit ClockHandle(std::weak_ptr<Animatable> animatable) : _animatable(std::move(animatable)) {}
    bool active() const;
    std::shared_ptr<Animatable> lock() const { return _animatable.lock(); }

private:
    std::weak_ptr<Animatable> _animatable;
};

/// The address that stands for an animated object, the same whichever of its classes points at it.
template <class T>
const void* animationTarget(const T* object) {
    if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const void*>(object);
    } else {
        return object;
    }
}

}  // namespace rez
