#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/MemberKey.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "engine/wiring/Wireable.hpp"
#include "engine/wiring/WiringContainer.hpp"

namespace rez {

/// A copy of a property of another component, kept up to date:
///
///     Bound<bool> _connected{this, "NetworkManager", &NetworkManager::isConnected};
///     Bound<float> _scale{this, "Environment", &Environment::scaleFactor, &Popup::setScale};
///
/// It takes the value when its owner is wired, and again on the frame after the source announces the
/// property, changed or not; the change handler, if any, is called each time. A view's bound values
/// stop when it leaves the tree.
template <class T>
class Bound final : public InjectionPoint, private BoundValue {
public:
    template <class C, class Getter>
    requires std::derived_from<C, Wireable> && std::is_member_pointer_v<Getter> Bound(C* owner, std::string_view id,
                                                                                      Getter getter)
        : _owner(owner), _id(id), _property(getter) {
        using Source = MemberClassOf<Getter>;
        static_assert(std::is_convertible_v<std::invoke_result_t<Getter, const Source&>, T>,
                      "the property converts to the bound type");
        _find = [](WiringContainer& container, const std::string& sourceId) -> const void* {
            return &container.get<Source>(sourceId);
        };
        _read = [getter](const void* source) -> T { return std::invoke(getter, *static_cast<const Source*>(source)); };
        owner->addInjectionPoint(this);
    }

    template <class C, class Getter, class Arg>
    requires std::derived_from<C, Wireable> && std::is_member_pointer_v<Getter> Bound(C* owner, std::string_view id,
                                                                                      Getter getter, void (C::*handler)(Arg))
        : Bound(owner, id, getter) {
        static_assert(std::is_convertible_v<const T&, Arg>, "the handler takes the bound type");
        _handler = [owner, handler](const T& value) { (owner->*handler)(value); };
    }

    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;
    ~Bound() override { unbind(); }

    const T& value() const { return _value; }
    const T& operator*() const { return _value; }
    const T* operator->() const { return &_value; }

    void resolve(WiringContainer& container) override {
        unbind();
        _source = _find(container, _id);
        _value = _read(_source);
        _binding = container.bindings().bind(*_owner, _source, _property, *this);
    }
    void wired() override {
        if (_handler) _handler(_value);
    }
    void reset() override { unbind(); }

private:
    void deliver() override {
        _value = _read(_source);
        if (_handler) _handler(_value);
    }
    void unbind() {
        if (_binding) _binding->value = nullptr;
        _binding.reset();
    }

    Wireable* _owner;
    std::string _id;
    MemberKey _property;
    const void* (*_find)(WiringContainer& container, const std::string& id) = nullptr;
    std::function<T(const void*)> _read;
    std::function<void(const T&)> _handler;
    const void* _source = nullptr;
    T _value{};
    std::shared_ptr<BindingRegistry::Binding> _binding;
};

}  // namespace rez
