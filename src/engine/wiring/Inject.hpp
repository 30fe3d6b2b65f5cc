#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/wiring/Wireable.hpp"
#include "engine/wiring/WiringContainer.hpp"

namespace rez {

/// A component that a component, command or view needs, by id or by type:
///
///     Inject<ISoundManager> _sounds{this, "SoundManager"};
///     Inject<ViewManager> _views{this};
///
/// Empty until its owner is wired; components live for the whole run, so it stays filled after a view leaves.
/// A need marked `IfRegistered` stays empty when no component has that id (or, without an id, that type), for a
/// component the game can run without: its owner checks before each use.

enum class InjectNeed { Required, IfRegistered };

template <class T>
class Inject final : public InjectionPoint {
public:
    Inject(Wireable* owner, std::string_view id, InjectNeed need = InjectNeed::Required) : _id(std::string(id)), _need(need) {
        owner->addInjectionPoint(this);
    }
    explicit Inject(Wireable* owner, InjectNeed need = InjectNeed::Required) : _need(need) { owner->addInjectionPoint(this); }
    Inject(const Inject&) = delete;
    Inject& operator=(const Inject&) = delete;

    void resolve(WiringContainer& container) override {
        if (_need == InjectNeed::IfRegistered && !(_id ? container.has(*_id) : container.has<T>())) {
            _value = nullptr;
            return;
        }
        _value = _id ? &container.get<T>(*_id) : &container.get<T>();
    }

    T* get() const { return _value; }
    T* operator->() const { return _value; }
    T& operator*() const { return *_value; }
    explicit operator bool() const { return _value != nullptr; }

private:
    std::optional<std::string> _id;
    InjectNeed _need = InjectNeed::Required;
    T* _value = nullptr;
};

}  // namespace rez
