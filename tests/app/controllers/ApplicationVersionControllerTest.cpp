/*
 * Gives replies from the back end to the version check and looks at both of its results: the
 * returned flag, which tells start-up to stop, and the update offer put into the real popup queue.
 * The offer's options are read back from the log line that the queue writes. A second controller,
 * built with true, plays the debugger, which passes whatever the record says.
 */
#include "app/controllers/ApplicationVersionController.hpp"

#include <nlohmann/json.hpp>

#include "app/providers/popup/MobilePopupProvider.hpp"
#include "app/views/common/popups/DialogRig.hpp"
#include "app/views/common/popups/UpdateApplicationOfferPopup.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"

namespace rez::test {
namespace {

// The JSON replies and expected options below spell this page out again, so all of them have to
// change together.
constexpr const char* STORE_PAGE = "https://store.example.test/apps/rezavovov";

/// The check with the main popup queue and the catalogue, as start-up wires them, on the tablet.
class ApplicationVersionControllerTest : public DialogRig {
protected:
    void wire() override {
        DialogRig::wire();
        container.add("PopupProvider", provider);
        container.add("ApplicationVersionController", check);
        container.add("DebuggerVersionController", debuggerCheck);
    }
    static ServerReply reply(const char* text) {
        return ServerReply{std::make_shared<nlohmann::json>(nlohmann::json::parse(text))};
    }
    /// The options of the last request the queue took in, as its log line gives them.
    nlohmann::json lastOptions() const {
        const std::string marker = "options:";
        // Searched from the newest line back. Everything after the marker is parsed as JSON, so
        // this depends on the wording of the queue's log line and on the options standing last in
        // it.
        for (auto line = log.lines().rbegin(); line != log.lines().rend(); ++line) {
            const auto at = line->message.find(marker);
            if (line->message.find("Add popup to queue") != std::string::npos && at != std::string::npos)
                return nlohmann::json::parse(line->message.substr(at + marker.size()));
        }
        // Becomes a JSON null when no request has been logged.
        return nullptr;
    }

    LogRecorder log;
    MobilePopupProvider provider;
    ApplicationVersionController check;
    ApplicationVersionController debuggerCheck{true};
};

TEST_F(ApplicationVersionControllerTest, OnlyAnUpdateRecordThatCountsAsTrueStopsStartUp) {
    struct Case {
        const char* reply;
        bool stops;
    };
    // The record is judged as JavaScript judges truth: a missing value, null, false, 0 and an
    // empty string pass, while an empty object or list already stops start-up.
    const std::vector<Case> cases{
        {R"({"h": "a1b2"})", false},
        {R"({"update": null})", false},
        {R"({"update": false})", false},
        {R"({"update": 0})", false},
        {R"({"update": ""})", false},
        {R"({"update": {}})", true},
        {R"({"update": {"min_version": "9.0"}})", true},
        {R"({"update": 1})", true},
        {R"({"update": "yes"})", true},
        {R"({"update": []})", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(check.needForceUpdate(reply(c.reply)), c.stops) << c.reply;
        EXPECT_EQ(popups.popupClass() != nullptr, c.stops) << c.reply;
        // The offer has to go before the next case, since a second one is refused while the first
        // is up.
        if (popups.popup() != nullptr) popups.removePopup(std::nullopt, {}, 0);
        advance(0.1);
    }
    EXPECT_FALSE(check.needForceUpdate(ServerReply{})) << "a reply without data passes";
}

TEST_F(ApplicationVersionControllerTest, TheOfferIsQueuedOnceWithTheBackEndsStorePageAndTheEmbeddedPictures) {
    // Asserted, as everything after it needs the offer. The minimum version in the record does not
    // turn up among the options.
    ASSERT_TRUE(check.needForceUpdate(
        reply(R"({"update": {"min_version": "9.0", "update_url": "https://store.example.test/apps/rezavovov"}})")));
    EXPECT_EQ(popups.popupClass(), &UpdateApplicationOfferPopup::CLASS);
    EXPECT_EQ(lastOptions(), nlohmann::json::parse(R"({"atlas": "no-network-popup-token", "title": "New Version Available",
        "text": "Update to the new version to play", "buttonText": "Update Now",
        "url": "https://store.example.test/apps/rezavovov"})"));
    auto* offer = dynamic_cast<UpdateApplicationOfferPopup*>(popups.popup());
    ASSERT_NE(offer, nullptr) << "shown at once: it needs nothing downloaded";
    tap(*offer->updateButton());
    EXPECT_EQ(browser.opened, std::vector<std::string>{STORE_PAGE});

    // The answer is still true although no new offer is queued: stopping start-up does not depend
    // on the popup being accepted.
    EXPECT_TRUE(check.needForceUpdate(reply(R"({"update": {"update_url": "https://elsewhere.example.test"}})")));
    EXPECT_EQ(popups.popup(), offer);
    EXPECT_EQ(popups.queueLength(), 0u) << "a second offer is refused while the first is up";
}

TEST_F(ApplicationVersionControllerTest, ARecordWithoutAStorePageStillStopsAndADebuggerIgnoresTheRecord) {
    EXPECT_FALSE(debuggerCheck.needForceUpdate(reply(R"({"update": {"update_url": "https://store.example.test"}})")));
    EXPECT_EQ(popups.popupClass(), nullptr);

    // A store page that is a number and not text is left out of the options. Start-up stops all
    // the same, and a tap on the button opens nothing and is logged.
    EXPECT_TRUE(check.needForceUpdate(reply(R"({"update": {"update_url": 7}})")));
    EXPECT_FALSE(lastOptions().contains("url"));
    auto* offer = dynamic_cast<UpdateApplicationOfferPopup*>(popups.popup());
    ASSERT_NE(offer, nullptr);
    tap(*offer->updateButton());
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_TRUE(log.contains("can't redirect to store! options is null"));
}

}  // namespace
}  // namespace rez::test
