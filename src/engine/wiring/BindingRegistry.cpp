#include "engine/wiring/BindingRegistry.hpp"

#include <algorithm>

namespace rez {

std::shared_ptr<BindingRegistry::Binding> BindingRegistry::bind(const Owner& target, const void* source, MemberKey property,
                                                                BoundValue& value) {
    compact();
    auto binding = std::make_shared<Binding>(Binding{OwnerLink(target), source, property, &value});
    _bindings.push_back(binding);
    return binding;
}

void BindingRegistry::announce(const void* source, MemberKey property) {
    const std::pair<const void*, MemberKey> entry{source, property};
    // Announced twice before a delivery, it is delivered once.
    if (std::find(_pending.begin(), _pending.end(), entry) == _pending.end()) _pending.push_back(entry);
}

void BindingRegistry::deliverPending() {
    ++_delivering;
    // Announcements made by the handlers wait for the next delivery, so that two bound values that
    // announce each other cannot hold the frame.
    std::vector<std::pair<const void*, MemberKey>> pending;
    pending.swap(_pending);
    const std::size_t count = _bindings.size();  // users bound during delivery got their value when bound
    for (const auto& [source, property] : pending) {
        for (std::size_t i = 0; i < count; ++i) {
            std::shared_ptr<Binding> binding = _bindings[i];
            if (binding->value != nullptr && binding->source == source && binding->property == property &&
                binding->target.alive()) {
                binding->value->deliver();
            }
        }
    }
    --_delivering;
    compact();
}

void BindingRegistry::unbindAll(const Owner& target) {
    for (const auto& binding : _bindings) {
        if (binding->target.owner() == &target) binding->value = nullptr;
    }
    compact();
}

std::size_t BindingRegistry::size() const {
    return static_cast<std::size_t>(std::count_if(_bindings.begin(), _bindings.end(), [](const auto& binding) {
        return binding->value != nullptr && binding->target.alive();
    }));
}

void BindingRegistry::compact() {
    if (_delivering > 0) return;
    std::erase_if(_bindings, [](const auto& binding) { return binding->value == nullptr || !binding->target.alive(); });
}

}  // namespace rez
