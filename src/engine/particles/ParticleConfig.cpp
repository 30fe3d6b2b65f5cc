/*
 * Turns the XML of a particle preset into a ParticleConfig and maps its pair of GL blend factors
 * to one of the renderer's blend modes. fromPreset starts from the defaults and lets a
 * PresetReader overwrite them one value at a time, so a bad value costs only itself. Each overload
 * of `read` comes down to the one that fetches a float attribute through `element` and
 * parseNumber. The limits on maxParticles and the blend check run last, on the values that reading
 * has settled.
 */
#include "engine/particles/ParticleConfig.hpp"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/EngineLog.hpp"

namespace rez {

namespace {

constexpr std::string_view LOG_SOURCE = "ParticleConfig";
constexpr int GRAVITY_EMITTER = 0;
// The bounds of an int as floats: the upper one is a power of two, so it is exact and itself out of range.
constexpr float INT_LOWEST = -2147483648.0f;
constexpr float INT_BEYOND = 2147483648.0f;

// Folds only the letters A to Z and compares other characters exactly, whatever the locale:
// "particleLifeSpan" equals "particleLifespan".
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Accepts a text only when the whole of it is one finite number: " +1.5 " gives 1.5, while
// "1.5px", "" and "nan" give nothing.
std::optional<float> parseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars takes a leading minus but rejects a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character it can't use, so the end has to be
    // compared too; it also accepts "inf" and "nan", which isfinite turns away.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

/// Reads the elements of one preset, logging what is missing or unreadable.
class PresetReader {
public:
    PresetReader(pugi::xml_node root, std::string_view source) : _root(root), _source(source) {}

    /// Preset files differ in the case of some element names, so names are matched without it.
    pugi::xml_node element(std::string_view name) const {
        // Looks at direct children only; the first match wins, and no match gives an empty node
        // that tests as false.
        for (pugi::xml_node child : _root.children()) {
            if (sameName(child.name(), name)) return child;
        }
        return {};
    }

    /// Reads one attribute of an element into `out`; an element that only some presets have may be absent quietly.
    void read(std::string_view name, const char* attribute, float& out, bool optional = false) const {
        const pugi::xml_node node = element(name);
        if (!node) {
            if (!optional) EngineLog::warn(LOG_SOURCE, "{}: no {}; using {}", _source, name, out);
            return;
        }
        const pugi::xml_attribute value = node.attribute(attribute);
        // A missing attribute and an unreadable one end the same way: `out` still holds the
        // caller's value, which the warning reports.
        const auto number = value ? parseNumber(value.value()) : std::nullopt;
        if (!number) {
            EngineLog::warn(LOG_SOURCE, "{}: {} {} is not a number; using {}", _source, name, attribute, out);
            return;
        }
        out = *number;
    }
    void read(std::string_view name, float& out, bool optional = false) const { read(name, "value", out, optional); }
    // Goes through a float, so the result has float precision; a default has to survive that round
    // trip, as -1 does.
    void read(std::string_view name, double& out) const {
        float value = static_cast<float>(out);
        read(name, value);
        out = value;
    }
    void read(std::string_view name, int& out) const {
        float value = static_cast<float>(out);
        read(name, value);
        // The range is checked before the cast because converting a float outside int's range is
        // undefined. A preset value of 24.5 fails the first test and leaves `out` alone.
        if (value != std::floor(value) || value < INT_LOWEST || value >= INT_BEYOND)
            EngineLog::warn(LOG_SOURCE, "{}: {} is not a whole number; using {}", _source, name, out);
        else
            out = static_cast<int>(value);
    }
    void read(std::string_view name, Point& out) const {
        read(name, "x", out.x);
        read(name, "y", out.y);
    }
    void read(std::string_view value, std::string_view variance, Ranged& out) const {
        read(value, out.value);
        read(variance, out.variance);
    }
    void read(std::string_view name, ParticleColor& out) const {
        read(name, "red", out.r);
        read(name, "green", out.g);
        read(name, "blue", out.b);
        read(name, "alpha", out.a);
    }

private:
    // A handle into the caller's document, which has to outlive the reader; `_source` likewise
    // only views the caller's text.
    pugi::xml_node _root;
    std::string_view _source;
};

// Gives nothing for a pair without a mode, so that callers can tell it from a real Normal. Factors
// 0x0302 and 1 give Add; 0x0302 and 0 give nothing, since None asks for a source factor of exactly
// one.
std::optional<BlendMode> modeForFactors(int source, int destination) {
    using C = ParticleConfig;
    // Our pictures and colours are premultiplied, so "source alpha" and "one" as the source factor mean the same.
    const bool sourceIsAlpha = source == C::BLEND_SRC_ALPHA || source == C::BLEND_ONE;
    if (sourceIsAlpha && destination == C::BLEND_ONE_MINUS_SRC_ALPHA) return BlendMode::Normal;
    if (sourceIsAlpha && destination == C::BLEND_ONE) return BlendMode::Add;
    if (source == C::BLEND_ONE && destination == C::BLEND_ZERO) return BlendMode::None;
    if ((source == C::BLEND_DST_COLOR && (destination == C::BLEND_ONE_MINUS_SRC_ALPHA || destination == C::BLEND_ZERO)) ||
        (source == C::BLEND_ZERO && destination == C::BLEND_SRC_COLOR)) {
        return BlendMode::Multiply;
    }
    return std::nullopt;
}

}  // namespace

// Worked out afresh on each call, so a change to either factor counts from the next call. The
// fallback is silent here; fromPreset does the warning.
BlendMode ParticleConfig::blendMode() const {
    return modeForFactors(blendFuncSource, blendFuncDestination).value_or(BlendMode::Normal);
}

ParticleConfig ParticleConfig::fromPreset(std::string_view xml, std::string_view source) {
    ParticleConfig config;
    pugi::xml_document document;
    // load_buffer parses a copy of its own, so `xml` need not be writable or end in a zero. Empty
    // text counts as a failed parse.
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        EngineLog::warn(LOG_SOURCE, "{}: not a particle preset ({}); using the defaults", source, parsed.description());
        return config;
    }
    pugi::xml_node root = document.document_element();
    const PresetReader reader(root, source);

    reader.read("sourcePositionVariance", config.sourcePositionVariance);
    reader.read("speed", "speedVariance", config.speed);
    reader.read("particleLifeSpan", "particleLifespanVariance", config.lifespan);
    reader.read("angle", "angleVariance", config.angle);
    reader.read("gravity", config.gravity);
    reader.read("radialAcceleration", "radialAccelVariance", config.radialAcceleration);
    reader.read("tangentialAcceleration", "tangentialAccelVariance", config.tangentialAcceleration);
    reader.read("startColor", config.startColor.value);
    reader.read("startColorVariance", config.startColor.variance);
    reader.read("finishColor", config.finishColor.value);
    reader.read("finishColorVariance", config.finishColor.variance);
    reader.read("maxParticles", config.maxParticles);
    reader.read("startParticleSize", "startParticleSizeVariance", config.startSize);
    reader.read("finishParticleSize", "finishParticleSizeVariance", config.finishSize);
    reader.read("rotationStart", "rotationStartVariance", config.rotationStart);
    reader.read("rotationEnd", "rotationEndVariance", config.rotationEnd);
    reader.read("duration", config.duration);
    reader.read("blendFuncSource", config.blendFuncSource);
    reader.read("blendFuncDestination", config.blendFuncDestination);
    // Passing true keeps these quiet when the element is absent; one that is present but malformed
    // still warns.
    reader.read("fadeInTime", config.fadeInTime, true);
    reader.read("fadeInShare", config.fadeInShare, true);
    reader.read("fadeOutTime", config.fadeOutTime, true);
    reader.read("fadeOutShare", config.fadeOutShare, true);
    reader.read("spawnTime", config.spawnTime, true);

    // Starts as a gravity emitter, so a preset without the element warns once in `read` and isn't
    // reported again below.
    int emitterType = GRAVITY_EMITTER;
    reader.read("emitterType", emitterType);
    if (emitterType != GRAVITY_EMITTER) {
        EngineLog::warn(LOG_SOURCE, "{}: emitter type {} is not a gravity emitter; emitting as one", source, emitterType);
    }
    if (config.maxParticles < 0) {
        EngineLog::warn(LOG_SOURCE, "{}: maxParticles {} is below zero; using 0", source, config.maxParticles);
        config.maxParticles = 0;
    }
    // Each particle is kept and drawn every frame: a preset that asks for more would stall the game or exhaust memory.
    if (config.maxParticles > MAX_PARTICLES) {
        EngineLog::warn(LOG_SOURCE, "{}: maxParticles {} is above {}; using {}", source, config.maxParticles, MAX_PARTICLES,
                        MAX_PARTICLES);
        config.maxParticles = MAX_PARTICLES;
    }
    // Asks modeForFactors directly, because blendMode would hide the missing mode behind Normal.
    // The factors stay as read.
    if (!modeForFactors(config.blendFuncSource, config.blendFuncDestination)) {
        EngineLog::warn(LOG_SOURCE, "{}: blend factors {:#x}, {:#x} have no blend mode; drawing as normal", source,
                        config.blendFuncSource, config.blendFuncDestination);
    }
    return config;
}

}  // namespace rez
