#pragma once

#include <functional>

#include "app/controllers/lobbyShownEventController/ILobbyShownEventHandler.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/events/EventData.hpp"

namespace rez {

class EventDispatcher;

/// The rating request as every build sees it: the lobby-shown action, the rating and the thank-you answers, and
/// the match results it follows. This base asks for nothing; the device build (`MobileRateUsController`,
/// registered as "RateUsController") runs the flow.
class RateUsController : public Wireable, public ILobbyShownEventHandler {
public:
    /// Ratings from this one up count as good: they lead to the store page, the others to support.
    static constexpr int MIN_GOOD_RATING_VAL = 4;

    RateUsController();
    ~RateUsController() override;

    void postConstruct() override;
    void preDestroy() override;

    bool tryRunOnLobbyShownAction() override { return false; }
    void setOnLobbyShownActionFinish(std::function<void()> callback) override { _onLobbyShownActionFinish = std::move(callback); }

    /// The rating popup's answer: 1 to 5 stars, or 0 when it was closed without one.
    virtual void submit(int rating);
    /// The thank-you popup's button, and its close button.
    virtual void onThankYouSubmit();
    virtual void onThankYouDeclined();

    bool isLastGameWasWin() const { return _isLastGameWasWin; }

protected:
    virtual void onUserWin(const MatchEndData& result);
    virtual void onUserLost(const MatchEndData& result);
    void finishAction() const;

    bool _isLastGameWasWin = false;
    std::function<void()> _onLobbyShownActionFinish;
    Inject<EventDispatcher> _events;
};

}  // namespace rez
