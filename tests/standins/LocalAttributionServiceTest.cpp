/*
 * Checks the local attribution service against a clock moved by hand: requests return at once and
 * their answers arrive as events on a later clock turn. A key equal to the one the service was
 * built with brings the install source, another key brings a failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/WallClock.hpp"
#include "standins/LocalAttributionService.hpp"

namespace rez {
namespace {

constexpr const char* KEY = "Ab3dEf6hIj9kLm2nOp5qRs";

/// Hears the stand-in's answers as the game's attribution service does.
struct Answers : Owner {
    // The listeners capture this object's address, so it must stay where it was built while the
    // service can still raise events.
    explicit Answers(IAttributionService& service) {
        service.events().listen(*this, AttributionEvent::CONVERSION_DATA_LOADED,
                                [this](const AttributionAnswer& a) { loaded.push_back(a.text); });
        service.events().listen(*this, AttributionEvent::CONVERSION_FAILURE,
                                [this](const AttributionAnswer& a) { failed.push_back(a.text); });
    }
    std::vector<std::string> loaded;
    std::vector<std::string> failed;
};

TEST(LocalAttributionService, AnswersTheConversionRequestLaterWithItsInstallSource) {
    ManualWallClock clock;
    LocalAttributionService service(clock, KEY, R"({"media_source":"A","campaign":"B"})");
    Answers answers(service);
    service.setDeveloperKey(KEY, std::nullopt);
    service.setAppUserId("u-17");
    service.sendTracking();
    service.getConversionData();
    EXPECT_TRUE(answers.loaded.empty()) << "never during the call";
    // Advancing by zero is enough: the answer has no delay of its own and only waits for the
    // clock's next turn.
    clock.advance(0);
    EXPECT_EQ(answers.loaded, std::vector<std::string>{R"({"media_source":"A","campaign":"B"})"});
    EXPECT_TRUE(answers.failed.empty());
    EXPECT_EQ(service.appUserId(), "u-17");
    EXPECT_EQ(service.launches(), 1);

    // The currency is set before the event because the event is recorded with it, as the third
    // field of the entry shows.
    service.setCurrency("EUR");
    service.sendTrackingWithEvent("paid", "EUR 4.99");
    EXPECT_EQ(service.inAppEvents(), (std::vector<LocalAttributionService::InAppEvent>{{"paid", "EUR 4.99", "EUR"}}));
}

TEST(LocalAttributionService, RefusesAKeyThatIsNotTheDeployments) {
    // Every key gets its own clock, service and listener, so the single failure counted belongs to
    // that key alone.
    for (const char* given : {"Zz3dEf6hIj9kLm2nOp5qRs", ""}) {
        ManualWallClock clock;
        LocalAttributionService service(clock, KEY);
        Answers answers(service);
        service.setDeveloperKey(given, std::nullopt);
        service.getConversionData();
        clock.advance(0);
        EXPECT_TRUE(answers.loaded.empty()) << given;
        // A refused key is answered with a failure event, so the caller is not left waiting.
        EXPECT_EQ(answers.failed.size(), 1U) << given;
    }
}

}  // namespace
}  // namespace rez
