#include "app/views/common/endgame/AnimationStep.hpp"

#include "engine/display/DisplayObject.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/helpers/PromiseHelper.hpp"

namespace rez {

AnimationStep::AnimationStep(DisplayObject& scene, std::string stepName) : _scene(scene), _stepName(std::move(stepName)) {}

AnimationStep::~AnimationStep() { dispose(); }

void AnimationStep::addSubStep(Operation show, Operation complete, EventName successEvent) {
    if (_promise) return;
    _shows.push_back(std::move(show));
    _completes.push_back(std::move(complete));
    _successEvents.push_back(successEvent);
}

void AnimationStep::performSteps() {
    if (_promise) return;
    _scene.dispatchEvent(AnimationEvent::EGS_ANIMATION_STEP_BEGIN, EndGameStep{_stepName});
    PromiseHelper::Setup setup;
    setup.calls = _shows;
    setup.successCarriers = _successEvents;
    setup.onCompleteCarrier = AnimationEvent::EGS_ANIMATION_STEP_COMPLETE;
    setup.debugInfo = _stepName;
    // The scene's own dispatcher: what the sub-steps raise on the scene reaches the promise, and its end reaches
    // whoever listens on the scene.
    _promise = std::make_unique<PromiseHelper>(_scene.eventDispatcher(), *this, std::move(setup));
    // The step's end may run the next step, and with it the scene's teardown: nothing of this is read after.
    _promise->start();
}

void AnimationStep::completeAnimations() {
    dispose();
    const std::vector<Operation> completes = _completes;
    for (const Operation& complete : completes) {
        if (complete) complete();
    }
}

void AnimationStep::dispose() {
    _complete = true;
    if (!_promise) return;
    _promise->dispose();
    _promise.reset();
}

}  // namespace rez
