#pragma once

#include <functional>
#include <memory>

#include "engine/core/EngineLog.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/wiring/ClassDescriptor.hpp"
#include "engine/wiring/ViewWiring.hpp"
#include "engine/wiring/Wireable.hpp"
#include "engine/wiring/WiringContainer.hpp"

namespace rez {

/// A component's handlers for the views of one class, and of the classes derived directly from it:
///
///     Mediation<LobbyScreen> _lobby{this, LobbyScreen::CLASS, &LobbyMediator::lobbyAdded, &LobbyMediator::lobbyRemoved};
///
/// The added handler runs after the view's `postConstruct`, the removed one before its `preDestroy`.
/// A view of a deeper class needs a mediation of its own.
template <class V>
class Mediation final : public InjectionPoint, private ViewMediator {
public:
    template <class C>
    requires std::derived_from<C, Wireable> Mediation(C* owner, const ClassDescriptor& viewClass, void (C::*added)(V&),
                                                      void (C::*removed)(V&))
        : _owner(owner),
          _viewClass(viewClass),
          _added([owner, added](V& view) { (owner->*added)(view); }),
          _removed([owner, removed](V& view) { (owner->*removed)(view); }) {
        owner->addInjectionPoint(this);
    }
    Mediation(const Mediation&) = delete;
    Mediation& operator=(const Mediation&) = delete;
    ~Mediation() override { end(); }

    void resolve(WiringContainer& container) override {
        end();
        _mediation = container.views().mediate(*_owner, _viewClass, *this);
    }
    void reset() override { end(); }

private:
    void viewAdded(DisplayObject& view) override {
        if (V* typed = typedView(view)) _added(*typed);
    }
    void viewRemoved(DisplayObject& view) override {
        if (V* typed = typedView(view)) _removed(*typed);
    }
    V* typedView(DisplayObject& view) const {
        V* typed = dynamic_cast<V*>(&view);
        if (typed == nullptr) {
            EngineLog::error("Mediation", "a view that says it is a \"{}\" is not of the class its mediator handles",
                             view.classDescriptor()->name());
        }
        return typed;
    }
    void end() {
        if (_mediation) _mediation->mediator = nullptr;
        _mediation.reset();
    }

    Wireable* _owner;
    const ClassDescriptor& _viewClass;
    std::function<void(V&)> _added;
    std::function<void(V&)> _removed;
    std::shared_ptr<ViewWiring::Mediation> _mediation;
};

}  // namespace rez
