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
    Inject(Wireable* owner, std::string_view id, InjectNeed need = InjectNeed::Required)
        : _id(std::string(id)), _need(need), _lookup(&Inject::lookup) {
        owner->addInjectionPoint(this);
    }
    explicit Inject(Wireable* owner, InjectNeed need = InjectNeed::Required) : _need(need), _lookup(&Inject::lookup) {
        owner->addInjectionPoint(this);
    }
    Inject(const Inject&) = delete;
    Inject& operator=(const Inject&) = delete;

    void resolve(WiringContainer& container) override { _value = _lookup(container, _id, _need); }

    T* get() const { return _value; }
    T* operator->() const { return _value; }
    T& operator*() const { return *_value; }
    explicit operator bool() const { return _value != nullptr; }

private:
    using Lookup = T* (*)(WiringContainer& container, const std::optional<std::string>& id, InjectNeed need);

    // The lookup needs the whole class `T`. Taken by the constructor, it is made only where the owner is built,
    // which knows that class; as a virtual function of this template, clang would make it wherever the owner's
    // header is read, with `T` only named.
    static T* lookup(WiringContainer& container, const std::optional<std::string>& id, InjectNeed need) {
        if (need == InjectNeed::IfRegistered && !(id ? container.has(*id) : container.has<T>())) return nullptr;
        return id ? &container.get<T>(*id) : &container.get<T>();
    }

    std::optional<std::string> _id;
    InjectNeed _need = InjectNeed::Required;
    Lookup _lookup;
    T* _value = nullptr;
};

}  // namespace rez
