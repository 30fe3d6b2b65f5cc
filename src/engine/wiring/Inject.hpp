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
/// A need marked `IfRegistered` stays empty when no component has that id, for a component the game can run
/// without: its owner checks before each use.
///
/// The lookup is made where the owner is constructed, so a header may declare the need with `T` only declared.
enum class InjectNeed { Required, IfRegistered };

template <class T>
class Inject final : public InjectionPoint {
public:
    Inject(Wireable* owner, std::string_view id, InjectNeed need = InjectNeed::Required)
        : _id(std::string(id)), _need(need), _find(&find) {
        owner->addInjectionPoint(this);
    }
    explicit Inject(Wireable* owner) : _find(&find) { owner->addInjectionPoint(this); }
    Inject(const Inject&) = delete;
    Inject& operator=(const Inject&) = delete;

    void resolve(WiringContainer& container) override { _value = _find(container, _id, _need); }

    T* get() const { return _value; }
    T* operator->() const { return _value; }
    T& operator*() const { return *_value; }
    explicit operator bool() const { return _value != nullptr; }

private:
    using Finder = T* (*)(WiringContainer& container, const std::optional<std::string>& id, InjectNeed need);

    static T* find(WiringContainer& container, const std::optional<std::string>& id, InjectNeed need) {
        if (id && need == InjectNeed::IfRegistered && !container.has(*id)) return nullptr;
        return id ? &container.get<T>(*id) : &container.get<T>();
    }

    std::optional<std::string> _id;
    InjectNeed _need = InjectNeed::Required;
    Finder _find;
    T* _value = nullptr;
};

}  // namespace rez
