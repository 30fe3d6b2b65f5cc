/*
 * Plays a result scene as a list of steps grouped into screens. The step list and the count list
 * are shared with the view: this class hands both over, has the view set up its animations and
 * then walks the steps by _currentStepIndex, moving on when the view reports a step complete or a
 * touch ends. The index outlives the scene and goes back to -1 at FINISH_COUNTDOWN, which is how
 * viewAdded() tells a match's first scene from a later one.
 */
#include "app/mediators/EndGameMediator.hpp"

#include <nlohmann/json.hpp>

#include "app/models/UserStatsModel.hpp"
#include "app/views/common/endgame/AnimationStep.hpp"
#include "app/views/common/endgame/EndGameSequence.hpp"
#include "app/views/common/endgame/TutorialVictorySequence.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/Touch.hpp"
#include "platform/enums/ConfigFeaturesEnum.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/vo/MatchEndOptions.hpp"

namespace rez {

EndGameMediator::EndGameMediator()
    : _juggler(this),
      _dispatcher(this),
      _configManager(this, "ConfigManager"),
      _statsModel(this, "StatsModel"),
      _popupManager(this, "PopupManager"),
      _stage(this),
      _steps(std::make_shared<std::vector<std::shared_ptr<AnimationStep>>>()),
      _stepsPerScreen(std::make_shared<std::vector<int>>()),
      _log(Logging::getLogger<EndGameMediator>()),
      _mediation(this, EndGameSequence::CLASS, &EndGameMediator::viewAdded, &EndGameMediator::viewRemoved),
      _tutorialMediation(this, TutorialVictorySequence::CLASS, &EndGameMediator::tutorialViewAdded,
                         &EndGameMediator::tutorialViewRemoved) {}

EndGameMediator::~EndGameMediator() = default;

void EndGameMediator::postConstruct() {
    _dispatcher->listen(_eventMap, AppEvent::FINISH_COUNTDOWN, [this] { onMathStarted(); });
}

void EndGameMediator::preDestroy() {
    _eventMap.endRegistrations();
    if (_stage) _stage->unlistenAll(*this);
}

void EndGameMediator::onMathStarted() { _currentStepIndex = -1; }

void EndGameMediator::tutorialViewAdded(TutorialVictorySequence& view) { viewAdded(view); }

void EndGameMediator::tutorialViewRemoved(TutorialVictorySequence& view) { viewRemoved(view); }

// True for an explicit false alone: a missing setting, one that is not an object, or a
// play_new_opponent that is absent or not a boolean leaves the scene in its usual mode.
bool EndGameMediator::isRematchOnly() const {
    const auto setting = _configManager->getGeneralFeature(ConfigFeaturesEnum::REMATCH_AB_TEST);
    if (!setting || !setting->is_object()) return false;
    const auto entry = setting->find("play_new_opponent");
    return entry != setting->end() && entry->is_boolean() && !entry->get<bool>();
}

void EndGameMediator::viewAdded(EndGameSequence& view) {
    _view = &view;
    view.setAnimationSteps(_steps);
    view.setStepsPerScreen(_stepsPerScreen);
    if (isRematchOnly()) view.setRematchOnlyMode();
    view.listen(this, AnimationEvent::EGS_ANIMATION_STEP_COMPLETE, &EndGameMediator::nextStep);
    if (_currentStepIndex == -1) {
        _stage->listen(this, DisplayEvents::TOUCH, &EndGameMediator::onTouch);
        view.setupAnimations();
        nextStep();
    } else {
        // The match's first scene has run: a later one is its rematch screen.
        view.prepareRematchScene();
        onRematchSceneReady();
    }
}

void EndGameMediator::viewRemoved(EndGameSequence& view) {
    view.unlistenAll(*this);
    _stage->unlistenAll(*this);
    // The shared list is emptied before the steps are disposed, so code reached from dispose()
    // cannot find a dying step through it.
    const auto steps = std::move(*_steps);
    _steps->clear();
    for (const auto& step : steps) {
        if (step) step->dispose();
    }
    // A new list, not a cleared one: a view that still holds the old counts keeps them unchanged,
    // while the next scene starts with none.
    _stepsPerScreen = std::make_shared<std::vector<int>>();
    if (_view == &view) _view = nullptr;
}

// The entries are used as running totals. With 3, 5 and 8, screen 1 ends with step 4, and its
// entry, 5, is the index of the first step beyond it.
int EndGameMediator::stepsBefore(int screen) const {
    if (screen < 0 || static_cast<std::size_t>(screen) >= _stepsPerScreen->size()) return 0;
    return (*_stepsPerScreen)[static_cast<std::size_t>(screen)];
}

// With totals 3, 5 and 8, index 4 gives screen 1, since 5 is the first total above it, and index 8
// gives 3. An empty list gives 3 too, which goToNextScreen() ignores.
int EndGameMediator::currentScreenId() const {
    for (std::size_t screen = 0; screen < _stepsPerScreen->size(); ++screen) {
        if ((*_stepsPerScreen)[screen] > _currentStepIndex) return static_cast<int>(screen);
    }
    return 3;
}

bool EndGameMediator::needInterrupt() const { return _view != nullptr && _view->matchEndOptions()->needInterruptEgs; }

void EndGameMediator::nextStep() {
    if (_view == nullptr) return;
    _view->flushAnimations();
    ++_currentStepIndex;
    const int rematchScreenStart = stepsBefore(REFILL_SCREEN_INDEX);
    // With a total of 8 for the refill screen, the event goes out from index 9 on, while a scene
    // that makes way is closed already at index 8.
    if (_currentStepIndex > rematchScreenStart) onRematchSceneReady();
    if (needInterrupt() && _currentStepIndex >= rematchScreenStart) {
        // The popups queued behind take over; the scene goes without an answer.
        _popupManager->removePopup();
        return;
    }
    // Running past the last step is no error: the index stays beyond the list and nothing is
    // performed.
    if (_currentStepIndex < 0 || static_cast<std::size_t>(_currentStepIndex) >= _steps->size()) return;
    // The step may end, and the scene with it, before it returns.
    const std::shared_ptr<AnimationStep> step = (*_steps)[static_cast<std::size_t>(_currentStepIndex)];
    if (step->isComplete()) _log->warn("current step {} was already completed", step->stepName());
    _log->info("current egs animation step {}", step->stepName());
    step->performSteps();
}

void EndGameMediator::completeCurrentStep() {
    if (_view == nullptr) return;
    _view->flushAnimations();
    if (_currentStepIndex < 0 || static_cast<std::size_t>(_currentStepIndex) >= _steps->size()) return;
    const std::shared_ptr<AnimationStep> step = (*_steps)[static_cast<std::size_t>(_currentStepIndex)];
    step->completeAnimations();
}

void EndGameMediator::onTouch(const TouchEvent& event) {
    for (const Touch& touch : event.touches) {
        if (touch.phase != TouchPhase::Ended) continue;
        // One ended touch is enough; fingers lifted together in one event skip a single screen.
        goToNextScreen();
        return;
    }
}

void EndGameMediator::goToNextScreen() {
    if (_view == nullptr) return;
    // Read once, before the step is completed: should completing it lead to nextStep(), the index
    // moves on, but the jump below still starts from the screen the player tapped.
    const int screen = currentScreenId();
    _log->info("GO TO NEXT SCREEN: current stepId {};\tcurrent screenId {};", _currentStepIndex, screen);
    switch (screen) {
        case 0:
            completeCurrentStep();
            _view->prepareResultsScene();
            break;
        case 1:
            completeCurrentStep();
            _view->prepareRefillScene();
            break;
        case 2:
            completeCurrentStep();
            _view->prepareEndScene();
            break;
        default: return;
    }
    if (_view == nullptr) return;
    // nextStep() adds back the one taken off here. Leaving screen 1 with totals 3, 5 and 8 sets
    // the index to 4, and step 5 is performed next.
    _currentStepIndex = stepsBefore(screen) - 1;
    nextStep();
}

void EndGameMediator::onRematchSceneReady() {
    if (_view == nullptr) return;
    _dispatcher->dispatch(AnimationEvent::REMATCH_SCENE_READY, _view->matchEndOptions());
}

}  // namespace rez
