#pragma once

#include <memory>
#include <vector>

#include "engine/core/Owner.hpp"
#include "engine/display/Stage.hpp"

namespace rez {

class ClassDescriptor;
class DisplayObject;
class WiringContainer;

/// Whether `view` is of `viewClass` or of a class derived from it; false when either is missing.
bool isOfClass(const DisplayObject* view, const ClassDescriptor* viewClass);

/// Something told when views of a class come and go: a `Mediation` member of a component.
class ViewMediator {
public:
    virtual void viewAdded(DisplayObject& view) = 0;
    virtual void viewRemoved(DisplayObject& view) = 0;

protected:
    ~ViewMediator() = default;
};

/// Wires views as they enter the stage's tree and tears them down as they leave.
///
/// A view that enters is injected, then gets `postConstruct`, then the mediators of its class (or of
/// its class's direct base) are told. One that leaves has its bound values stopped, its mediators told,
/// then gets `preDestroy`. A tree that enters or leaves goes through this with every object in it, outer ones
/// first, so a card put into a box before the box was shown is wired with it. Views that enter before the
/// container has started are wired when it has.
/// A hook may remove or re-add its own view; what is left of the old turn is then skipped.
class ViewWiring final : public TreeObserver {
public:
    struct Mediation {
        const ClassDescriptor* viewClass;
        OwnerLink owner;
        ViewMediator* mediator;  // cleared when the mediation ends
    };

    explicit ViewWiring(WiringContainer& container) : _container(container) {}

    void objectAdded(DisplayObject& object) override;
    void objectRemoved(DisplayObject& object) override;
    /// Wires the views that entered while the container was starting.
    void wireWaiting();

    /// Used by `Mediation`: tells `mediator` of views of exactly `viewClass` or of a class directly derived from it.
    std::shared_ptr<Mediation> mediate(const Owner& owner, const ClassDescriptor& viewClass, ViewMediator& mediator);

private:
    void wireTree(DisplayObject& object);
    void unwireTree(DisplayObject& object);
    void wire(DisplayObject& view);
    void unwire(DisplayObject& view);
    void tellMediators(DisplayObject& view, bool added, std::uint32_t turn);

    WiringContainer& _container;
    std::vector<std::shared_ptr<Mediation>> _mediations;
    std::vector<std::weak_ptr<DisplayObject>> _waiting;
};

}  // namespace rez
