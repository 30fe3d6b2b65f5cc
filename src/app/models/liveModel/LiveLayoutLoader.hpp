#pragma once

#include <functional>
#include <string>

#include "engine/core/Owner.hpp"
#include "rules/Spread.hpp"

namespace rez {

class EventDispatcher;
class ILayoutApi;
class IMatchSession;
class IURLRequestManager;
struct ServerReply;
struct UrlLoaded;

/// Fetches the layout a live match is played on: it asks the back end where the layout lies ("gls"), fetches
/// it from the web alone and reads it with the spread check, then hands over the spread or the reason there is
/// none. Answers that come while no layout is awaited are let go.
class LiveLayoutLoader final : public Owner {
public:
    using Loaded = std::function<void(rules::Spread spread)>;
    using Failed = std::function<void(const std::string& reason)>;

    /// The owner of the loader owns the callbacks too.
    LiveLayoutLoader(EventDispatcher& events, ILayoutApi& api, IURLRequestManager& downloads, IMatchSession& match, Loaded loaded,
                     Failed failed);
    ~LiveLayoutLoader() override;
    LiveLayoutLoader(const LiveLayoutLoader&) = delete;
    LiveLayoutLoader& operator=(const LiveLayoutLoader&) = delete;

    /// Asks for the layout with that id; an earlier request still out counts for this one.
    void load(const std::string& layoutId);
    /// The layout asked for is no longer wanted: its answers, whatever they are, are let go.
    void abandon() { _awaiting = false; }
    /// A layout was asked for and has been neither handed over nor given up.
    bool awaiting() const { return _awaiting; }
    /// The id last asked for; "none" before the first.
    const std::string& layoutId() const { return _layoutId; }

private:
    void onUrlLoaded(const ServerReply& reply);
    void onUrlFailed();
    void onLocationLoaded(const UrlLoaded& loaded);
    void onLocationFailed();
    void fail(const std::string& reason);

    EventDispatcher& _events;
    ILayoutApi& _api;
    IURLRequestManager& _downloads;
    IMatchSession& _match;
    Loaded _loaded;
    Failed _failed;
    std::string _layoutId{"none"};
    bool _awaiting = false;
};

}  // namespace rez
