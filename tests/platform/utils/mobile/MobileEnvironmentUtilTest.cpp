/*
 * Feeds made-up RuntimeFacts to MobileEnvironmentUtil and checks what it derives: the art density,
 * the kind of device, the scale factors and the system's name and version. Tables cover the screen
 * and system cases, with a recorder standing in for the console. The last test wires the component
 * into a container, reads it as other components would and sends it debug permissions. The scale
 * factor is also kept in the static EnvironmentUtil::SF, which outlives any one object.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/storage/FileIo.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/support/ConsoleRecorder.hpp"
#include "platform/utils/mobile/MobileEnvironmentUtil.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

constexpr auto EXTENDED = MobileEnvironmentUtil::BASELINE_EXTENDED;
constexpr auto CONSTRAINED = MobileEnvironmentUtil::BASELINE_CONSTRAINED;

// Fields not set here keep their defaults; a test that needs others changes the returned facts
// before building the environment.
RuntimeFacts screen(int width, int height, double dpi, std::string_view profile = EXTENDED) {
    RuntimeFacts facts;
    facts.width = width;
    facts.height = height;
    facts.dpi = dpi;
    facts.osText = "iPhone OS 9.2.1 iPhone8,1";
    facts.profile = profile;
    return facts;
}

TEST(MobileEnvironmentUtil, PicksTheBucketForEachScreen) {
    // Most scaled rows relate the width to art 960 wide: 1136 gives a scaleFactor of 1136/960 and
    // an assetsScaleFactor of 960/1136. For xhdpi the art is 1920 wide, so 1280 gives 2*1280/1920,
    // about 1.33, and 1920/1280, or 1.5. The constrained profile falls back to hdpi, and the
    // second value becomes 960/1280, or 0.75. Size alone does not decide: 1024x768 is a tablet at
    // 132 DPI and a phone at 264.
    const struct {
        int width, height;
        double dpi;
        std::string_view profile, density, envType;
        double scaleFactor, assetsScaleFactor;
    } cases[] = {
        {480, 320, 163, EXTENDED, "mdpi", "phone", 1, 1},
        {400, 240, 160, EXTENDED, "mdpi", "phone", 480.0 / 400, 480.0 / 400},
        {800, 480, 240, EXTENDED, "hdpi", "phone", 800.0 / 960, 960.0 / 800},
        {960, 640, 326, EXTENDED, "hdpi", "phone", 1, 1},
        {1136, 640, 326, EXTENDED, "hdpi", "phone", 1136.0 / 960, 960.0 / 1136},
        {900, 600, 160, EXTENDED, "hdpi", "tablet", 900.0 / 960, 960.0 / 900},
        {1024, 768, 132, EXTENDED, "hdpi", "tablet", 1, 1},
        {1024, 768, 264, EXTENDED, "xhdpi", "phone", 2 * 1024.0 / 1920, 1920.0 / 1024},
        {1280, 720, 320, EXTENDED, "xhdpi", "phone", 2 * 1280.0 / 1920, 1920.0 / 1280},
        {1280, 720, 320, CONSTRAINED, "hdpi", "phone", 2 * 1280.0 / 1920, 960.0 / 1280},
        {1920, 1080, 400, CONSTRAINED, "hdpi", "phone", 2, 960.0 / 1920},
        {2048, 1536, 264, EXTENDED, "xhdpi", "tablet", 2 * 2048.0 / 1920, 1920.0 / 2048},
        {1280, 800, 213, EXTENDED, "xhdpi", "tablet", 2 * 1280.0 / 1920, 1920.0 / 1280},
        {1280, 720, 96, EXTENDED, "xhdpi", "tablet", 2 * 1280.0 / 1920, 1920.0 / 1280},
        // Exactly 72 DPI takes the large tablet art whatever the size and the profile.
        {1280, 720, 72, CONSTRAINED, "xhdpi", "tablet", 2 * 1280.0 / 1920, 1920.0 / 1280},
        {800, 480, 72, EXTENDED, "xhdpi", "tablet", 2 * 800.0 / 1920, 1920.0 / 800},
        // Sizes that fit no bucket, and portrait displays, keep the defaults at the art's own scale.
        {854, 480, 240, EXTENDED, "hdpi", "web", 1, 1},
        {800, 600, 132, EXTENDED, "hdpi", "web", 1, 1},
        {720, 1280, 320, EXTENDED, "hdpi", "web", 1, 1},
        {768, 1024, 72, EXTENDED, "hdpi", "web", 1, 1},
        {800, 800, 240, EXTENDED, "hdpi", "web", 1, 1},
    };
    test::ConsoleRecorder console;
    for (const auto& c : cases) {
        const MobileEnvironmentUtil environment(screen(c.width, c.height, c.dpi, c.profile), console);
        // Names the row in a failure message, because all the rows share the same checks.
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.dpi) +
                                  " " + std::string(c.profile);
        EXPECT_EQ(environment.density(), c.density) << label;
        EXPECT_EQ(environment.envType(), c.envType) << label;
        EXPECT_DOUBLE_EQ(environment.scaleFactor(), c.scaleFactor) << label;
        EXPECT_DOUBLE_EQ(environment.assetsScaleFactor(), c.assetsScaleFactor) << label;
        // There are just two screen classes here, so the default type "web" is reported as
        // "phone".
        EXPECT_EQ(environment.screenClass(), c.envType == "tablet" ? "tablet" : "phone") << label;
        // A square display such as 800x800 counts as portrait, which is why it gets the default
        // values.
        EXPECT_EQ(environment.isPortrait(), c.width <= c.height) << label;
    }
}

TEST(MobileEnvironmentUtil, TheStaticScaleFollowsLandscapeDisplaysOnly) {
    test::ConsoleRecorder console;
    // The landscape object must come first: it sets the static scale that the portrait one is then
    // shown not to touch.
    const MobileEnvironmentUtil landscape(screen(800, 480, 240), console);
    EXPECT_DOUBLE_EQ(EnvironmentUtil::SF, 800.0 / 960);
    const MobileEnvironmentUtil portrait(screen(480, 800, 240), console);
    EXPECT_DOUBLE_EQ(EnvironmentUtil::SF, 800.0 / 960) << "a portrait display leaves it alone";
    // The line starts with a space because the driver text in front of it is empty in these facts.
    EXPECT_EQ(console.lines, (std::vector<std::string>{" DPI: 240 w: 800 h: 480", " DPI: 240 w: 480 h: 800"}));
}

TEST(MobileEnvironmentUtil, ReadsTheSystemAndTheModel) {
    test::TempFolder folder;
    const auto properties = folder / "build.prop";
    // A missing buildProperties means that no file exists. The model value ends at its second
    // equals sign, giving SM-G900F, and the line holding a # does not replace it. Brand and model
    // are joined by a space, which remains when the brand is absent, hence " Pixel". That row also
    // names no system or release, so both stay empty. The missing file is noted for the Linux text
    // but not for "Android 7.0".
    const struct {
        std::string_view osText;
        std::optional<std::string_view> buildProperties;
        std::string_view deviceOs, deviceOsVersion, deviceType, androidString;
    } cases[] = {
        {"Windows 10", std::nullopt, "Windows", "10", "PC", "is not set"},
        {"Mac 10.9", std::nullopt, "Mac", "10.9", "MAC", "is not set"},
        {"iPhone OS 9.2.1 iPhone8,1", std::nullopt, "iOs", "9.2.1", "iPhone8", "is not set"},
        {"iPhone OS 10.0 iPad", std::nullopt, "iOs", "10.0", "iPad", "is not set"},
        {"Android 7.0", std::nullopt, "Android", "", "", "is not set"},
        {"Linux 3.4.0-perf",
         "# written by the vendor\r\n"
         "ro.product.brand=samsung\r\n"
         "ro.product.model=SM-G900F=rev2\n"
         "ro.product.model=ignored # because of the comment\n"
         "net.bt.name=Android\n"
         "\n"
         "ro.build.version.release=6.0.1\n",
         "Android", "6.0.1", "samsung SM-G900F", "is not set"},
        {"Linux 3.4.0-perf", "ro.product.model=Pixel\n", "", "", " Pixel", "is not set"},
        {"Linux 6.1.0-13-amd64", std::nullopt, "", "", "", "File doesn't exist!"},
    };
    test::ConsoleRecorder console;
    for (const auto& c : cases) {
        // Clears the file of the row before, or a row without properties would read its
        // neighbour's.
        FileIo::remove(properties);
        if (c.buildProperties) FileIo::writeAtomic(properties, *c.buildProperties);
        RuntimeFacts facts = screen(1280, 720, 320);
        facts.osText = c.osText;
        // Set for every row, so that it is the file's absence, not an empty path, that the last
        // row tests.
        facts.buildPropertiesFile = properties;
        const MobileEnvironmentUtil environment(facts, console);
        EXPECT_EQ(environment.deviceOs(), c.deviceOs) << c.osText;
        EXPECT_EQ(environment.deviceOsVersion(), c.deviceOsVersion) << c.osText;
        EXPECT_EQ(environment.deviceType(), c.deviceType) << c.osText;
        EXPECT_EQ(environment.androidString(), c.androidString) << c.osText;
    }
}

/// Reads the environment the way other components do.
class EnvironmentReader final : public Wireable {
public:
    // The getters named here belong to EnvironmentUtil, although the component registered as
    // "Environment" is a MobileEnvironmentUtil.
    Bound<double> scaleFactor{this, "Environment", &EnvironmentUtil::scaleFactor};
    Bound<std::string> envType{this, "Environment", &EnvironmentUtil::envType};
    Bound<std::string> lang{this, "I18n", &I18nManager::lang};
    // Gives access to the component itself, for values that are not bound one by one.
    Inject<MobileEnvironmentUtil> environment{this, "Environment"};
};

TEST(MobileEnvironmentUtil, IsWiredAndShowsTheConsoleOnlyIfTheFirstPermissionSaysSo) {
    // Both rounds build everything anew, because an environment that has heard its first
    // permission ignores the later ones.
    for (const bool firstSays : {false, true}) {
        EventDispatcher events;
        FrameClock clock;
        WiringContainer container(events, clock);
        test::ConsoleRecorder console;
        RuntimeFacts facts = screen(1136, 640, 326);
        facts.driverInfo = "OpenGL ES 2.0 llvmpipe";
        MobileEnvironmentUtil environment(facts, console);
        I18nManager i18n;
        EnvironmentReader reader;
        container.add("Environment", environment);
        container.add("I18n", i18n);
        container.add("Reader", reader);
        // Bound and injected members are read only after this call has wired them.
        container.start();

        EXPECT_DOUBLE_EQ(*reader.scaleFactor, 1136.0 / 960);
        EXPECT_EQ(*reader.envType, "phone");
        EXPECT_EQ(*reader.lang, "en");
        EXPECT_EQ(reader.environment->assetsScaleFactor(), 960.0 / 1136) << "read from the component itself";
        // Wiring adds no console output: the one line holds the driver text and the screen facts.
        EXPECT_EQ(console.lines, std::vector<std::string>{"OpenGL ES 2.0 llvmpipe DPI: 326 w: 1136 h: 640"});

        // The first event decides. After false the two later grants change nothing and shown stays
        // 0; after true they do not show the console again, so shown is 1 and not 3.
        events.dispatch(PlatformEvent::ON_DEBUG_PERMISSION_AFFECTED, DebugPermission{firstSays});
        events.dispatch(PlatformEvent::ON_DEBUG_PERMISSION_AFFECTED, DebugPermission{true});
        events.dispatch(PlatformEvent::ON_DEBUG_PERMISSION_AFFECTED, DebugPermission{true});
        EXPECT_EQ(console.shown, firstSays ? 1 : 0) << "only the first permission is heard";
    }
}

}  // namespace
}  // namespace rez
