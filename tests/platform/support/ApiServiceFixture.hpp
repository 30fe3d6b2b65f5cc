#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/support/ClientShell.hpp"
#include "platform/support/MatchContextStub.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "platform/support/ScriptedBackEnd.hpp"

namespace rez::test {

/// The back-end client wired as the game wires it, talking to a scripted back end over loopback, on the log's
/// manual clock. Derived fixtures add their own components in `addComponents` before the container starts.
class ApiServiceFixture : public QuietLogTest, public ClientShell {
protected:
    static constexpr const char* SIGNING_CONSTANT = ":abcdefghij0123456789:";
    static constexpr const char* TRACKING_KEY = "trk0123456789abcd";

    ApiServiceFixture() : ClientShell(ServerApiSettings{"1.0.0", "1.37.335", SIGNING_CONSTANT, TRACKING_KEY}) {}

    void SetUp() override {
        QuietLogTest::SetUp();
        ServerApiService::setApiUrl(apiUrl());
        wireShell(_clock);
        addComponents(container);
        // A fixture that plays matches brings the real match context.
        if (!container.has("MatchManager")) container.add("MatchManager", _matchStub);
        container.start();
    }

    virtual void addComponents(WiringContainer&) {}
    /// Where the client posts: the scripted back end unless a fixture has a real one.
    virtual std::string apiUrl() const { return backEnd.url(); }

    /// Lets replies in, as frames do, until `done` holds or a generous bound passes.
    bool pumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            transport->waitForActivity(20);
            transport->poll();
        }
        return done();
    }
    /// Lets every request out and in.
    void settle() {
        pumpUntil([this] { return !transport->busy(); });
    }
    /// The bound users' turn, as at the start of the next frame.
    void nextFrame() { container.bindings().deliverPending(); }
    void goBackground(bool background) {
        app.foregroundChanged(!background);
        nextFrame();
    }

    void loginAsGuest() {
        api.guestLogin("");
        settle();
        ASSERT_EQ(api.sessionID(), std::optional<std::string>("s1"));
    }

    ScriptedBackEnd backEnd;
    MatchContextStub _matchStub;
};

}  // namespace rez::test
