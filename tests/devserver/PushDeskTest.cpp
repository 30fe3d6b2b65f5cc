/*
 * Follows a push from the admin request that creates it to the device that fetches it. A player
 * switches devices on or off with "sds" calls, notify() queues a push for the player, and
 * pending() asks as a device would, naming only its token. Asking empties that device's queue, so
 * the order of the calls matters.
 */
#include <string>

#include "devserver/BackendFixture.hpp"

namespace rez::test {
namespace {

using nlohmann::json;

class PushDeskTest : public BackendFixture {
protected:
    /// The admin request of a push to `uid`; its reply.
    devserver::ApiReply notify(const std::string& uid, json notification) {
        notification["uid"] = uid;
        return backend.admin({{"notification", std::move(notification)}});
    }
    // Without "pushes" in the reply this gives null, which differs from an empty array, so a
    // refusal cannot pass for "nothing waiting".
    json pending(const std::string& token) { return backend.pushDesk().pending({{"dt", token}}).body["pushes"]; }
};

// A push goes to each device the player switched on, once, and the desk answers each device with its own.
TEST_F(PushDeskTest, APushWaitsForEachDeviceThatTakesThemUntilItAsks) {
    const Login player = login();
    ASSERT_EQ(call("sds", player.session, {{"dt", "device-a"}, {"enabled", true}}).status, 200);
    ASSERT_EQ(call("sds", player.session, {{"dt", "device-b"}, {"enabled", false}}).status, 200);

    const devserver::ApiReply sent = notify(player.uid, {{"u", "message_center_send"}});
    ASSERT_EQ(sent.status, 200);
    EXPECT_EQ(sent.body["d"]["devices"], 1);
    ASSERT_EQ(notify(player.uid, {{"data", {{"title", "no text"}}}}).status, 200);

    // Pushes arrive in sending order, each as a JSON text. The uid added by notify() is not in
    // them, and the second holds just the contents of "data".
    EXPECT_EQ(pending("device-a"), (json{R"({"u":"message_center_send"})", R"({"title":"no text"})"}));
    EXPECT_EQ(pending("device-a"), json::array()) << "handed over once";
    EXPECT_EQ(pending("device-b"), json::array()) << "switched off";
    EXPECT_EQ(pending("unknown"), json::array());
}

TEST_F(PushDeskTest, RequestsOfTheWrongShapeAreRefused) {
    const Login player = login();
    EXPECT_EQ(notify("999999", {{"u", "x"}}).status, 400) << "no such player";
    EXPECT_EQ(notify(player.uid, {{"u", 7}}).status, 400);
    // With the uid filled in by notify(), this request names a player but has nothing to send.
    EXPECT_EQ(notify(player.uid, json::object()).status, 400);
    // A token that is missing, empty or not a text is an error, whereas an unknown one above gets
    // an empty list.
    for (const json& body : {json::object(), json{{"dt", ""}}, json{{"dt", 1}}, json::array()})
        EXPECT_EQ(backend.pushDesk().pending(body).status, 400) << body.dump();
}

}  // namespace
}  // namespace rez::test
