/*
 * Exercises the local social network through what a player and the game would see: its sheets are
 * tapped on a real stage, and the events it raises are recorded in order. Answers to a sheet are
 * raised during the tap, while logout, graph calls and refused requests are answered on a later
 * turn of the hand-moved clock, hence the many advance(0) calls. The login lives in a store file
 * under the fixture's folder, so launching again on that folder acts as a restart. The last test
 * draws the login sheet through OpenGL and samples its pixels.
 */
#include "standins/LocalSocialNetwork.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Window.hpp"
#include "engine/codec/SignedToken.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/ReleasePool.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Stage.hpp"
#include "engine/image/ImageCodec.hpp"
#include "engine/render/Renderer.hpp"
#include "support/Faces.hpp"
#include "support/GlTest.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

using nlohmann::json;

constexpr const char* SECRET = "social-secret-of-32-characters!!";
// The stage, the network, the window and the picture read back all use this size, so a stage
// position can be used as a pixel position in the drawing test.
constexpr int WIDTH = 960;
constexpr int HEIGHT = 540;

/// What the network raised, by name, in order.
struct Heard : Owner {
    explicit Heard(ISocialNetwork& network) {
        EventDispatcher& events = network.events();
        // The inner listener outlives this constructor, so it takes the name by value; only the
        // outer helper captures by reference.
        const auto plain = [&](const Event<>& event, std::string name) {
            events.listen(*this, event, [this, name] { names.push_back(name); });
        };
        const auto failure = [&](const Event<SocialNetworkFailure>& event, std::string name) {
            events.listen(*this, event, [this, name](const SocialNetworkFailure&) { names.push_back(name); });
        };
        plain(SocialNetworkEvent::LOGGED_IN, "logged in");
        plain(SocialNetworkEvent::LOGIN_CANCELED, "login canceled");
        failure(SocialNetworkEvent::LOGIN_FAILED, "login failed");
        plain(SocialNetworkEvent::LOGGED_OUT, "logged out");
        plain(SocialNetworkEvent::PUBLISH_PERMISSION_UPDATED, "publish updated");
        failure(SocialNetworkEvent::PUBLISH_PERMISSION_FAILED, "publish failed");
        plain(SocialNetworkEvent::DIALOG_CANCELED, "dialog canceled");
        failure(SocialNetworkEvent::DIALOG_FAILED, "dialog failed");
        failure(SocialNetworkEvent::GRAPH_FAILED, "graph failed");
        // Graph replies and finished dialogs share one list of parsed replies. Failures and
        // cancellations add a name but no reply, so an index into replies does not match one into
        // names.
        events.listen(*this, SocialNetworkEvent::GRAPH_REPLY, [this](const SocialNetworkReply& reply) {
            names.push_back("graph");
            replies.push_back(json::parse(reply.raw));
        });
        events.listen(*this, SocialNetworkEvent::DIALOG_FINISHED, [this](const SocialNetworkReply& reply) {
            names.push_back("dialog finished");
            replies.push_back(json::parse(reply.raw));
        });
    }
    std::vector<std::string> names;
    std::vector<json> replies;
};

class LocalSocialNetworkTest : public ::testing::Test {
protected:
    void SetUp() override { test::registerFaces(); }
    void TearDown() override { ReleasePool::drain(); }

    // Each call builds a new network on the same store, clock and random source, so calling it
    // again after the first is destroyed behaves like a restart of the same install.
    std::unique_ptr<LocalSocialNetwork> launch() {
        auto network =
            std::make_unique<LocalSocialNetwork>(clock, random, *stage, WIDTH, HEIGHT, folder / "social.store", SECRET);
        network->init("100000000000001");
        return network;
    }
    /// A tap on the sheet's button of that label.
    void press(LocalSocialNetwork& network, const std::string& label) {
        // A failed assertion here leaves only this helper, so the test that called it goes on to
        // its own checks.
        ASSERT_NE(network.sheet(), nullptr) << label;
        const std::shared_ptr<DisplayObject> button = network.sheet()->button(label);
        ASSERT_NE(button, nullptr) << label;
        // Bounds are asked for relative to the stage because touches are given in stage
        // coordinates.
        const Rect area = button->bounds(stage.get());
        const Point middle{area.x + area.width / 2, area.y + area.height / 2};
        // Time moves on by 0.1 for each phase, so the touches of a test never share a timestamp or
        // run backwards.
        stage->processTouch(1, TouchPhase::Began, middle, time += 0.1);
        stage->processTouch(1, TouchPhase::Ended, middle, time += 0.1);
    }
    void logIn(LocalSocialNetwork& network) {
        network.authenticate("public_profile,user_friends,email");
        press(network, LocalSocialNetwork::LOG_IN);
    }

    test::TempFolder folder;
    ManualWallClock clock;
    Random random{7};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(WIDTH, HEIGHT);
    double time = 0;
};

// Each block owns one network and destroys it at the end, so the next launch can know about the
// login only from the store file.
TEST_F(LocalSocialNetworkTest, ALoginIsASignedTokenThatSurvivesARestart) {
    std::string token;
    std::optional<std::string> account;
    {
        auto network = launch();
        Heard heard(*network);
        EXPECT_FALSE(network->isAuthenticated());
        network->authenticate("public_profile,user_friends,email");
        ASSERT_NE(network->sheet(), nullptr);
        EXPECT_TRUE(network->sheet()->onStage());
        EXPECT_TRUE(heard.names.empty()) << "nothing before the player answers";
        press(*network, LocalSocialNetwork::LOG_IN);
        EXPECT_EQ(heard.names, std::vector<std::string>{"logged in"});
        EXPECT_EQ(network->sheet(), nullptr);
        ASSERT_TRUE(network->accessToken());
        token = *network->accessToken();
        account = network->accountId();
        // The clock has not moved since the login, so the expiry is exactly one lifetime from now.
        EXPECT_EQ(network->expirationTimeStamp(), clock.epochMs() + LocalSocialNetwork::TOKEN_LIFETIME_MS);
    }
    // Verified from the token text and the secret alone, without asking the network, as another
    // program would have to do it.
    const std::optional<json> claims = SignedToken::verify(token, SECRET);
    ASSERT_TRUE(claims) << "the development server can check it";
    EXPECT_EQ((*claims)["sub"], *account);
    EXPECT_EQ((*claims)["exp"], clock.epochMs() + LocalSocialNetwork::TOKEN_LIFETIME_MS);
    std::ifstream file(folder / "social.store", std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Guards the next check: searching an empty file for the token would also find nothing.
    EXPECT_FALSE(kept.empty());
    EXPECT_EQ(kept.find(token), std::string::npos) << "the token is not kept in the clear";

    {
        auto network = launch();
        EXPECT_TRUE(network->isAuthenticated()) << "the login survives the restart";
        EXPECT_EQ(network->accessToken(), token);
        Heard heard(*network);
        network->logout();
        EXPECT_TRUE(heard.names.empty());
        // Unlike the login, which is reported while the button is pressed, the logout is reported
        // on the next clock turn.
        clock.advance(0);
        EXPECT_EQ(heard.names, std::vector<std::string>{"logged out"});
    }
    {
        auto network = launch();
        EXPECT_FALSE(network->isAuthenticated()) << "so does the logout";
        logIn(*network);
        EXPECT_EQ(network->accountId(), account) << "the same account logs in again";
        // The account and the clock are both the same as at the first login, so the token must
        // depend on something more than those two.
        EXPECT_NE(network->accessToken(), token);
        // Advancing by exactly one lifetime already counts as expired: the token is valid only
        // before that moment, not at it.
        clock.advance(LocalSocialNetwork::TOKEN_LIFETIME_MS);
        EXPECT_FALSE(network->isAuthenticated()) << "a token runs out";
        EXPECT_EQ(network->accessToken(), std::nullopt);
    }
}

TEST_F(LocalSocialNetworkTest, EachSheetOffersItsOutcomes) {
    auto network = launch();
    Heard heard(*network);
    network->authenticate("public_profile");
    press(*network, LocalSocialNetwork::CANCEL);
    network->authenticate("public_profile");
    press(*network, LocalSocialNetwork::FAIL);
    EXPECT_FALSE(network->isAuthenticated());
    network->requestNewPublishPermissions("publish_actions");
    clock.advance(0);
    EXPECT_EQ(heard.names, (std::vector<std::string>{"login canceled", "login failed", "publish failed"}))
        << "nobody logged in, nothing to grant";

    // Only the names are cleared. No reply has been recorded so far, so replies.at(0) further down
    // is the finished game request.
    heard.names.clear();
    logIn(*network);
    network->requestNewPublishPermissions("publish_actions");
    // The permission sheet is still open, so this request fails and the open sheet stays, ready
    // for the Decline tap that follows.
    network->gameRequestDialog({"Come and play", "Coins for you", "gift", "app_non_users", "11,12"});
    clock.advance(0);
    EXPECT_EQ(heard.names, (std::vector<std::string>{"logged in", "dialog failed"})) << "one sheet at a time";
    // Declining is an answer and not an error, so it raises "publish updated" like a grant would.
    press(*network, LocalSocialNetwork::DECLINE);
    network->gameRequestDialog({"Come and play", "Coins for you", "gift", "app_non_users", "11,12"});
    press(*network, LocalSocialNetwork::SEND);
    network->appInviteDialog("https://game.example.test", "https://pics.example.test/logo.png");
    press(*network, LocalSocialNetwork::CANCEL);
    EXPECT_EQ(heard.names,
              (std::vector<std::string>{"logged in", "dialog failed", "publish updated", "dialog finished", "dialog canceled"}));
    // The recipients passed as the text "11,12" come back as an array of two strings.
    EXPECT_EQ(heard.replies.at(0)["to"], json({"11", "12"}));
}

TEST_F(LocalSocialNetworkTest, GraphCallsAnswerLaterFromTheLogin) {
    auto network = launch();
    Heard heard(*network);
    network->graphRequest("me/permissions", "GET", nullptr, std::nullopt);
    clock.advance(0);
    EXPECT_EQ(heard.names, std::vector<std::string>{"graph failed"}) << "nobody logged in";

    logIn(*network);
    heard.names.clear();
    network->graphRequest("me/permissions", "GET", nullptr, std::nullopt);
    EXPECT_TRUE(heard.names.empty()) << "never during the call";
    clock.advance(0);
    ASSERT_EQ(heard.replies.size(), 1u);
    // The three entries are the three permissions asked for in logIn. The first one listed is
    // email, although it was asked for last, so the reply does not keep the order of the request.
    EXPECT_EQ(heard.replies[0]["data"].size(), 3u);
    EXPECT_EQ(heard.replies[0]["data"][0], (json{{"permission", "email"}, {"status", "granted"}}));

    // The invitable friends come a page at a time, each naming the cursor of the next; the last names none.
    network->graphRequest("me/invitable_friends", "GET", {{"limit", 50}}, std::nullopt);
    // Both requests wait for the same clock turn and are answered in the order they were made, so
    // replies[1] is the first page and replies[2] the one after cursor 100.
    network->graphRequest("me/invitable_friends", "GET", {{"limit", 50}, {"after", "100"}}, std::nullopt);
    clock.advance(0);
    ASSERT_EQ(heard.replies.size(), 3u);
    EXPECT_EQ(heard.replies[1]["data"].size(), 50u);
    EXPECT_EQ(heard.replies[1]["paging"]["cursors"]["after"], "50");
    EXPECT_EQ(heard.replies[2]["data"].size(), static_cast<std::size_t>(LocalSocialNetwork::TEST_FRIENDS - 100));
    EXPECT_FALSE(heard.replies[2].contains("paging"));
    // Names of several scripts, all of them different, with the pictures the host serves.
    std::set<std::string> names;
    for (const json& page : {heard.replies[1], heard.replies[2]})
        for (const json& record : page["data"]) names.insert(record["name"].get<std::string>());
    // A set drops repeats, so 80 means all names differ: 50 from the first page and 30 from the
    // last. The page between them is not fetched.
    EXPECT_EQ(names.size(), 80u);
    EXPECT_TRUE(names.count("Анастасия Смирнова") == 1 && names.count("محمد الحسيني") == 1);

    const json story = {{"message", "I won"}, {"link", "https://game.example.test"}};
    network->graphRequest("me/feed", "POST", story, "publish_actions");
    clock.advance(0);
    // The list still holds earlier events, so only its last entry tells how this request ended.
    EXPECT_EQ(heard.names.back(), "graph failed") << "posting needs the publish permission";
    network->requestNewPublishPermissions("publish_actions");
    press(*network, LocalSocialNetwork::GRANT);
    network->graphRequest("me/feed", "POST", story, "publish_actions");
    clock.advance(0);
    EXPECT_EQ(heard.names.back(), "graph");
    // One entry after two attempts shows that the refused post was not recorded.
    EXPECT_EQ(network->posts(), std::vector<json>{story});

    network->dispose();
    network->graphRequest("me/permissions", "GET", nullptr, std::nullopt);
    // Counted after the call and before the clock turn, which is when a reply would otherwise have
    // arrived.
    const std::size_t before = heard.names.size();
    clock.advance(0);
    EXPECT_EQ(heard.names.size(), before) << "a disposed network raises nothing";
}

// Draws the login sheet over a busy background into build/test/showcase/social-sheet.png, to be looked at.
TEST_F(LocalSocialNetworkTest, TheLoginSheetDrawsAsAPlainTestSheet) {
    // The driver is pinned before the window opens, because opening it creates the GL context.
    test::pinGlDriver();
    WindowOptions options;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.visible = false;
    std::unique_ptr<Window> window = Window::open(options);
    ASSERT_TRUE(window) << "no GL context";
    Renderer renderer;
    // Twelve stripes of 80 pixels fill the 960-pixel width; stripe 3, for example, starts at 240.
    // They are added before the network opens its sheet, so the sheet has something to cover.
    for (int i = 0; i < 12; ++i) {
        auto stripe = std::make_shared<Quad>(WIDTH / 12.0f, HEIGHT, i % 2 == 0 ? 0x6A2FA8 : 0x2E1054);
        stripe->setX(static_cast<float>(i) * WIDTH / 12.0f);
        stage->addChild(stripe);
    }
    auto network = launch();
    network->authenticate("public_profile,user_friends,email");
    renderer.setWindow(window->drawableWidth(), window->drawableHeight(), window->stageArea());
    stage->renderStage(renderer);
    // Read back directly after drawing, without presenting the frame, so a hidden window is
    // enough.
    const Bitmap picture = renderer.readPixels(0, 0, WIDTH, HEIGHT);
    // The first parent_path drops the program's name and the second its folder, so the picture
    // goes beside that folder whatever directory the test is started from. The /proc link exists
    // only on Linux.
    const auto out = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "showcase";
    std::filesystem::create_directories(out);
    const auto png = ImageCodec::encodePng(picture);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before its path is printed.
    std::ofstream(out / "social-sheet.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::cout << "social sheet: " << std::filesystem::absolute(out / "social-sheet.png").string() << "\n";
    // The panel's middle is the sheet's light paper, the corner the dimmed background.
    EXPECT_GT(picture.pixel(WIDTH / 2, HEIGHT / 2 + 20).r, 200);
    // The corner lies on stripe 0, whose red is 0x6A, or 106. A value under 60 therefore means
    // that the dim covers it.
    EXPECT_LT(picture.pixel(5, 5).r, 60);
}

}  // namespace
}  // namespace rez
