/*
 * Takes views through injection, construction and mediator calls as they join the tree, and back
 * out as they leave. Objects added before the container has started are queued until wireWaiting;
 * later ones are walked at once, parent before children. Hooks and handlers may change the tree in
 * the middle of a walk, so each view carries a wired flag and a turn count that are checked again
 * between steps.
 */
#include "engine/wiring/ViewWiring.hpp"

#include <algorithm>
#include <utility>

#include "engine/display/Container.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/wiring/ClassDescriptor.hpp"
#include "engine/wiring/WiringContainer.hpp"

namespace rez {

bool isOfClass(const DisplayObject* view, const ClassDescriptor* viewClass) {
    return view != nullptr && viewClass != nullptr && view->classDescriptor() != nullptr &&
           view->classDescriptor()->isA(*viewClass);
}

std::shared_ptr<ViewWiring::Mediation> ViewWiring::mediate(const Owner& owner, const ClassDescriptor& viewClass,
                                                           ViewMediator& mediator) {
    // Ended mediations are dropped only here, at the next registration; until then tellMediators
    // skips them.
    std::erase_if(_mediations, [](const auto& mediation) { return mediation->mediator == nullptr || !mediation->owner.alive(); });
    auto mediation = std::make_shared<Mediation>(Mediation{&viewClass, OwnerLink(owner), &mediator});
    _mediations.push_back(mediation);
    return mediation;
}

void ViewWiring::objectAdded(DisplayObject& object) {
    if (!_container.started()) {
        // Held weakly, so that waiting does not keep a dropped view alive.
        _waiting.push_back(object.weak_from_this());
        return;
    }
    wireTree(object);
}

void ViewWiring::objectRemoved(DisplayObject& object) { unwireTree(object); }

namespace {

/// The children of `object` as they are now: the hooks that run while a tree is walked may change it.
std::vector<std::shared_ptr<DisplayObject>> childrenOf(const DisplayObject& object) {
    const auto* container = dynamic_cast<const Container*>(&object);
    return container != nullptr ? container->children() : std::vector<std::shared_ptr<DisplayObject>>{};
}

}  // namespace

void ViewWiring::wireTree(DisplayObject& object) {
    // A tree built before it came under the root enters with all its objects, the outer ones first.
    wire(object);
    for (const auto& child : childrenOf(object)) {
        // The list is a copy, so a hook may have moved this child elsewhere since it was taken.
        if (child->parent() == &object && child->onStage()) wireTree(*child);
    }
}

void ViewWiring::unwireTree(DisplayObject& object) {
    unwire(object);
    for (const auto& child : childrenOf(object)) {
        if (child->parent() == &object) unwireTree(*child);
    }
}

void ViewWiring::wireWaiting() {
    std::vector<std::weak_ptr<DisplayObject>> waiting;
    // Emptying the member first means a view queued during the loop cannot disturb the list being
    // walked.
    waiting.swap(_waiting);
    for (const auto& weak : waiting) {
        // Left again meanwhile, or dropped: nothing to wire.
        if (auto view = weak.lock(); view && view->onStage()) wireTree(*view);
    }
}

void ViewWiring::wire(DisplayObject& view) {
    if (view._wiredView) return;
    // A hook may drop the last other reference to the view; this one holds it until the function
    // returns.
    auto keepAlive = view.weak_from_this().lock();
    view._wiredView = true;
    // The flag alone would miss a view that left and came back: wired on turn 1, removed on 2 and
    // re-added on 3, it is flagged again, but the turn no longer matches.
    const std::uint32_t turn = ++view._viewTurns;
    auto current = [&view, turn] { return view._wiredView && view._viewTurns == turn; };
    try {
        _container.inject(view);
    } catch (...) {
        // Lets a later entry try again after a failed injection, without touching the flag of a
        // newer turn.
        if (current()) view._wiredView = false;
        throw;
    }
    if (!current()) return;
    view.postConstruct();
    if (!current()) return;
    // Set only after postConstruct, so a view removed by that hook leaves without its mediators
    // being told.
    view._viewMediated = true;
    tellMediators(view, true, turn);
}

void ViewWiring::unwire(DisplayObject& view) {
    if (!view._wiredView) return;
    auto keepAlive = view.weak_from_this().lock();
    view._wiredView = false;
    const std::uint32_t turn = ++view._viewTurns;
    for (InjectionPoint* point : view.injectionPoints()) point->reset();
    if (std::exchange(view._viewMediated, false)) tellMediators(view, false, turn);
    // If a mediator has put the view back, preDestroy here would tear down the newer wiring.
    if (view._wiredView || view._viewTurns != turn) return;
    view.preDestroy();
}

void ViewWiring::tellMediators(DisplayObject& view, bool added, std::uint32_t turn) {
    const ClassDescriptor* viewClass = view.classDescriptor();
    if (viewClass == nullptr || !viewClass->mediated()) return;
    const std::vector<std::shared_ptr<Mediation>> mediations = _mediations;  // handlers may add mediations
    for (const auto& mediation : mediations) {
        if (view._wiredView != added || view._viewTurns != turn) return;
        // The copied list shares its entries, so a mediation ended by an earlier handler shows up
        // as cleared here.
        if (mediation->mediator == nullptr || !mediation->owner.alive()) continue;
        // With C derived from B and B from A, a view of C reaches mediations for C and B, not A.
        if (mediation->viewClass != viewClass && mediation->viewClass != viewClass->base()) continue;
        if (added) {
            mediation->mediator->viewAdded(view);
        } else {
            mediation->mediator->viewRemoved(view);
        }
    }
}

}  // namespace rez
