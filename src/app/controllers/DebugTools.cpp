/*
 * Puts a statistics display and three buttons on the stage, for showing the console and mailing
 * the log with or without a screenshot. Debug mode comes from a launch argument or from the first
 * permission event; the shared _started and _forced let the argument arrive before or after start.
 * A mail request copies the log to the clipboard, builds a message and hands it to the sender, and
 * any failure on the way ends in the system's mail program. Sending goes on after the request
 * returns, driven through poll.
 */
#include "app/controllers/DebugTools.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "app/RootServices.hpp"
#include "app/views/common/UiFactory.hpp"
#include "engine/app/NativeApp.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/codec/ZipWriter.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/StatsDisplay.hpp"
#include "engine/image/ImageCodec.hpp"
#include "engine/net/MailSender.hpp"
#include "engine/render/Renderer.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/IViewLayers.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/utils/common/IBrowser.hpp"
#include "platform/utils/common/IDebugConsole.hpp"
#include "platform/utils/common/TimeFormatUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

namespace {

// How far left of the screen's right edge each button's right side stands, in design pixels.
constexpr double MAIL_SCREEN_OFFSET = 190;
// The offsets 190, 260 and 330 lie 70 apart, so a button drawn wider than 70 design pixels would
// overlap its neighbour.
constexpr double MAIL_OFFSET = 260;
constexpr double CONSOLE_OFFSET = 330;
// A few phones' mail programs cannot take a long body: the log waits on the clipboard instead.
constexpr std::string_view SHORT_BODY_DEVICE = "samsung";
constexpr std::string_view SHORT_BODY = "Please paste logs manually...\n";
// This build runs as a program of its own on the desktop, and nothing keeps it from reading local files.
constexpr std::string_view RUNTIME_TYPE = "Desktop";
constexpr std::string_view LOCAL_FILE_READ_DISABLED = "false";

// Underscores replace the formatter's own separators so that the stamp can be part of a file name;
// subjectStamp keeps the defaults for people to read.
std::string fileStamp(WallClock::Milliseconds now) {
    return TimeFormatUtil::dateToDDMMYYYY_HHMMSSmmm(now, "_", "_", "__", "_", "_", "_");
}

std::string subjectStamp(WallClock::Milliseconds now) { return TimeFormatUtil::dateToDDMMYYYY_HHMMSSmmm(now); }

// Works byte by byte: letters, digits, "-._~" and the characters in keep pass unchanged, and other
// bytes become a percent sign with two hex digits. A space (0x20) gives "%20", and a two-byte
// UTF-8 character gives two such groups.
std::string percentEncoded(std::string_view text, std::string_view keep) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative, which isalnum does not accept and
        // which would index HEX out of range.
        const auto code = static_cast<unsigned char>(c);
        if (std::isalnum(code) != 0 || std::string_view("-._~").find(c) != std::string_view::npos ||
            keep.find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            // The high four bits come first: '/' is 0x2F, so HEX[2] and HEX[15] give "2F".
            out += HEX[code >> 4];
            out += HEX[code & 0xF];
        }
    }
    return out;
}

// Only text is lowered, on its own copy, so part must be passed in lower case: "Samsung X"
// contains "samsung", but nothing ever contains "SAMSUNG".
bool containsIgnoringCase(std::string text, std::string_view part) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.find(part) != std::string::npos;
}

}  // namespace

DebugTools::DebugTools(IDebugConsole& console, const RootSettings& settings)
    : _console(console),
      _appVersion(settings.appVersion),
      _assetsVersion(settings.assetsVersion),
      _runtimeVersion(settings.driverInfo),
      _mailbox(settings.debugMailbox),
      _mailboxName(settings.debugMailboxName),
      _smtpHost(settings.debugSmtpHost),
      _smtpPort(settings.debugSmtpPort),
      _caFile(settings.debugSmtpCaFile),
      _log(Logging::getLogger<DebugTools>()),
      _events(this),
      _frames(this),
      _clock(this),
      _stage(this),
      _app(this),
      _device(this),
      _layers(this),
      _assets(this, "AssetsManager"),
      _browser(this),
      _environment(this, "Environment"),
      _match(this, "MatchManager") {}

DebugTools::~DebugTools() {
    // The switch lives as long as the run, and the run ends with its tools.
    if (_started == this) {
        _started = nullptr;
        _forced = false;
    }
    for (const auto& button : {_consoleButton, _mailButton, _mailScreenButton}) {
        // A button is null when the atlas never came and addButtons stopped early.
        if (button) button->removeFromParent(true);
    }
    if (_statistics) _statistics->removeFromParent(true);
}

// Can run before an instance has started: the wish is then kept in _forced until start reads it.
// Arguments without the token change nothing, so a later call cannot withdraw an earlier wish.
void DebugTools::updateDebugMode(const std::vector<std::string>& arguments) {
    Logging::getLogger<DebugTools>()->info("intent arguments " + nlohmann::json(arguments).dump());
    // The token may stand anywhere inside an argument, not only as the whole of it.
    const bool asked = std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
        return argument.find(DEBUG_MODE_TOKEN) != std::string::npos;
    });
    if (!asked) return;
    if (_started != nullptr) {
        _started->turnOnDebugMode();
    } else {
        _forced = true;
    }
}

// A forced start does not listen for the permission at all, so a reply without debug rights has no
// effect on it.
void DebugTools::start() {
    _started = this;
    if (_forced) {
        turnOnDebugMode();
    } else {
        _events->listen(this, PlatformEvent::ON_DEBUG_PERMISSION_AFFECTED, &DebugTools::onDebugPermissionAffected);
    }
}

void DebugTools::onDebugPermissionAffected(const DebugPermission& permission) {
    // Only the first word after start-up counts: a later login reply cannot switch the tools on or off.
    _events->unlisten(this, PlatformEvent::ON_DEBUG_PERMISSION_AFFECTED, &DebugTools::onDebugPermissionAffected);
    if (permission.isDebug) turnOnDebugMode();
}

// Works once per instance; the flag is never cleared, and later calls return at once.
void DebugTools::turnOnDebugMode() {
    if (_debugModeOn) return;
    _debugModeOn = true;
    showStatistics();
    addButtons();
}

void DebugTools::showStatistics() {
    // Reached from both turnOnDebugMode and addButtons; the test keeps it to a single display.
    if (!_statistics) _statistics = StatsDisplay::showOn(*_stage, *_frames);
}

// Called directly and again as the handler of the assets event. It first removes its own
// registration and adds it back only while the atlas is still missing, so at most one is pending.
void DebugTools::addButtons() {
    _events->unlisten(this, AppEvent::EMBEDDED_ASSETS_INITIALIZED, &DebugTools::addButtons);
    // The console button is created last, so its presence means that all three exist.
    if (_consoleButton) return;
    const std::shared_ptr<TextureAtlas> atlas = _assets->getTextureAtlas(AtlasEnum::NO_NETWORK_POPUP_TOKEN);
    if (!atlas) {
        _events->listen(this, AppEvent::EMBEDDED_ASSETS_INITIALIZED, &DebugTools::addButtons);
        return;
    }
    showStatistics();
    _uiFactory = std::make_unique<UiFactory>(std::string(BUTTONS_VIEW_TOKEN), &*_assets);
    _mailScreenButton = addButton(*atlas, "mail screen", MAIL_SCREEN_OFFSET);
    _mailButton = addButton(*atlas, "mail", MAIL_OFFSET);
    _consoleButton = addButton(*atlas, "console", CONSOLE_OFFSET);
    _mailScreenButton->listen(this, ButtonEvents::TRIGGERED, &DebugTools::onMailScreen);
    _mailButton->listen(this, ButtonEvents::TRIGGERED, &DebugTools::onMail);
    _consoleButton->listen(this, ButtonEvents::TRIGGERED, &DebugTools::onConsole);
}

std::shared_ptr<Scale3ZoneButton> DebugTools::addButton(const TextureAtlas& atlas, std::string_view label, double rightOffset) {
    const double sf = _environment->scaleFactor();
    std::shared_ptr<Scale3ZoneButton> button = _uiFactory->createGreenBrickButton(atlas, label, BUTTON_WIDTH, sf);
    _layers->addView(button, ViewLayer::ERROR_LAYER);
    // Measured in the button's own coordinates, before scaling; the pivot then goes to the centre,
    // and setPosition below places that centre.
    const Rect own = button->bounds(button.get());
    button->setPivot(own.x + own.width / 2, own.y + own.height / 2);
    button->setScale(BUTTON_SCALE);
    const auto width = static_cast<double>(own.width * BUTTON_SCALE);
    const auto height = static_cast<double>(own.height * BUTTON_SCALE);
    // The offset is scaled here, while the width already contains the factor from the button's
    // creation. With a stage 1000 wide, a drawn width of 60, an offset of 190 and a factor of 1,
    // the centre is at 1000 - 30 - 190 = 780 and the right side at 810, which is 190 from the
    // edge. The lower side rests on the bottom of the stage.
    button->setPosition(static_cast<float>(_stage->stageWidth() - width / 2 - rightOffset * sf),
                        static_cast<float>(_stage->stageHeight() - height / 2));
    return button;
}

// Each press flips _consoleShown. Opening also prints the versions and puts the log on the
// clipboard; closing only hides the console.
void DebugTools::onConsole() {
    if (_consoleShown) {
        _console.hide();
        _consoleShown = false;
        return;
    }
    _console.show();
    _consoleShown = true;
    _console.print("App version:" + _appVersion + " Assets version:" + _assetsVersion);
    _app->setClipboardText(Logging::getLogString());
    _log->info("log copied to clipboard");
}

// Both are needed: the host to connect to, and the mailbox because mailSettings uses it as sender
// and as recipient.
bool DebugTools::mailConfigured() const { return !_smtpHost.empty() && !_mailbox.empty(); }

MailSettings DebugTools::mailSettings() const {
    MailSettings settings;
    settings.serverUrl = "smtp://" + _smtpHost + ":" + std::to_string(_smtpPort);
    settings.from = MailAddress{_mailbox, {}};
    settings.to = {MailAddress{_mailbox, _mailboxName}};
    settings.caFile = _caFile;
    return settings;
}

void DebugTools::sendLogsToMail(bool withScreenshot) {
    // Must come before buildMessage, which draws the stage: hidden buttons stay out of the
    // screenshot and cannot start a second mail meanwhile.
    setMailButtonsVisible(false);
    // One snapshot serves the clipboard, the attachment and the fallback mail, so lines logged
    // from here on are in none of them.
    const std::string log = Logging::getLogString();
    _app->setClipboardText(log);
    const WallClock::Milliseconds now = _clock->epochMs();
    if (!mailConfigured()) {
        openMailClient(log, "no SMTP server or mailbox is set");
    } else {
        // Covers the zipping, the screenshot and the creation of the sender; an exception from any
        // of them leads to the mail program with its text as the reason.
        try {
            MailMessage message = buildMessage(log, now, withScreenshot);
            // Created at the first mail and reused, so the settings are put together once.
            if (!_sender) _sender = std::make_unique<MailSender>(mailSettings());
            // The result comes after this method has returned, so the callback keeps its own copy
            // of the log for the fallback.
            _sender->send(*this, std::move(message), [this, log](const MailResult& result) { onMailSent(result, log); });
        } catch (const std::exception& error) {
            openMailClient(log, error.what());
        }
    }
    // Runs on every path above, and the buttons return after the pause whether or not a result has
    // come.
    _clock->setTimeout(*this, MAIL_PAUSE_MS, [this] { setMailButtonsVisible(true); });
}

// Zip archive and text file inside share one stamp taken from now, so their names differ only in
// the extension. Failures are thrown, and sendLogsToMail catches them.
MailMessage DebugTools::buildMessage(const std::string& log, WallClock::Milliseconds now, bool withScreenshot) {
    const std::string stamp = fileStamp(now);
    ZipWriter zip;
    zip.add("log_" + stamp + ".txt", std::string_view(log));
    const std::optional<std::vector<std::uint8_t>> archive = zip.toBytes();
    if (!archive) throw std::runtime_error("the log could not be zipped");

    MailMessage message;
    message.subject = std::string(SUBJECT_PREFIX) + subjectStamp(now);
    message.parts.push_back(MailPart::attachment("log_" + stamp + ".zip", "application/zip", *archive));
    if (withScreenshot) message.parts.push_back(MailPart::attachment("screenshot.jpeg", "image/jpeg", screenshot()));
    message.parts.push_back(MailPart::text(systemReport()));
    return message;
}

std::vector<std::uint8_t> DebugTools::screenshot() {
    // A renderer of its own, made for the picture: drawing off-screen leaves the frame loop's untouched.
    Renderer renderer;
    const Bitmap frame = _stage->drawToBitmap(renderer);
    std::vector<std::uint8_t> jpeg = ImageCodec::encodeJpeg(frame, SCREENSHOT_QUALITY);
    // Thrown so that no empty picture is attached; the whole message is given up for the mail
    // program, even though the log was already zipped.
    if (jpeg.empty()) throw std::runtime_error("the screenshot could not be encoded");
    return jpeg;
}

std::string DebugTools::systemReport() const {
    const std::shared_ptr<UserAvatar>& profile = _match->userAvatar();
    // The id is known from the login on, before the profile that carries the name has come.
    const std::optional<std::string>& id = _match->userId();
    // An id that is absent and one that is empty both read "none", so the line is there in either
    // case.
    const std::string userId = id && !id->empty() ? *id : "none";
    const std::string userName = profile && !profile->name().empty() ? profile->name() : "none";
    const ScreenFacts& screen = _device->screen();
    std::string report = "This message contain rezavovov log file. \nSee attachment...\n\n";
    // The braced list is a temporary array that the loop keeps alive to its end, so the references
    // to its strings stay valid.
    for (const std::string& line :
         {"userId: " + userId, "User name: " + userName, "os:" + _device->osText(), "cpu:" + _device->architecture(),
          "lang:" + _device->language(), "localFileReadDisable:" + std::string(LOCAL_FILE_READ_DISABLED),
          "manufacturer:" + _device->manufacturer(), "dpi:" + std::to_string(screen.dpi),
          "resolution:" + std::to_string(screen.width) + "x" + std::to_string(screen.height), "runtimeVersion:" + _runtimeVersion,
          "playerType:" + std::string(RUNTIME_TYPE), "freeMemory:" + std::to_string(_device->freeMemoryBytes())}) {
        report += line + "\n";
    }
    return report;
}

// A failed delivery takes the same way as a missing configuration, using the log captured when the
// mail was requested.
void DebugTools::onMailSent(const MailResult& result, const std::string& log) {
    if (result.sent) {
        _log->info("Logs sent by email:" + _mailbox);
    } else {
        openMailClient(log, result.error);
    }
}

// Expects the log to be on the clipboard already, as sendLogsToMail arranges: the short body and
// the warning below both rely on it. The reason goes only to the debug log, not into the mail.
void DebugTools::openMailClient(const std::string& log, const std::string& reason) {
    _log->info("There is a some problem to send logs by email:" + _mailbox + ". Lets try system email client.");
    _log->debug("the mail was not sent: {}", reason);
    const bool shortBody = containsIgnoringCase(_environment->deviceType(), SHORT_BODY_DEVICE);
    // Stamped anew, so after a failed delivery the subject can show a later time than the first
    // message did.
    const std::string subject = std::string(SUBJECT_PREFIX) + subjectStamp(_clock->epochMs());
    if (!_browser->navigateToURL(mailtoAddress(_mailbox, subject, shortBody ? std::string(SHORT_BODY) : log))) {
        _log->warn("the system's mail program could not be opened; the log is on the clipboard");
    }
}

// The "@" stays readable in the mailbox but is encoded in subject and body. Encoding also keeps
// "&" from ending a field early: the subject "a&b" becomes "a%26b".
std::string DebugTools::mailtoAddress(const std::string& mailbox, const std::string& subject, const std::string& body) {
    return "mailto:" + percentEncoded(mailbox, "@") + "?subject=" + percentEncoded(subject, {}) +
           "&body=" + percentEncoded(body, {});
}

void DebugTools::setMailButtonsVisible(bool visible) {
    // The console button is left out and stays usable while a mail is being sent.
    for (const auto& button : {_mailButton, _mailScreenButton}) {
        if (button) button->setVisible(visible);
    }
}

// The sender exists only after a first configured mail; until then there is nothing to drive, and
// busy reports false.
void DebugTools::poll() {
    if (_sender) _sender->poll();
}

bool DebugTools::busy() const { return _sender && _sender->busy(); }

// Returns at once while there is no sender, so a caller cannot count on it to use up the timeout.
void DebugTools::waitForActivity(int timeoutMs) {
    if (_sender) _sender->waitForActivity(timeoutMs);
}

}  // namespace rez
