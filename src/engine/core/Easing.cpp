/*
 * Supplies the curves that map progress to value, and a table that finds them by name. The table
 * is built on first use and shared by lookup and definition, so a game's curve can add to the
 * built-in names or replace one.
 */
#include "engine/core/Easing.hpp"

#include <map>

#include "engine/core/EngineLog.hpp"

namespace rez {

namespace easing_curves {

namespace {
constexpr double BACK = 1.70158;  // the usual overshoot of about ten per cent

double easeInBack(double t) { return t * t * ((BACK + 1) * t - BACK); }

/// The first half eases in, the second eases out.
template <double (*In)(double), double (*Out)(double)>
double combined(double t) {
    // With the cubic curves, 0.25 gives 0.125 * 0.5 = 0.0625 and 0.75 gives 0.875 * 0.5 + 0.5 =
    // 0.9375; the halves meet at 0.5.
    return t < 0.5 ? In(t * 2) * 0.5 : Out(t * 2 - 1) * 0.5 + 0.5;
}
}  // namespace

double linear(double t) { return t; }
double easeIn(double t) { return t * t * t; }
double easeOut(double t) {
    const double inverse = t - 1;
    return inverse * inverse * inverse + 1;
}
double easeInOut(double t) { return combined<easeIn, easeOut>(t); }
double easeOutBack(double t) {
    const double inverse = t - 1;
    return inverse * inverse * ((BACK + 1) * inverse + BACK) + 1;
}
double easeInOutBack(double t) { return combined<easeInBack, easeOutBack>(t); }
double easeOutBounce(double t) {
    // Four parabolas joined where each reaches 1. The second, for example, falls to 0.75 at 1.5 /
    // 2.75 before rising again.
    constexpr double S = 7.5625, P = 2.75;
    if (t < 1 / P) return S * t * t;
    if (t < 2 / P) {
        t -= 1.5 / P;
        return S * t * t + 0.75;
    }
    if (t < 2.5 / P) {
        t -= 2.25 / P;
        return S * t * t + 0.9375;
    }
    t -= 2.625 / P;
    return S * t * t + 0.984375;
}

}  // namespace easing_curves

namespace {
std::map<std::string, Easing::Curve, std::less<>>& curves() {
    // The transparent comparison lets a string view be looked up without building a string.
    static std::map<std::string, Easing::Curve, std::less<>> byName{
        {"linear", &easing_curves::linear},
        {"easeIn", &easing_curves::easeIn},
        {"easeOut", &easing_curves::easeOut},
        {"easeInOut", &easing_curves::easeInOut},
        {"easeOutBack", &easing_curves::easeOutBack},
        {"easeInOutBack", &easing_curves::easeInOutBack},
        {"easeOutBounce", &easing_curves::easeOutBounce},
    };
    return byName;
}
}  // namespace

Easing Easing::named(std::string_view name) {
    auto it = curves().find(name);
    if (it == curves().end()) {
        EngineLog::error("Easing", "no easing named \"{}\"; moving linearly", name);
        return LINEAR;
    }
    return Easing(it->second);
}

void Easing::define(std::string name, Curve curve) {
    // A null curve is ignored, since calling it would crash. Easings already handed out keep their
    // old curve.
    if (curve != nullptr) curves().insert_or_assign(std::move(name), curve);
}

}  // namespace rez
