/*
 * Checks how a particle preset's XML becomes a ParticleConfig. One test reads sparks.pex unchanged
 * and expects its values without a single warning. The other takes the same text, spoils one
 * element at a time and expects a default or a limit plus a warning. Both depend on readPreset()
 * finding the file, and on a LogCapture that exists before the parsing starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/particles/ParticleConfig.hpp"
#include "support/LogCapture.hpp"

namespace rez::test {
namespace {

// Looks below REZ_SOURCE_DIR, or below the working directory when that is unset. A file that
// cannot be opened gives an empty string and no error, so callers have to check for it.
std::string readPreset(const std::string& name) {
    const char* root = std::getenv("REZ_SOURCE_DIR");
    std::ifstream file(std::string(root != nullptr ? root : ".") + "/tests/engine/particles/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ParticleConfig, APresetGivesEveryValueWithItsVariance) {
    LogCapture log;
    const std::string xml = readPreset("sparks.pex");
    ASSERT_FALSE(xml.empty());
    const ParticleConfig config = ParticleConfig::fromPreset(xml, "sparks");

    EXPECT_TRUE(log.lines().empty()) << log.all();
    EXPECT_EQ(config.sourcePositionVariance, (Point{40, 4}));
    EXPECT_FLOAT_EQ(config.speed.value, 120);
    EXPECT_FLOAT_EQ(config.speed.variance, 30);
    EXPECT_FLOAT_EQ(config.lifespan.value, 1.5f);
    EXPECT_FLOAT_EQ(config.lifespan.variance, 0.25f);
    EXPECT_FLOAT_EQ(config.angle.value, -90);
    EXPECT_EQ(config.gravity, (Point{0, 60}));
    EXPECT_FLOAT_EQ(config.radialAcceleration.variance, 1);
    EXPECT_FLOAT_EQ(config.tangentialAcceleration.value, 2);
    EXPECT_FLOAT_EQ(config.startColor.value.g, 0.5f);
    EXPECT_FLOAT_EQ(config.startColor.variance.g, 0.1f);
    EXPECT_FLOAT_EQ(config.finishColor.value.a, 0);
    EXPECT_FLOAT_EQ(config.finishColor.variance.b, 0.27f);
    EXPECT_EQ(config.maxParticles, 40);
    EXPECT_FLOAT_EQ(config.startSize.variance, 6);
    EXPECT_FLOAT_EQ(config.finishSize.variance, 2) << "read whatever the case of the element's name";
    EXPECT_DOUBLE_EQ(config.duration, 2);
    EXPECT_FLOAT_EQ(config.rotationStart.variance, 180);
    EXPECT_FLOAT_EQ(config.rotationEnd.value, 90);
    EXPECT_FLOAT_EQ(config.fadeInShare, 0.1f);
    EXPECT_FLOAT_EQ(config.fadeOutShare, 0.15f);
    EXPECT_EQ(config.blendMode(), BlendMode::Add) << "source alpha, one";
    // The rate is the most alive divided by the mean lifespan: 40 / 1.5 is about 26.7 births a
    // second. The lifespan's variance of 0.25 plays no part in it.
    EXPECT_FLOAT_EQ(config.emissionRate(), 40 / 1.5f);
}

TEST(ParticleConfig, BadValuesAreWarnedAboutAndKeepTheirDefaults) {
    const ParticleConfig defaults;
    struct Case {
        const char* what;
        std::string xml;
        const char* warning;
    };
    const std::string good = readPreset("sparks.pex");
    // Swaps the first occurrence of `from` only. `from` must match the preset character for
    // character: if it is absent, find() gives npos and replace() throws std::out_of_range.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::vector<Case> cases = {
        {"a value that is no number", replaced(R"(<speed value="120.00"/>)", R"(<speed value="fast"/>)"), "speed value"},
        {"a number with trailing text", replaced(R"(<speed value="120.00"/>)", R"(<speed value="120px"/>)"), "speed value"},
        {"a missing element", replaced(R"(<speed value="120.00"/>)", ""), "no speed"},
        {"a missing attribute", replaced(R"(<speed value="120.00"/>)", "<speed/>"), "speed value"},
        {"not a preset at all", "<particleEmitterConfig><speed", "not a particle preset"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that a warning from an earlier case cannot satisfy this
        // one.
        LogCapture log;
        const ParticleConfig config = ParticleConfig::fromPreset(c.xml, "broken");
        EXPECT_FLOAT_EQ(config.speed.value, defaults.speed.value) << c.what;
        EXPECT_TRUE(log.contains(c.warning) && log.contains("broken")) << c.what;
    }

    // A count beyond what an int holds is no whole number; one beyond what an emitter holds is cut to the most.
    const struct {
        const char* value;
        int maxParticles;
        const char* warning;
    } counts[] = {{"1e20", defaults.maxParticles, "maxParticles is not a whole number"},
                  {"-3e9", defaults.maxParticles, "maxParticles is not a whole number"},
                  {"2000000000", ParticleConfig::MAX_PARTICLES, "is above"}};
    // 1e20 and -3e9 lie outside a 32-bit int, so the default stays. 2000000000 is below
    // 2147483647, so it is read as a number and only then cut to MAX_PARTICLES.
    for (const auto& c : counts) {
        LogCapture log;
        const std::string xml =
            replaced(R"(<maxParticles value="40"/>)", std::string(R"(<maxParticles value=")") + c.value + "\"/>");
        EXPECT_EQ(ParticleConfig::fromPreset(xml, "broken").maxParticles, c.maxParticles) << c.value;
        EXPECT_TRUE(log.contains(c.warning)) << c.value;
    }

    LogCapture log;
    const ParticleConfig odd = ParticleConfig::fromPreset(
        replaced(R"(<blendFuncDestination value="1"/>)", R"(<blendFuncDestination value="772"/>)"), "odd");
    // Only the destination factor was changed. A pair of factors that matches no mode falls back
    // to Normal, and the log is read after blendMode() so that the warning may come from either
    // step.
    EXPECT_EQ(odd.blendMode(), BlendMode::Normal);
    EXPECT_TRUE(log.contains("no blend mode"));
}

}  // namespace
}  // namespace rez::test
