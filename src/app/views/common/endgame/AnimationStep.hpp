#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Owner.hpp"

namespace rez {

class DisplayObject;
class PromiseHelper;

/// One named step of a result scene: sub-steps that start together, each ending when its event has come once
/// on the scene. When all have come, "egs_animation_step_complete" is raised on the scene. A step can also be
/// ended by force, which puts every sub-step into its end state at once.
class AnimationStep final : public Owner {
public:
    using Operation = std::function<void()>;

    AnimationStep(DisplayObject& scene, std::string stepName);
    ~AnimationStep() override;
    AnimationStep(const AnimationStep&) = delete;
    AnimationStep& operator=(const AnimationStep&) = delete;

    /// `complete` may be empty. Ignored while the step runs.
    void addSubStep(Operation show, Operation complete, EventName successEvent);
    /// Raises "egs_animation_step_begin", then starts every sub-step; ignored while the step runs. It may end
    /// before this returns, when every sub-step signals at once.
    void performSteps();
    /// Stops the step and puts every sub-step into its end state.
    void completeAnimations();
    /// Stops waiting, raising nothing.
    void dispose();

    const std::string& stepName() const { return _stepName; }
    /// True once disposed or ended by force; a step that ended by itself stays false.
    bool isComplete() const { return _complete; }
    /// Whether the step runs now.
    bool isRunning() const { return _promise != nullptr; }
    std::size_t subStepCount() const { return _shows.size(); }

private:
    DisplayObject& _scene;
    std::string _stepName;
    std::vector<Operation> _shows;
    std::vector<Operation> _completes;
    std::vector<EventName> _successEvents;
    std::unique_ptr<PromiseHelper> _promise;
    bool _complete = false;
};

}  // namespace rez
