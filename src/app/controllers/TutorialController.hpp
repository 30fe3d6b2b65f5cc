#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "app/controllers/IGameStartTutorial.hpp"
#include "app/controllers/IMatchTutorial.hpp"
#include "app/controllers/ITutorialPopups.hpp"
#include "app/controllers/ITutorialSetup.hpp"
#include "app/controllers/TutorialSteps.hpp"
#include "app/providers/popup/TutorialPopups.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Owner.hpp"
#include "engine/geom/Geometry.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/events/EventData.hpp"

namespace rez {

class AppConfigManager;
class AppTrackingEventsEnum;
class EventDispatcher;
class ILogger;
class IPracticeProgress;
class MatchManager;
class PopupManager;
class ProgressManager;
class Random;
class ServerApiService;
class TutorialsEnum;
class UserTrackingManager;

/// Leads a new player through the two tutorial games and the lobby's play button, and shows the hints, registered
/// as "TutorialController". From the configuration's tutorial settings and the progress kept so far it decides
/// where the player resumes, keeps the current step and waits for the event that shows it, shows every step as a
/// popup on the tutorial layer, records each step done with the back end, holds the game in the tutorial mode
/// while the two games are not done, picks each game's layout, reports the tutorial's moments, finds a bot to play
/// the second game's opponent, and at the end of a tutorial game sends the player on to the next one or the lobby.
class TutorialController : public Wireable,
                           public ITutorialSetup,
                           public IMatchTutorial,
                           public IGameStartTutorial,
                           public ITutorialPopups {
public:
    /// Up to this sorting id the game stays in the tutorial mode: the lobby is locked.
    static constexpr int LOBBY_LOCK_LIMIT = 7;
    /// Past this sorting id the second game's layout is played.
    static constexpr int SECOND_GAME_SINGLE_LOCK_LIMIT = 1;
    /// From this sorting id on the lobby may offer the welcome bonus or the play-button step.
    static constexpr int WELCOME_BONUS_TUTORIAL_SORT_ID = 4;
    /// The gold-card counts at which the practice game raises its two gold-card hints.
    static constexpr int FIRST_GOLD_CARD = 1;
    static constexpr int ONE_GOLD_TO_WIN_NUM = 3;
    /// The layouts of the two tutorial games, by id.
    static constexpr std::string_view FIRST_GAME_SPREAD = "555d7af0d793280ba48db1bb";
    static constexpr std::string_view SECOND_GAME_SPREAD = "571653f4216fc820ac59ad85";
    /// Priorities on the tutorial queue; clearing below the last drops every step.
    static constexpr int USUAL_STEP_PRIORITY = 0;
    static constexpr int HINT_PRIORITY = 2;
    static constexpr int HIDE_ALL_PRIORITY = 10;
    /// The words of a usual step that has no settings.
    static constexpr std::string_view NO_MESSAGE = "---";

    /// Shows each step with the popup that `popups` gives its view.
    explicit TutorialController(TutorialPopups popups = TutorialPopups());
    ~TutorialController() override;

    /// Hears the steps' completions, the end of tutorial games and the start and end of every match.
    void postConstruct() override;
    void preDestroy() override;

    /// Builds everything afresh from the current configuration and the progress kept so far.
    void setupTutorials() override;
    /// The tutorial mode while tutorials run and the current sorting id is at most `LOBBY_LOCK_LIMIT`, else "single".
    void updateLobbyLock();
    /// Tutorials run and the configuration lets the step be shown, done or not.
    bool isEnabled(const TutorialsEnum& step) const override;
    /// Takes every tutorial popup away, shown or waiting, without completing it.
    void hideAllTutorials() override;
    /// The same, while a hint about blocked cards is shown.
    void hideAllConditionTutorials();
    /// The second tutorial game has been won.
    void completeSecontFTUE() override;
    /// Reports a moment of the tutorial with the current match and step.
    void trackTutorialEvent(const AppTrackingEventsEnum& event) override;
    /// Reports a hint done with the current match.
    void trackConditionalTutorialEvent(const TutorialsEnum& step);
    /// Finds a bot to be the second game's opponent, then raises "on_random_bot_avatar_ready" with its profile, or
    /// with the match context's opponent when none can be found.
    void getFakeBotAvatar() override;

    /// Where the table's joker button is, for the steps that point at it.
    void setJokerBtnPosition(Point position) override { _jokerBtnPosition = position; }
    Point getJokerBtnPosition() const { return _jokerBtnPosition; }

    /// The current step's place in the usual order; past the last once every step is done.
    int tutorialId() const override { return _tutorialId; }
    bool enabled() const override { return _enabled; }
    /// The layout id of the coming tutorial game.
    std::string_view spread() const override { return _spread; }
    /// The current usual step; none while tutorials do not run.
    const TutorialsEnum* currentTutorialKey() const override { return _current; }
    bool isGameInSecondTutorial() const override { return _isGameInSecondTutorial; }
    /// The rules model of practice and tutorial games; none in a build that has none.
    const IPracticeProgress* practiceModel() const { return _practiceModel.get(); }

protected:
    /// The device's progress joins the configuration's step records before they are read, and is kept once the
    /// second game is won; the plain build keeps none.
    virtual void mergeStoredProgress(nlohmann::json& steps) { (void)steps; }
    virtual void storeProgress() {}
    const TutorialSteps& steps() const { return _steps; }
    MatchManager& match() const { return *_matchManager; }
    const std::shared_ptr<ILogger>& log() const { return _log; }

private:
    void readSettings();
    void disarmAll();
    void armCurrentStep(const std::optional<PopupResult>& completion);
    void armConditionalSteps();
    void armConditional(const TutorialsEnum& step);
    void showCurrentStep();
    void onConditionalTrigger(std::string_view trigger, const CardList* cards);
    void onUsualCompleted(const PopupResult& result);
    void onConditionalCompleted(const PopupResult& result);
    void onTutorialMatchCompleted();
    void onFinishCountdown();
    void onGameEnd(std::string_view result);
    void onMatchEnd();
    void onBotId(const ServerReply& reply);
    void onBotProfile(const ServerReply& reply);
    void onBotMissing();
    /// The match's fields that every tutorial report carries.
    nlohmann::json matchFields() const;
    bool isShown(const ClassDescriptor& view) const;
    int currentGame() const;

    TutorialPopups _popups;
    TutorialSteps _steps;
    bool _enabled = false;
    int _tutorialId = 0;
    const TutorialsEnum* _current = nullptr;
    std::string_view _spread = FIRST_GAME_SPREAD;
    bool _isGameInSecondTutorial = false;
    /// The tutorial game whose start was reported, until its end is; 0 for none.
    int _startedGame = 0;
    Point _jokerBtnPosition;
    std::shared_ptr<ILogger> _log;

    /// The events that show the current usual step, the hints, and the end of a tracked game.
    Owner _usualTriggers;
    Owner _hintTriggers;
    Owner _gameEndTracking;

    Inject<EventDispatcher> _events;
    Inject<Random> _random;
    Inject<AppConfigManager> _config;
    Inject<PopupManager> _tutorialPopups;
    Inject<MatchManager> _matchManager;
    Inject<ProgressManager> _progress;
    Inject<UserTrackingManager> _tracking;
    Inject<ServerApiService> _api;
    Inject<IPracticeProgress> _practiceModel;
};

}  // namespace rez
