#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/models/liveModel/ILiveModel.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "rules/Card.hpp"

namespace rez {

class ClassDescriptor;
class LiveModelMulti;
class WiringContainer;

/// The live match as the rest of the game sees it, registered as "LiveModel": it makes, wires and owns the
/// model of the current live match, one-against-one or tournament as the game mode says, and answers for it. It also holds the
/// codes of the game server's end of a match.
class LiveModel final : public Wireable, public ILiveModel {
public:
    /// Win types ("wt") of "match.end".
    static constexpr int WIN_STATUS_TIE = 0;
    static constexpr int WIN_STATUS_NORMAL = 1;
    /// End reasons ("mer") of "match.end"; the client itself only ever sends `REASON_NORMAL`.
    static constexpr int REASON_UNKNOWN = 0;
    static constexpr int REASON_NORMAL = 1;
    static constexpr int REASON_RESIGNED = 2;
    static constexpr int REASON_DISCONNECTED = 3;
    static constexpr int REASON_ABORTED = 4;
    /// One-second ticks without a step before "match.ping".
    static constexpr int IDLE_TIME = 10;
    /// Milliseconds between a match found and the server's "match.ready" before the matching is given up.
    static constexpr std::int64_t OFFER_TIMEOUT = 7000;

    /// `liveCountdown` is the class of the live countdown popup, none while the game has none.
    explicit LiveModel(const ClassDescriptor* liveCountdown = nullptr);
    ~LiveModel() override;

    /// Makes the first model.
    void postConstruct() override;
    /// The model's registrations and timers end.
    void preDestroy() override;

    std::shared_ptr<MatchModel> asMatchModel() override;
    void disconnectFromServers(bool clearLocation) override;
    bool isCardCollectedByUserFirst(int cardId) const override;
    bool isCardCollectedByUser(int cardId) const override;
    bool isMatchEnded() const override;

    /// The current model; none before wiring.
    const std::shared_ptr<LiveModelMulti>& model() const { return _model; }
    bool isPlaying() const;
    const rules::CardList& drawCards() const;
    int goldenCardsNum() const;
    int oppGoldenCardsNum() const;
    int streakNum() const;
    int oppStreakNum() const;
    std::vector<int> getPossibleMoves() const;
    void notifyMatchReady();

    /// The game mode as the match context announces it: a tournament has a model of its own.
    void setGameMode(const std::string& mode);

private:
    void selectModel();

    const ClassDescriptor* _liveCountdown;
    std::shared_ptr<LiveModelMulti> _model;
    std::string _gameMode;
    bool _constructed = false;

    // The needs are made in the constructor, so that a file including this header needs none of these classes.
    Inject<WiringContainer> _container;
    Bound<std::string> _boundGameMode;
};

}  // namespace rez
