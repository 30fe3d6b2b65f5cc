#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/FramePump.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/utils/common/logging/ILogger.hpp"

namespace rez {

class DeviceFacts;
class EnvironmentUtil;
class EventDispatcher;
class FrameClock;
class IAssetsManager;
class IBrowser;
class IDebugConsole;
class IMatchContext;
class IViewLayers;
class MailSender;
class NativeApp;
class Scale3ZoneButton;
class Stage;
class StatsDisplay;
class TextureAtlas;
class UiFactory;
struct DebugPermission;
struct MailMessage;
struct MailResult;
struct MailSettings;
struct RootSettings;

/// The testers' tools of the application controller: three buttons at the bottom right of the screen that
/// open the in-app console, mail the log, or mail the log with a screenshot, and the statistics panel (frame
/// rate and memory). Off at start; a launch argument or the first debug permission of the run switches them
/// on, for the rest of the run. Registered by its type; the application controller starts it, and the
/// frame loop polls the mail it sends.
class DebugTools final : public Wireable, public FramePump {
public:
    static constexpr std::string_view DEBUG_MODE_TOKEN = "console=enabled";
    static constexpr std::string_view BUTTONS_VIEW_TOKEN = "consoleBtn";
    static constexpr std::string_view SUBJECT_PREFIX = "AUTO_LOGS ";
    static constexpr int BUTTON_WIDTH = 100;
    static constexpr float BUTTON_SCALE = 0.5f;
    static constexpr int SCREENSHOT_QUALITY = 85;
    /// How long the mail buttons stay hidden after a mail has been started.
    static constexpr WallClock::Milliseconds MAIL_PAUSE_MS = 2000;

    DebugTools(IDebugConsole& console, const RootSettings& settings);
    ~DebugTools() override;

    /// Looks for "console=enabled" in the launch arguments, at start and on every later launch notice:
    /// switches the tools on at once when they have started, or has `start` do it.
    static void updateDebugMode(const std::vector<std::string>& arguments);

    /// Switches the tools on if a launch argument asked for them, else waits for the first debug permission.
    void start();
    bool debugModeOn() const { return _debugModeOn; }

    /// The three buttons, once built.
    Scale3ZoneButton* consoleButton() const { return _consoleButton.get(); }
    Scale3ZoneButton* mailButton() const { return _mailButton.get(); }
    Scale3ZoneButton* mailScreenButton() const { return _mailScreenButton.get(); }

    void poll() override;
    bool busy() const override;
    /// Blocks up to `timeoutMs` until a mail under way has something to do: for runs without a frame loop.
    void waitForActivity(int timeoutMs);

    /// "mailto:" and the mailbox, with the subject and body as percent-encoded fields; opening it runs nothing.
    static std::string mailtoAddress(const std::string& mailbox, const std::string& subject, const std::string& body);

private:
    void onDebugPermissionAffected(const DebugPermission& permission);
    void turnOnDebugMode();
    void showStatistics();
    void addButtons();
    std::shared_ptr<Scale3ZoneButton> addButton(const TextureAtlas& atlas, std::string_view label, double rightOffset);
    void onConsole();
    void onMail() { sendLogsToMail(false); }
    void onMailScreen() { sendLogsToMail(true); }
    void sendLogsToMail(bool withScreenshot);
    MailMessage buildMessage(const std::string& log, WallClock::Milliseconds now, bool withScreenshot);
    std::vector<std::uint8_t> screenshot();
    std::string systemReport() const;
    bool mailConfigured() const;
    MailSettings mailSettings() const;
    void onMailSent(const MailResult& result, const std::string& log);
    void openMailClient(const std::string& log, const std::string& reason);
    void setMailButtonsVisible(bool visible);

    IDebugConsole& _console;
    std::string _appVersion;
    std::string _assetsVersion;
    std::string _runtimeVersion;
    std::string _mailbox;
    std::string _mailboxName;
    std::string _smtpHost;
    int _smtpPort;
    std::string _caFile;

    bool _debugModeOn = false;
    bool _consoleShown = false;
    std::unique_ptr<UiFactory> _uiFactory;
    std::shared_ptr<StatsDisplay> _statistics;
    std::shared_ptr<Scale3ZoneButton> _mailScreenButton;
    std::shared_ptr<Scale3ZoneButton> _mailButton;
    std::shared_ptr<Scale3ZoneButton> _consoleButton;
    /// Made with the first mail; each mail opens a connection of its own and closes it.
    std::unique_ptr<MailSender> _sender;
    std::shared_ptr<ILogger> _log;

    // Filled in the source file, where the types are whole.
    Inject<EventDispatcher> _events;
    Inject<FrameClock> _frames;
    Inject<WallClock> _clock;
    Inject<Stage> _stage;
    Inject<NativeApp> _app;
    Inject<DeviceFacts> _device;
    Inject<IViewLayers> _layers;
    Inject<IAssetsManager> _assets;
    Inject<IBrowser> _browser;
    Inject<EnvironmentUtil> _environment;
    Inject<IMatchContext> _match;

    static inline bool _forced = false;
    static inline DebugTools* _started = nullptr;
};

}  // namespace rez
