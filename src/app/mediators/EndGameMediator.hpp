#pragma once

#include <memory>
#include <vector>

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class AnimationStep;
class AppConfigManager;
class EndGameSequence;
class EventDispatcher;
class FrameClock;
class ILogger;
class PopupManager;
class Stage;
class TutorialVictorySequence;
class UserStatsModel;
struct TouchEvent;

/// Drives the result scenes ("EndGameMediator"). The first scene after a match plays its steps one after the
/// other; a tap skips to its next screen; reaching the rematch screen raises "rematch_scene_ready". A scene that
/// must make way for the popups queued behind it (the collection, level-up and rematch popups) closes after its
/// refill screen. Every later scene of the same match opens at its rematch screen at once.
class EndGameMediator : public Wireable {
public:
    /// The screen whose end, for a scene that makes way, closes it.
    static constexpr int REFILL_SCREEN_INDEX = 2;

    EndGameMediator();
    ~EndGameMediator() override;

    void postConstruct() override;
    void preDestroy() override;

    /// The scene driven now, or none.
    EndGameSequence* view() const { return _view; }
    /// The step performed last; -1 until a scene has run since the last match began.
    int currentStepIndex() const { return _currentStepIndex; }
    /// The screen of the current step: the first whose count is above the index, 3 after the last.
    int currentScreenId() const;

protected:
    virtual void viewAdded(EndGameSequence& view);
    virtual void viewRemoved(EndGameSequence& view);
    void tutorialViewAdded(TutorialVictorySequence& view);
    void tutorialViewRemoved(TutorialVictorySequence& view);

    EndGameSequence* _view = nullptr;
    Owner _eventMap;

    Inject<FrameClock> _juggler;
    Inject<EventDispatcher> _dispatcher;
    Inject<AppConfigManager> _configManager;
    Inject<UserStatsModel> _statsModel;
    Inject<PopupManager> _popupManager;
    Inject<Stage> _stage;

private:
    void onMathStarted();
    void onRematchSceneReady();
    void nextStep();
    void completeCurrentStep();
    void goToNextScreen();
    void onTouch(const TouchEvent& event);
    bool needInterrupt() const;
    /// The count-list entry of a screen; 0 when the scene built none.
    int stepsBefore(int screen) const;
    bool isRematchOnly() const;

    std::shared_ptr<std::vector<std::shared_ptr<AnimationStep>>> _steps;
    std::shared_ptr<std::vector<int>> _stepsPerScreen;
    int _currentStepIndex = -1;
    std::shared_ptr<ILogger> _log;

    Mediation<EndGameSequence> _mediation;
    Mediation<TutorialVictorySequence> _tutorialMediation;
};

}  // namespace rez
