#include "app/controllers/DebugTools.hpp"

#include <nlohmann/json.hpp>

#include <fstream>

#include "app/RootServices.hpp"
#include "app/controllers/PlayerStateFakes.hpp"
#include "app/views/common/popups/DialogRig.hpp"
#include "engine/app/Window.hpp"
#include "engine/codec/Deflate.hpp"
#include "engine/core/Random.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/StatsDisplay.hpp"
#include "engine/image/ImageCodec.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/utils/common/DebugConsole.hpp"
#include "support/LoopbackSocket.hpp"
#include "support/SmtpSink.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {
namespace {

constexpr const char* MAILBOX = "developers@rezavovov.test";

/// One entry of a zip archive, inflated: its name and its content.
std::pair<std::string, std::string> onlyZipEntry(const std::string& archive) {
    const auto u16 = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(archive[at]) | static_cast<unsigned char>(archive[at + 1])
                                                                                      << 8);
    };
    if (archive.size() < 30 || archive.compare(0, 4, "PK\x03\x04") != 0) return {};
    const std::size_t compressed = u16(18) | u16(20) << 16;
    const std::size_t nameLength = u16(26), extraLength = u16(28);
    const std::string name = archive.substr(30, nameLength);
    const auto* start = reinterpret_cast<const std::uint8_t*>(archive.data()) + 30 + nameLength + extraLength;
    const auto content = Deflate::inflate(std::span(start, compressed), 1 << 24);
    return {name, content ? std::string(content->begin(), content->end()) : std::string()};
}

/// The debug tools on the wired tablet, with the embedded atlas in the store, the stage as every layer, a
/// wall clock of the test's own and a logged-in player with a name.
class DebugToolsTest : public DialogRig {
protected:
    void wire() override {
        DialogRig::wire();
        device.read();
        container.add<Stage>(*stage);
        container.add<WallClock>(clock);
        container.add(device);
        container.add<IMatchContext>("MatchManager", match);
        tools.emplace(toolsConsole(), settings());
        container.add(*tools);
    }
    void SetUp() override {
        DialogRig::SetUp();
        Random random(7);
        // Logged in as "u-7"; the profile that has come so far names the player but carries no id.
        match.id = "u-7";
        match.userAvatar()->init(std::make_shared<const nlohmann::json>(nlohmann::json{{"name", "Zoë"}}), random);
    }
    virtual IDebugConsole& toolsConsole() { return console; }
    /// The deployment's mail settings; none by default.
    virtual RootSettings settings() const {
        RootSettings root;
        root.appVersion = "1.2.3";
        root.assetsVersion = "1.37.335";
        root.driverInfo = "Mesa test driver";
        root.debugMailbox = MAILBOX;
        root.debugMailboxName = "Rezavovov developers";
        return root;
    }

    /// The mail settings with an SMTP server.
    RootSettings withServer(const std::string& host, int port, const std::string& caFile = {}) const {
        RootSettings root = DebugToolsTest::settings();
        root.debugSmtpHost = host;
        root.debugSmtpPort = port;
        root.debugSmtpCaFile = caFile;
        return root;
    }

    bool buttonsBuilt() const { return tools->consoleButton() != nullptr; }
    bool statisticsShown() const {
        const Container& overlay = stage->overlay();
        for (std::size_t i = 0; i < overlay.numChildren(); ++i) {
            if (dynamic_cast<const StatsDisplay*>(overlay.childAt(i)) != nullptr) return true;
        }
        return false;
    }
    bool logged(const std::string& text) const {
        return std::any_of(log.lines().begin(), log.lines().end(),
                           [&](const auto& line) { return line.message.find(text) != std::string::npos; });
    }
    /// Polls the tools until the mail's outcome is logged; the link runs in real time on loopback.
    void awaitMailOutcome() {
        for (int i = 0; i < 400 && !logged("Logs sent by email:") && browser.opened.empty(); ++i) {
            tools->waitForActivity(50);
            tools->poll();
        }
    }

    LogRecorder log;
    ManualWallClock clock;
    TempFolder folder;
    DeviceFacts device{ScreenFacts{1920, 1080, 96}, folder.path()};
    FakeMatch match;
    std::optional<DebugTools> tools;
};

TEST_F(DebugToolsTest, ALaunchArgumentWithTheTokenAnywhereSwitchesTheToolsOnWithoutALogin) {
    DebugTools::updateDebugMode({"--size=1280x720", "intent://open?console=enabled&x=1"});
    EXPECT_TRUE(logged(R"(intent arguments ["--size=1280x720","intent://open?console=enabled&x=1"])"));
    tools->start();
    EXPECT_TRUE(tools->debugModeOn());
    EXPECT_TRUE(statisticsShown());
    ASSERT_TRUE(buttonsBuilt());

    // Side by side on the bottom edge, "console" leftmost, each a quarter of its 100 design pixels at scale 2.
    const double sf = environment->scaleFactor();
    const std::vector<std::pair<Scale3ZoneButton*, double>> row{
        {tools->consoleButton(), 330}, {tools->mailButton(), 260}, {tools->mailScreenButton(), 190}};
    for (const auto& [button, offset] : row) {
        const Rect placed = button->bounds(stage.get());
        EXPECT_EQ(button->parent(), stage.get());
        EXPECT_NEAR(placed.right(), 1920 - offset * sf, 1.0);
        EXPECT_NEAR(placed.bottom(), 1080, 1.0);
    }
    EXPECT_LT(row[0].first->bounds(stage.get()).right(), row[1].first->bounds(stage.get()).x) << "no overlap";
    EXPECT_LT(row[1].first->bounds(stage.get()).right(), row[2].first->bounds(stage.get()).x);
    picture("debug-tools-buttons");
}

TEST_F(DebugToolsTest, ALaterLaunchSwitchesOnAtOnceAndASecondAddsNothing) {
    tools->start();
    DebugTools::updateDebugMode({});
    DebugTools::updateDebugMode({"console=disabled"});
    EXPECT_FALSE(tools->debugModeOn());
    DebugTools::updateDebugMode({"console=enabled"});
    EXPECT_TRUE(buttonsBuilt());
    const std::size_t placed = stage->numChildren();
    Scale3ZoneButton* first = tools->consoleButton();
    DebugTools::updateDebugMode({"console=enabled"});
    EXPECT_EQ(stage->numChildren(), placed);
    EXPECT_EQ(tools->consoleButton(), first);
}

TEST_F(DebugToolsTest, OnlyTheFirstDebugPermissionAfterStartCounts) {
    tools->start();
    events.dispatch(PlatformEvent::ON_DEBUG_PERMISSION_AFFECTED, DebugPermission{false});
    events.dispatch(PlatformEvent::ON_DEBUG_PERMISSION_AFFECTED, DebugPermission{true});
    EXPECT_FALSE(tools->debugModeOn());
    EXPECT_FALSE(statisticsShown());
}

TEST_F(DebugToolsTest, TheButtonsWaitForTheEmbeddedAtlasButTheStatisticsDoNot) {
    const auto embedded = assets.atlases["no-network-popup-token"];
    assets.atlases.erase("no-network-popup-token");
    tools->start();
    events.dispatch(PlatformEvent::ON_DEBUG_PERMISSION_AFFECTED, DebugPermission{true});
    EXPECT_TRUE(statisticsShown());
    EXPECT_FALSE(buttonsBuilt());
    events.dispatch(AppEvent::EMBEDDED_ASSETS_INITIALIZED);
    EXPECT_FALSE(buttonsBuilt()) << "still not there";
    assets.atlases["no-network-popup-token"] = embedded;
    events.dispatch(AppEvent::EMBEDDED_ASSETS_INITIALIZED);
    EXPECT_TRUE(buttonsBuilt());
}

TEST_F(DebugToolsTest, TheConsoleButtonShowsTheConsoleWithTheVersionsAndCopiesTheLogThenHidesIt) {
    DebugTools::updateDebugMode({"console=enabled"});
    tools->start();
    tap(*tools->consoleButton());
    EXPECT_EQ(console.shown, 1);
    ASSERT_FALSE(console.lines.empty());
    EXPECT_EQ(console.lines.back(), "App version:1.2.3 Assets version:1.37.335");
    ASSERT_TRUE(app.clipboardText());
    EXPECT_NE(app.clipboardText()->find("intent arguments"), std::string::npos) << "the whole log";
    EXPECT_TRUE(logged("log copied to clipboard"));
    tap(*tools->consoleButton());
    EXPECT_EQ(console.hidden, 1);
    tap(*tools->consoleButton());
    EXPECT_EQ(console.shown, 2);
}

TEST_F(DebugToolsTest, WithoutAnSmtpServerTheLogGoesToTheMailProgramAsOneEncodedAddress) {
    DebugTools::updateDebugMode({"console=enabled"});
    tools->start();
    tap(*tools->mailButton());
    EXPECT_FALSE(tools->mailButton()->visible());
    EXPECT_FALSE(tools->mailScreenButton()->visible());
    EXPECT_TRUE(tools->consoleButton()->visible());
    ASSERT_EQ(browser.opened.size(), 1u);
    const std::string& address = browser.opened[0];
    EXPECT_TRUE(address.starts_with("mailto:developers@rezavovov.test?subject=AUTO_LOGS%20")) << address;
    EXPECT_GT(address.size() - address.find("&body="), 200u) << "the whole log" << address;
    EXPECT_EQ(address.find_first_of(" \n\t\"'&;|$`", address.find("&body=") + 1), std::string::npos) << "all encoded";
    EXPECT_TRUE(logged("There is a some problem to send logs by email:developers@rezavovov.test. Lets try system email client."));
    EXPECT_EQ(*app.clipboardText(), Logging::getLogString().substr(0, app.clipboardText()->size()));

    clock.advance(DebugTools::MAIL_PAUSE_MS - 1);
    EXPECT_FALSE(tools->mailButton()->visible());
    clock.advance(1);
    EXPECT_TRUE(tools->mailButton()->visible());
    EXPECT_TRUE(tools->mailScreenButton()->visible());
}

/// The tools with the real console on the stage's overlay.
class DebugToolsConsoleTest : public DebugToolsTest {
protected:
    IDebugConsole& toolsConsole() override { return realConsole; }
    DebugConsole realConsole{*stage};
};

TEST_F(DebugToolsConsoleTest, TheConsoleButtonPutsTheConsoleAboveTheGameAndLeavesTheButtonsFree) {
    realConsole.start();
    stage->addChild(std::make_shared<Quad>(1920, 1080, 0x5A2D91));
    DebugTools::updateDebugMode({"console=enabled"});
    tools->start();
    // The buttons go on the top layer, which is the stage itself here: above the lobby stand-in.
    for (Scale3ZoneButton* button : {tools->consoleButton(), tools->mailButton(), tools->mailScreenButton()}) {
        stage->setChildIndex(button, stage->numChildren() - 1);
    }
    Logging::getLogger("LobbyController")->info("lobby shown, 5 locations open");
    tap(*tools->consoleButton());
    EXPECT_TRUE(realConsole.shown());
    EXPECT_NE(realConsole.shownText().find("lobby shown, 5 locations open\nApp version:1.2.3 Assets version:1.37.335"),
              std::string::npos)
        << realConsole.shownText();
    picture("debug-console-shown");
    tap(*tools->consoleButton());
    EXPECT_FALSE(realConsole.shown()) << "the button is still reachable under the console";
}

TEST(DebugToolsMailto, EncodesEverythingButTheAddress) {
    EXPECT_EQ(DebugTools::mailtoAddress("a.b@c.test", "AUTO_LOGS 01.02.2026 10:11:12 013", "x&y=z\n%"),
              "mailto:a.b@c.test?subject=AUTO_LOGS%2001.02.2026%2010%3A11%3A12%20013&body=x%26y%3Dz%0A%25");
    EXPECT_EQ(DebugTools::mailtoAddress("a@b.test?cc=x@y.test", "s", ""), "mailto:a@b.test%3Fcc%3Dx@y.test?subject=s&body=");
}

/// The tools with an SMTP server of their own on loopback, which offers STARTTLS.
class DebugToolsMailTest : public DebugToolsTest {
protected:
    RootSettings settings() const override { return withServer(sink.host(), sink.port(), sink.caFile()); }
    SmtpSink sink{true};
};

TEST_F(DebugToolsMailTest, MailsTheZippedLogAndAScreenshotWithoutTheMailButtonsOverAnEncryptedLink) {
    // The screenshot is drawn on the GPU.
    const std::unique_ptr<Window> window = openHiddenWindow(64, 64);
    ASSERT_TRUE(window) << "no GL context";

    DebugTools::updateDebugMode({"console=enabled"});
    tools->start();
    const Rect mailButton = tools->mailButton()->bounds(stage.get());
    const Rect consoleButton = tools->consoleButton()->bounds(stage.get());
    tap(*tools->mailScreenButton());
    EXPECT_FALSE(logged("Logs sent by email:")) << "not before the server has taken it";
    awaitMailOutcome();
    EXPECT_TRUE(logged("Logs sent by email:developers@rezavovov.test"));
    EXPECT_TRUE(browser.opened.empty());

    const auto mail = sink.mail();
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->plainCommands.back(), "STARTTLS");
    EXPECT_EQ(mail->mailFrom, "<developers@rezavovov.test>");
    EXPECT_EQ(mail->recipients, std::vector<std::string>{"<developers@rezavovov.test>"});
    EXPECT_EQ(mail->envelope.header("From"), "<developers@rezavovov.test>");
    EXPECT_EQ(mail->envelope.header("Reply-To"), "<developers@rezavovov.test>");
    EXPECT_EQ(mail->envelope.header("To"), "\"Rezavovov developers\" <developers@rezavovov.test>");
    const std::string subject = mail->envelope.header("Subject");
    ASSERT_TRUE(subject.starts_with("AUTO_LOGS ")) << subject;
    EXPECT_NE(mail->envelope.header("Content-Type").find("multipart/mixed"), std::string::npos);
    ASSERT_EQ(mail->parts.size(), 3u);

    // The stamps come from one moment: "dd.mm.yyyy hh:mm:ss mmm" and "dd_mm_yyyy__ hh_mm_ss_mmm".
    std::string stamp = subject.substr(10);
    std::replace(stamp.begin(), stamp.end(), '.', '_');
    std::replace(stamp.begin(), stamp.end(), ':', '_');
    stamp.insert(10, "__");
    stamp[21] = '_';
    const SmtpSink::Part& zip = mail->parts[0];
    EXPECT_EQ(zip.parameter("Content-Type", "name"), "log_" + stamp + ".zip");
    EXPECT_EQ(zip.parameter("Content-Disposition", "filename"), "log_" + stamp + ".zip");
    const auto [entry, content] = onlyZipEntry(zip.body);
    EXPECT_EQ(entry, "log_" + stamp + ".txt");
    EXPECT_NE(content.find("intent arguments"), std::string::npos);

    const SmtpSink::Part& shot = mail->parts[1];
    EXPECT_EQ(shot.parameter("Content-Disposition", "filename"), "screenshot.jpeg");
    EXPECT_NE(shot.header("Content-Type").find("image/jpeg"), std::string::npos);
    const auto picture = ImageCodec::decode(std::span(reinterpret_cast<const std::uint8_t*>(shot.body.data()), shot.body.size()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 1920);
    EXPECT_EQ(picture->height(), 1080);
    const auto at = [&](const Rect& r) {
        return picture->pixel(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2));
    };
    EXPECT_GT(at(consoleButton).g, 80) << "the console button is on the picture";
    EXPECT_LT(at(mailButton).g, 40) << "the mail buttons are not";

    const std::string& text = mail->parts[2].body;
    EXPECT_TRUE(text.starts_with("This message contain rezavovov log file. \nSee attachment...\n\nuserId: u-7\nUser name: Zoë\n"))
        << text;
    for (const std::string line :
         {"\nos:", "\ncpu:", "\nlang:", "\nlocalFileReadDisable:false\n", "\nmanufacturer:", "\ndpi:96\n",
          "\nresolution:1920x1080\n", "\nruntimeVersion:Mesa test driver\n", "\nplayerType:Desktop\n", "\nfreeMemory:"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    EXPECT_TRUE(text.ends_with("\n"));
}

/// The tools with a plain SMTP server that offers no encryption.
class DebugToolsPlainMailTest : public DebugToolsTest {
protected:
    RootSettings settings() const override { return withServer(sink.host(), sink.port()); }
    SmtpSink sink{false};
};

TEST_F(DebugToolsPlainMailTest, TheMailButtonSendsTheZipAndTheReportOnly) {
    DebugTools::updateDebugMode({"console=enabled"});
    tools->start();
    tap(*tools->mailButton());
    awaitMailOutcome();
    const auto mail = sink.mail();
    ASSERT_TRUE(mail);
    ASSERT_EQ(mail->parts.size(), 2u);
    EXPECT_TRUE(mail->parts[0].parameter("Content-Type", "name").ends_with(".zip"));
    EXPECT_TRUE(mail->parts[1].body.starts_with("This message contain rezavovov log file."));
}

/// The tools with a mail server that is not there.
class DebugToolsNoServerTest : public DebugToolsTest {
protected:
    RootSettings settings() const override { return withServer("127.0.0.1", closedLoopbackPort()); }
};

TEST_F(DebugToolsNoServerTest, AMailThatFailsLaterStillReachesTheMailProgram) {
    DebugTools::updateDebugMode({"console=enabled"});
    tools->start();
    tap(*tools->mailButton());
    EXPECT_TRUE(browser.opened.empty()) << "the failure comes from the server, later";
    awaitMailOutcome();
    EXPECT_FALSE(logged("Logs sent by email:"));
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_TRUE(browser.opened[0].starts_with("mailto:developers@rezavovov.test?subject=AUTO_LOGS%20"));
    EXPECT_TRUE(logged("There is a some problem to send logs by email:"));
}

/// A phone whose model names its maker "samsung".
class DebugToolsOnSamsungTest : public DebugToolsTest {
protected:
    void wire() override {
        std::ofstream(folder / "build.prop") << "ro.product.brand=samsung\nro.product.model=SM-G930F\n";
        RuntimeFacts facts;
        facts.width = 1920;
        facts.height = 1080;
        facts.dpi = 96;
        facts.osText = "Linux 3.18.14";
        facts.buildPropertiesFile = folder / "build.prop";
        // The same place the container was given: only its contents change before it starts.
        environment.emplace(facts, console);
        DebugToolsTest::wire();
    }
};

TEST_F(DebugToolsOnSamsungTest, TheMailProgramGetsAShortBodyAndTheLogStaysOnTheClipboard) {
    ASSERT_EQ(environment->deviceType(), "samsung SM-G930F");
    DebugTools::updateDebugMode({"console=enabled"});
    tools->start();
    tap(*tools->mailButton());
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_TRUE(browser.opened[0].ends_with("&body=Please%20paste%20logs%20manually...%0A")) << browser.opened[0];
    ASSERT_TRUE(app.clipboardText());
    EXPECT_NE(app.clipboardText()->find("intent arguments"), std::string::npos);
}

}  // namespace
}  // namespace rez::test
