/*
 * Keeps one inner model for the current kind of match and forwards calls to it. The game mode
 * picks the kind; a change of kind ends the old model, then makes, injects and constructs the new
 * one. As long as there is no model, the queries fall back to fixed answers: no cards, zero
 * counts, no moves, not playing, match ended.
 */
#include "app/models/liveModel/LiveModel.hpp"

#include "app/models/liveModel/LiveModelMulti.hpp"
#include "app/models/liveModel/LiveModelTournament.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/web/IGameMode.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/utils/common/Assert.hpp"

namespace rez {

namespace {

// drawCards() returns a reference, so its fallback must outlive the call; one static list serves
// each such answer.
const rules::CardList& noCards() {
    static const rules::CardList none;
    return none;
}

}  // namespace

LiveModel::LiveModel(const ClassDescriptor* liveCountdown)
    : _liveCountdown(liveCountdown),
      _container(this),
      _boundGameMode(this, "MatchManager", &IGameMode::gameMode, &LiveModel::setGameMode) {}

LiveModel::~LiveModel() = default;

void LiveModel::postConstruct() {
    _constructed = true;
    selectModel();
}

void LiveModel::setGameMode(const std::string& mode) {
    _gameMode = mode;
    // The first model is made once everything is wired, whichever comes first.
    if (_constructed) selectModel();
}

void LiveModel::preDestroy() {
    if (!Assert::assertTrue(_model != nullptr, "Something is wrong  20160229153634")) return;
    _model->preDestroy();
}

void LiveModel::selectModel() {
    // Matches of one kind keep their model, with its state, from one match to the next: a tournament's rounds
    // as much as one-against-one rematches.
    const bool tournament = _gameMode == MatchManager::TOURNAMENT;
    // The cast gives null for a one-against-one model. A tournament model is therefore held for
    // the tournament mode, any other model for the other modes, and no model at all is never held.
    const bool held = _model && (dynamic_cast<LiveModelTournament*>(_model.get()) != nullptr) == tournament;
    if (held) return;
    // The model that goes hears nothing more.
    if (_model) _model->preDestroy();
    if (tournament) {
        _model = std::make_shared<LiveModelTournament>(_liveCountdown);
    } else {
        _model = std::make_shared<LiveModelMulti>(_liveCountdown);
    }
    // Injection has to come first, because the model's postConstruct() already uses its injected
    // services.
    _container->inject(*_model);
    _model->postConstruct();
}

std::shared_ptr<MatchModel> LiveModel::asMatchModel() { return _model; }

void LiveModel::disconnectFromServers(bool clearLocation) {
    if (_model) _model->disconnectFromServers(clearLocation);
}

// Without a model this answers true, while isCardCollectedByUser() answers false.
bool LiveModel::isCardCollectedByUserFirst(int cardId) const { return !_model || _model->isCardCollectedByUserFirst(cardId); }

bool LiveModel::isCardCollectedByUser(int cardId) const { return _model && _model->isCardCollectedByUser(cardId); }

bool LiveModel::isMatchEnded() const { return !_model || _model->isMatchEnded(); }

bool LiveModel::isPlaying() const { return _model && _model->isPlaying(); }

const rules::CardList& LiveModel::drawCards() const { return _model ? _model->drawCards() : noCards(); }

int LiveModel::goldenCardsNum() const { return _model ? _model->goldenCardsNum() : 0; }

int LiveModel::oppGoldenCardsNum() const { return _model ? _model->oppGoldenCardsNum() : 0; }

int LiveModel::streakNum() const { return _model ? _model->streakNum() : 0; }

int LiveModel::oppStreakNum() const { return _model ? _model->oppStreakNum() : 0; }

std::vector<int> LiveModel::getPossibleMoves() const { return _model ? _model->getPossibleMoves() : std::vector<int>{}; }

void LiveModel::notifyMatchReady() {
    if (_model) _model->notifyMatchReady();
}

}  // namespace rez
